#pragma once

#include <QProcess>
#include <QString>

/** `python3 -m http.server` serving a folder on 127.0.0.1 with a free port; stops when destroyed. */
class HttpServer
{
public:
    explicit HttpServer(const QString &folder);
    ~HttpServer();
    HttpServer(const HttpServer &) = delete;
    HttpServer &operator=(const HttpServer &) = delete;

    /** Before start: the server writes a line for every request it answers into this file. */
    void setRequestLog(const QString &path) { m_log = path; }
    /** Starts the server and waits until it answers; false with errorString() when it cannot. */
    bool start();
    void stop();

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return m_port; }
    QString folder() const { return m_folder; }
    /** "http://127.0.0.1:PORT/" followed by the path. */
    QString url(const QString &path = QString()) const;
    QString errorString() const { return m_error; }

private:
    QString m_folder;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
    QString m_log;
};
