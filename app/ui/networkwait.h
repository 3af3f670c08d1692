#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

/**
 * A window's wait on the network, for the object's lifetime: the window's commands are off, its cancel button on,
 * and a close asked for meanwhile (title bar, Alt+F4, Esc in a dialog) cancels the wait instead; the window closes
 * once the wait has ended. The busy pointer shows meanwhile.
 */
class NetworkWait : public QObject
{
public:
    /** cancel stops the running operation (FTPCancel, a download's flag); cancelButton is shown and enabled, and its
     *  click cancels. */
    NetworkWait(QWidget *window, const QList<QWidget *> &commands, std::function<void()> cancel,
                QWidget *cancelButton = nullptr);
    ~NetworkWait() override;
    NetworkWait(const NetworkWait &) = delete;
    NetworkWait &operator=(const NetworkWait &) = delete;

    /** Cancels the wait (the cancel button's click). */
    void cancel();
    /** The user cancelled, by the button or by closing. */
    bool cancelled() const { return m_cancelled; }
    /** The user closed the window meanwhile: it closes when this object goes; report nothing more. */
    bool closing() const { return m_closing; }

    /** Whether a wait of this window runs now. */
    static bool running(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QList<QPointer<QWidget>> m_commands;
    QList<bool> m_wasEnabled;
    QPointer<QWidget> m_cancelButton;
    bool m_cancelButtonWasVisible = false;
    bool m_cancelButtonWasEnabled = false;
    std::function<void()> m_cancel;
    bool m_cancelled = false;
    bool m_closing = false;
};
