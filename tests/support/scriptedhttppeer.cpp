#include "scriptedhttppeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

ScriptedHttpPeer::ScriptedHttpPeer(const QByteArray &reply, int byteIntervalMs)
    : m_reply(reply)
    , m_byteIntervalMs(byteIntervalMs)
{
}

ScriptedHttpPeer::~ScriptedHttpPeer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

QString ScriptedHttpPeer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(m_port) + path;
}

QByteArray ScriptedHttpPeer::unannouncedBody(const QByteArray &body)
{
    return QByteArray("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n") + body;
}

QByteArray ScriptedHttpPeer::redirectTo(const QString &location)
{
    return QByteArray("HTTP/1.1 302 Found\r\nLocation: ") + location.toUtf8()
        + QByteArray("\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

bool ScriptedHttpPeer::start()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
    return true;
}

void ScriptedHttpPeer::serve()
{
    std::vector<int> silent; // connections held open without an answer
    while (!m_stop) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        // Read up to the end of the request head.
        QByteArray request;
        char buffer[4096];
        while (!m_stop && !request.contains("\r\n\r\n")) {
            pollfd readable{connection, POLLIN, 0};
            if (::poll(&readable, 1, 50) <= 0)
                continue;
            const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, n);
        }
        if (m_reply.isEmpty()) {
            silent.push_back(connection);
            continue;
        }
        qsizetype sent = 0;
        while (sent < m_reply.size() && !m_stop) {
            if (m_byteIntervalMs > 0 && sent > 0)
                ::poll(nullptr, 0, m_byteIntervalMs);
            const size_t chunk = m_byteIntervalMs > 0 ? 1 : size_t(m_reply.size() - sent);
            const ssize_t n = ::send(connection, m_reply.constData() + sent, chunk, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
        }
        ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
    }
    for (const int connection : silent)
        ::close(connection);
}
