#pragma once

#include "app/core/error.h"
#include "app/ftplib/ftplib.h"

#include <QString>

#include <functional>

/** The direct publish: one local file to the web server, with the log lines the windows show. */
namespace DirectPublish {

struct Request {
    QString host;
    QString user;
    QString password;
    /** As typed; anything but a whole number from 1 to 65535 is refused before connecting. */
    QString port;
    /** Put in front of remoteName as it is, each "\" read as "/" ("\html\", "/htdocs/"). */
    QString remoteFolder;
    QString remoteName;
    QString localPath;
    int mode = FtpModeBinary;
    /** Through a temporary name renamed over the target, so that the old file stays until the new one is whole;
     *  otherwise straight to the target. */
    bool replaceWhole = true;
};

struct Callbacks {
    /** One German line at a time, without line end. */
    std::function<void(const QString &)> log;
    /** Once the connection stands, before the transfer. */
    std::function<void()> connected;
    /** While the transfer runs, on the calling thread. */
    FtpNotify progress;
    /** Asked between the steps: a cancel that came while no library call ran still ends the run. The window's
     *  cancel calls FTPCancel for the step that runs. */
    std::function<bool()> cancelRequested;
};

/**
 * Connects, uploads and, unless heldHandle is given, closes the connection again. With heldHandle the connection
 * stays open after the transfer, failed or not, and its handle lands there (0 when none was made).
 * Causes: Refused (the port), ConnectionFailed (message "code - text" of the server's reply), Server (the upload;
 * message "code, text"), Cancelled (logged as "Verbindung abgebrochen." or "Upload abgebrochen."; the server's file
 * stays as it was, but for an upload straight to the target, whose log says that it may now be incomplete).
 */
Result publish(const Request &request, const Callbacks &callbacks, int *heldHandle = nullptr);

} // namespace DirectPublish
