/*
 * Publishes one local file by FTP and turns the outcome into a Result and German log lines.
 * publish() checks the port, connects, uploads by one of two routes and then closes the connection
 * or leaves it to the caller. FtpLib keeps the status of its last operation in shared state, so
 * wasCancelled, lastReply and lastTransfer are asked soon after the call they describe and before
 * FTPQuit, which can replace that status.
 */
#include "app/ftplib/directpublish.h"

#include "app/core/curlerrors.h"
#include "app/ftplib/wholeupload.h"

#include <optional>

namespace DirectPublish {

namespace {
// Blanks around the number are accepted: " 21 " gives 21, while "0", "65536", "21a" and an empty
// text give no value.
std::optional<int> portNumber(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}
} // namespace

Result publish(const Request &request, const Callbacks &callbacks, int *heldHandle)
{
    auto log = [&callbacks](const QString &line) {
        if (callbacks.log)
            callbacks.log(line);
    };
    // Cleared before the first return, so that a refused port, a cancel or a failed login leaves
    // no old handle with the caller.
    if (heldHandle)
        *heldHandle = 0;
    const std::optional<int> port = portNumber(request.port);
    if (!port) {
        const QString text = QStringLiteral("Ungültiger Port: \"%1\". Der Port muss eine ganze Zahl von 1 bis 65535 sein.")
                                 .arg(request.port);
        log(text);
        return Error(Error::Cause::Refused, text);
    }

    auto cancelRequested = [&callbacks] { return callbacks.cancelRequested && callbacks.cancelRequested(); };
    auto cancelled = [&log](const QString &line) {
        log(line);
        return Error(Error::Cause::Cancelled, line);
    };
    if (cancelRequested())
        return cancelled(QStringLiteral("Verbindung abgebrochen."));
    const int handle = FTPConnect(request.host, request.user, request.password, *port);
    // FTPConnect gives 0 for a cancel as for a failure, so the cause is asked separately. A cancel
    // that comes too late to stop the login leaves a valid handle and is caught further down,
    // before the upload starts.
    if (handle <= 0 && (FtpLib::wasCancelled() || cancelRequested()))
        return cancelled(QStringLiteral("Verbindung abgebrochen."));
    if (handle <= 0) {
        const FtpLib::UploadFailure reply = FtpLib::lastReply();
        const QString line = QString::number(reply.code) + QStringLiteral(" - ") + reply.message;
        log(line);
        // The log keeps the server's reply as sent; the message says a refused login in German first.
        return Error(Error::Cause::ConnectionFailed,
                     QString::number(reply.code) + QStringLiteral(" - ") + CurlErrors::loginReply(reply.code, reply.message));
    }
    if (heldHandle)
        *heldHandle = handle;
    if (callbacks.connected)
        callbacks.connected();
    log(QStringLiteral("Verbindung steht"));

    const QString remotePath = FtpLib::joinRemotePath(request.remoteFolder, request.remoteName);
    std::optional<FtpLib::UploadFailure> failure;
    if (cancelRequested()) {
        // Recorded as a failure instead of returned at once, so that the FTPQuit at the end still
        // runs when the caller holds no handle.
        failure = FtpLib::UploadFailure{0, QString(), true};
    } else if (request.replaceWhole) {
        failure = FtpLib::uploadWhole(handle, callbacks.progress, request.host, remotePath, request.localPath, request.mode,
                                      log, cancelRequested);
    } else {
        failure = FtpLib::uploadDirect(handle, callbacks.progress, request.host, remotePath, request.localPath, request.mode,
                                       log, cancelRequested);
    }
    Result result;
    if (failure && failure->cancelled) {
        result = cancelled(QStringLiteral("Upload abgebrochen."));
        // Straight to the target: what had arrived is the server's file now.
        if (!request.replaceWhole && FtpLib::lastTransfer().bytes > 0)
            log(QStringLiteral("Die Datei auf dem Server ist jetzt möglicherweise unvollständig."));
    } else if (!failure) {
        log(QStringLiteral("Übertragung erfolgreich!"));
    } else {
        const QString line = QString::number(failure->code) + QStringLiteral(", ") + failure->message;
        log(QStringLiteral("Fehler beim Upload."));
        log(line);
        result = Error(Error::Cause::Server, line);
    }
    if (!heldHandle)
        FTPQuit(handle);
    return result;
}

} // namespace DirectPublish
