#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

/**
 * A port on 127.0.0.1 that refuses connections: bound for the object's lifetime but never listening,
 * so no server started meanwhile can take it.
 */
class ClosedPort
{
public:
    ClosedPort();
    ~ClosedPort();
    ClosedPort(const ClosedPort &) = delete;
    ClosedPort &operator=(const ClosedPort &) = delete;
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

/** A real pyftpdlib server on 127.0.0.1 with a free port, one user and a root folder in a temporary folder.
 *  The user may do everything ("elradfmwMT") unless setPermissions says otherwise. The server stops when the object is destroyed. */
class FtpServer
{
public:
    explicit FtpServer(const QString &user = QStringLiteral("kuriando"),
                       const QString &password = QStringLiteral("geheim 1!"));
    ~FtpServer();
    FtpServer(const FtpServer &) = delete;
    FtpServer &operator=(const FtpServer &) = delete;

    /** Starts the server and waits until it listens; false with errorString() when it cannot. A server started
     *  again after stop() listens on its earlier port, with the files it had. */
    bool start();
    /** pyftpdlib permission letters of the user for the next start(), e.g. "elr" for read-only. */
    void setPermissions(const QString &permissions) { m_permissions = permissions; }
    /** For the next start(): every connection is greeted with this reply (e.g. "421 ...") and closed. */
    void setGreetingReply(const QString &reply) { m_environment.insert(QStringLiteral("FTP_GREETING"), reply); }
    /** For the next start(): a rename onto an existing file is refused, as some servers do. */
    void refuseRenameOverExisting() { m_environment.insert(QStringLiteral("FTP_NO_RENAME_OVER"), QStringLiteral("1")); }
    /** For the next start(): every RNTO is answered with 421 and the connection closed. */
    void closeOnRenameTarget() { m_environment.insert(QStringLiteral("FTP_CLOSE_ON_RNTO"), QStringLiteral("1")); }
    /** For the next start(): every upload is received whole and then refused with 552, as a quota checked at the
     *  end of the upload does. */
    void refuseUploadsAtTheirEnd() { m_environment.insert(QStringLiteral("FTP_QUOTA_AT_END"), QStringLiteral("1")); }
    /** For the next start(): every upload fails as on a full disk (552), and the file it opened is gone. */
    void fillDisk() { m_environment.insert(QStringLiteral("FTP_DISK_FULL"), QStringLiteral("1")); }
    /** For the next start(): these commands (e.g. "MKD,DELE") are never answered, the session stays open. */
    void silentOn(const QString &commands) { m_environment.insert(QStringLiteral("FTP_SILENT_ON"), commands); }
    /** For the next start(): listings name the months in German, as a localised ls does. */
    void listGermanMonths() { m_environment.insert(QStringLiteral("FTP_LIST_MONTHS"), QStringLiteral("de")); }
    /** For the next start(): each upload's data connection is cut after that many bytes. */
    void cutUploadsAfter(qint64 bytes) { m_environment.insert(QStringLiteral("FTP_UPLOAD_LIMIT"), QString::number(bytes)); }
    /** For the next start(): each upload keeps only its first bytes, yet the server reports it complete. */
    void truncateUploadsAfter(qint64 bytes)
    {
        cutUploadsAfter(bytes);
        m_environment.insert(QStringLiteral("FTP_UPLOAD_LIMIT_MODE"), QStringLiteral("drop"));
    }
    /** For the next start(): every data connection the server sends on (downloads, listings) goes silent after
     *  that many bytes and stays open. */
    void stallDataAfter(qint64 bytes) { m_environment.insert(QStringLiteral("FTP_STALL_AFTER"), QString::number(bytes)); }
    /** Closes every session that waits for a command, as a server's idle timeout does (421, then the line closed),
     *  and returns how many it closed once they are gone; -1 when the server does not answer. */
    int closeIdleSessions();
    /** For the next start(): the upload faults above meet only that many uploads, after the spared first ones. */
    void limitUploadFaultsTo(int uploads, int spared = 0)
    {
        m_environment.insert(QStringLiteral("FTP_UPLOAD_LIMIT_TIMES"), QString::number(uploads));
        m_environment.insert(QStringLiteral("FTP_UPLOAD_LIMIT_SPARED"), QString::number(spared));
    }
    void stop();

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    QString user() const { return m_user; }
    QString password() const { return m_password; }
    /** The local folder that the server shows as "/". */
    QString root() const { return m_root.path(); }
    /** root() joined with a path relative to it. */
    QString localPath(const QString &relative) const { return root() + QLatin1Char('/') + relative; }
    QString errorString() const { return m_error; }
    /** What the server wrote to its error output. */
    QString serverLog() const;

private:
    QString m_user;
    QString m_password;
    QString m_permissions = QStringLiteral("elradfmwMT");
    QProcessEnvironment m_environment = QProcessEnvironment::systemEnvironment();
    QTemporaryDir m_root;
    QTemporaryDir m_work;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};
