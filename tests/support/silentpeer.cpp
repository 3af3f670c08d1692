#include "silentpeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

SilentPeer::SilentPeer(const QByteArray &greeting)
    : m_greeting(greeting)
{
}

SilentPeer::~SilentPeer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        ::close(m_listener);
}

bool SilentPeer::start()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (m_listener < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(m_listener, 16) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
    return true;
}

void SilentPeer::serve()
{
    std::vector<pollfd> watched{{m_listener, POLLIN, 0}};
    char buffer[4096];
    while (!m_stop) {
        if (::poll(watched.data(), nfds_t(watched.size()), 50) <= 0)
            continue;
        for (size_t i = watched.size(); i-- > 1;) {
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            if (::recv(watched[i].fd, buffer, sizeof buffer, 0) <= 0) {
                ::close(watched[i].fd);
                watched.erase(watched.begin() + std::ptrdiff_t(i));
            }
        }
        if (watched[0].revents & POLLIN) {
            const int connection = ::accept(m_listener, nullptr, nullptr);
            if (connection < 0)
                continue;
            ++m_accepted;
            if (!m_greeting.isEmpty())
                ::send(connection, m_greeting.constData(), size_t(m_greeting.size()), MSG_NOSIGNAL);
            watched.push_back({connection, POLLIN, 0});
        }
    }
    for (size_t i = 1; i < watched.size(); ++i)
        ::close(watched[i].fd);
}
