#pragma once

#include "app/core/error.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

/** The description editor's pictures uploaded to the picture server, each under its file name. */
namespace PictureUpload {

/** The picture-upload settings as plain values. */
struct Settings {
    /** "host" or "host:port" (21 when no port is given). */
    QString server;
    QString user;
    QString password;
    /** Put in front of each picture's name on the server. */
    QString serverFolder;
    /** Put in front of each picture's name for its new address. */
    QString webFolder;
    bool passive = true;
};

struct HostPort {
    QString host;
    int port = 21;
};
/** "host:port" split at its one colon when a number follows it; anything else is the host with port 21. */
HostPort splitHost(const QString &server);

/** One picture's end: its new address, or Error (Server) with "name (code text)", or Error (Cancelled) for the picture
 *  that a cancel stopped; the pictures after it are not in the list. */
struct Picture {
    QString localPath;
    Expected<QString> address;
};

struct Callbacks {
    /** Once the connection stands. */
    std::function<void()> connected;
    /** Before picture index (from 0) of count goes up, with its name. */
    std::function<void(int index, int count, const QString &name)> starting;
    /** While picture index goes up: its percent. */
    std::function<void(int index, int percent)> progress;
    /** The upload's own German lines (a server that renames nothing …). */
    std::function<void(const QString &)> log;
    /** Asked between the steps; the window's cancel calls FTPCancel for the step that runs. */
    std::function<bool()> cancelRequested;
};

/**
 * Uploads the pictures on one connection, each replacing a file of its name only once it arrived whole.
 * Causes: Refused when no server is set, ConnectionFailed when none can be reached (the messages the editor shows),
 * Cancelled when the connect was cancelled.
 */
Expected<QList<Picture>> upload(const QStringList &pictures, const Settings &settings, const Callbacks &callbacks);

} // namespace PictureUpload
