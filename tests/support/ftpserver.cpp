#include "ftpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace {
QString scriptPath()
{
    return QFileInfo(QStringLiteral(__FILE__)).absolutePath() + QStringLiteral("/ftpserver.py");
}
} // namespace

QString FtpServer::serverLog() const
{
    QFile file(m_work.filePath(QStringLiteral("server.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

FtpServer::FtpServer(const QString &user, const QString &password)
    : m_user(user)
    , m_password(password)
{
}

FtpServer::~FtpServer()
{
    stop();
}

bool FtpServer::start()
{
    if (m_process.state() != QProcess::NotRunning)
        return true;
    if (!m_root.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // The log goes to a file: a full pipe would stall the server during a long transfer.
    m_process.setStandardErrorFile(m_work.filePath(QStringLiteral("server.log")));
    QProcessEnvironment environment = m_environment;
    if (m_port > 0)
        environment.insert(QStringLiteral("FTP_PORT"), QString::number(m_port));
    m_process.setProcessEnvironment(environment);
    m_process.start(QStringLiteral("/usr/bin/python3"), {scriptPath(), m_user, m_password, root(), m_permissions});
    if (!m_process.waitForStarted(10000)) {
        m_error = m_process.errorString();
        return false;
    }
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000)) {
            m_error = QStringLiteral("FTP server did not start: ") + serverLog();
            stop();
            return false;
        }
    }
    bool ok = false;
    m_port = QString::fromLatin1(m_process.readLine()).trimmed().toInt(&ok);
    if (!ok || m_port <= 0) {
        m_error = QStringLiteral("FTP server gave no port");
        stop();
        return false;
    }
    return true;
}

int FtpServer::closeIdleSessions()
{
    if (m_process.state() != QProcess::Running || m_process.write("idle\n") < 0 || !m_process.waitForBytesWritten(15000))
        return -1;
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(15000))
            return -1;
    }
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.startsWith("idled "))
        return -1;
    bool ok = false;
    const int closed = line.mid(6).toInt(&ok);
    return ok ? closed : -1;
}

void FtpServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

ClosedPort::ClosedPort()
{
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
}

ClosedPort::~ClosedPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
