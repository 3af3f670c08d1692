#pragma once

#include <QByteArray>

#include <atomic>
#include <thread>

/**
 * A listener on 127.0.0.1 that accepts every connection, sends it the given first line (nothing when empty) and
 * then never says another word: a host that never greets, or a server that greets and never answers the login.
 * What the client sends is read and dropped. Connections stay open until the peer is destroyed.
 */
class SilentPeer
{
public:
    explicit SilentPeer(const QByteArray &greeting = QByteArray());
    ~SilentPeer();
    SilentPeer(const SilentPeer &) = delete;
    SilentPeer &operator=(const SilentPeer &) = delete;

    bool start();
    int port() const { return m_port; }
    /** Connections accepted so far. */
    int accepted() const { return m_accepted.load(); }

private:
    void serve();

    QByteArray m_greeting;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_accepted{0};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
