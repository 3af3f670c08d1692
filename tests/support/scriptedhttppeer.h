#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <thread>

/**
 * A plain socket on 127.0.0.1 that reads each request and answers with fixed bytes, for the cases a real web server
 * does not produce: a reply that never comes, a body without length, a redirect to another protocol.
 * An empty reply keeps the connection open without a word until the peer is destroyed.
 */
class ScriptedHttpPeer
{
public:
    /** With an interval the reply goes out one byte at a time, one each interval (a server that trickles). */
    explicit ScriptedHttpPeer(const QByteArray &reply, int byteIntervalMs = 0);
    ~ScriptedHttpPeer();
    ScriptedHttpPeer(const ScriptedHttpPeer &) = delete;
    ScriptedHttpPeer &operator=(const ScriptedHttpPeer &) = delete;

    bool start();
    int port() const { return m_port; }
    QString url(const QString &path = QString()) const;

    /** "HTTP/1.0 200 OK" and the body, closed at its end and announced with no length. */
    static QByteArray unannouncedBody(const QByteArray &body);
    static QByteArray redirectTo(const QString &location);

private:
    void serve();

    QByteArray m_reply;
    int m_byteIntervalMs = 0;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
