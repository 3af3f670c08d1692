#pragma once

/**
 * One shared instance of a window class: created on first use, forgotten when it is destroyed
 * (windows delete themselves when closed). The window befriends this class for its private constructor.
 */
template <class Window>
class SharedInstance
{
public:
    static Window *instance()
    {
        if (!s_instance)
            s_instance = new Window;
        return s_instance;
    }
    static bool exists() { return s_instance != nullptr; }

protected:
    SharedInstance() = default;
    ~SharedInstance() { s_instance = nullptr; }

private:
    static inline Window *s_instance = nullptr;
};
