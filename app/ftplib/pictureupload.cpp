/*
 * Sends a list of pictures over one FTP connection and pairs each with its web address or its
 * error. Trouble before the first picture fails the whole call, while a picture's own failure is
 * recorded in its entry and the loop goes on. Only a cancel ends the loop early. A successful
 * return therefore says nothing about single pictures; the caller has to look at each address.
 */
#include "app/ftplib/pictureupload.h"

#include "app/core/curlerrors.h"
#include "app/ftplib/ftplib.h"
#include "app/ftplib/wholeupload.h"

#include <QFileInfo>

namespace PictureUpload {

HostPort splitHost(const QString &server)
{
    const QString text = server.trimmed();
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    // "host:2121" gives port 2121. "host:abc", ":21" and an IPv6 address such as "::1" stay whole
    // as the host, with port 21.
    if (colon > 0 && text.count(QLatin1Char(':')) == 1) {
        bool ok = false;
        const int port = text.mid(colon + 1).toInt(&ok);
        if (ok)
            return {text.left(colon), port};
    }
    return {text, 21};
}

Expected<QList<Picture>> upload(const QStringList &pictures, const Settings &settings, const Callbacks &callbacks)
{
    const HostPort server = splitHost(settings.server);
    if (server.host.isEmpty()) {
        return Error(Error::Cause::Refused,
                     QStringLiteral("Es ist kein FTP-Server für den Bilder-Upload eingetragen.\r\rBitte legen Sie die FTP-Daten "
                                    "unter \"Einstellungen\" fest."));
    }
    const auto cancelRequested = [&callbacks] { return callbacks.cancelRequested && callbacks.cancelRequested(); };
    const int handle = cancelRequested() ? 0 : FTPConnect(server.host, settings.user, settings.password, server.port);
    // Asked before the general failure, because a cancelled connect also leaves no handle.
    if (handle <= 0 && (cancelRequested() || FtpLib::wasCancelled()))
        return Error(Error::Cause::Cancelled, QStringLiteral("Verbindung abgebrochen. Es wurde kein Bild hochgeladen."));
    if (handle <= 0) {
        return Error(Error::Cause::ConnectionFailed,
                     QStringLiteral("Die Verbindung zum FTP-Server \"") + server.host
                         + QStringLiteral("\" konnte nicht hergestellt werden.\r\rAntwort: ") + QString::number(FTPStatusCode())
                         + QLatin1Char(' ') + CurlErrors::loginReply(FTPStatusCode(), FTPStatusMsg())
                         + QStringLiteral("\r\rEs wurde kein Bild hochgeladen."));
    }
    // Set before the first upload, since the mode applies to later transfers only.
    FtpLib::setActiveMode(handle, !settings.passive);
    if (callbacks.connected)
        callbacks.connected();

    QList<Picture> done;
    const auto log = [&callbacks](const QString &line) {
        if (callbacks.log)
            callbacks.log(line);
    };
    for (int i = 0; i < pictures.size(); ++i) {
        const QString &path = pictures.at(i);
        const QString name = QFileInfo(path).fileName();
        if (callbacks.starting)
            callbacks.starting(i, int(pictures.size()), name);
        // Runs during the transfer, when most library calls are refused; FTPProgress() is one of
        // the exceptions.
        const FtpNotify notify = [&callbacks, i] {
            if (callbacks.progress)
                callbacks.progress(i, FTPProgress());
        };
        // A cancel between two pictures is put into the form of a cancelled upload, so both take
        // the same way out. With five pictures and a cancel at i = 2, the list ends with three
        // entries, the third one Cancelled.
        const auto failure = cancelRequested() ? std::optional<FtpLib::UploadFailure>(FtpLib::UploadFailure{0, QString(), true})
                                               : FtpLib::uploadWhole(handle, notify, server.host, settings.serverFolder + name,
                                                                     path, FtpModeBinary, log);
        if (failure && failure->cancelled) {
            done.append({path, Error(Error::Cause::Cancelled, name + QStringLiteral(" (Upload abgebrochen.)"))});
            break;
        }
        if (failure) {
            done.append({path, Error(Error::Cause::Server, name + QStringLiteral(" (") + QString::number(failure->code)
                                                               + QLatin1Char(' ') + failure->message + QLatin1Char(')'))});
        } else {
            // Nothing is put between folder and name, so the setting must end with its own slash:
            // "bilder/" and "a.jpg" give "bilder/a.jpg".
            done.append({path, settings.webFolder + name});
        }
    }
    // The break after a cancel arrives here too, so the connection is closed either way.
    FTPQuit(handle);
    return done;
}

} // namespace PictureUpload
