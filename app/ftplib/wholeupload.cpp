#include "app/ftplib/wholeupload.h"

#include <QFile>

namespace FtpLib {

UploadFailure lastReply()
{
    UploadFailure f;
    f.code = FTPStatusCode();
    f.message = FTPStatusMsg();
    f.cancelled = wasCancelled();
    return f;
}

namespace {

/** The file beside the target with a mark of ours: hidden, and named so that no user's file is meant. */
QString besideTarget(const QString &remotePath, const QString &mark)
{
    const qsizetype slash = remotePath.lastIndexOf(QLatin1Char('/'));
    return remotePath.left(slash + 1) + QLatin1Char('.') + remotePath.mid(slash + 1) + mark;
}

/** The fewest bytes the server may hold of the file: in text mode a server may store each CR LF as LF. */
std::optional<qint64> leastRemoteSize(const QString &localPath, int mode)
{
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (mode != FtpModeText)
        return file.size();
    qint64 size = 0;
    qint64 lineEnds = 0;
    char previous = 0;
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty())
            break;
        for (const char c : chunk) {
            if (c == '\n' && previous == '\r')
                ++lineEnds;
            previous = c;
        }
        size += chunk.size();
    }
    return size - lineEnds;
}

/** A cancel stopped the last step, or the caller asked for one: no further step starts. */
bool stopAsked(const std::function<bool()> &cancelRequested)
{
    return wasCancelled() || (cancelRequested && cancelRequested());
}

UploadFailure cancelledFailure()
{
    UploadFailure f = lastReply();
    f.cancelled = true;
    return f;
}

/** What an earlier run cut off left behind: its new file goes, its old one comes back if the target is gone.
 *  false when a cancel stopped it. */
bool cleanUpEarlierRun(int handle, const QString &remotePath, const QString &newPath, const QString &oldPath,
                       const std::function<bool()> &cancelRequested)
{
    // Asked without a look first, so that a server without SIZE is cleaned up too.
    FTPFileDelete(handle, newPath);
    if (stopAsked(cancelRequested))
        return false;
    const bool oldThere = remoteSize(handle, oldPath).has_value();
    if (stopAsked(cancelRequested))
        return false;
    if (!oldThere)
        return true;
    const bool targetThere = remoteSize(handle, remotePath).has_value();
    if (stopAsked(cancelRequested))
        return false;
    if (targetThere)
        FTPFileDelete(handle, oldPath);
    else
        rename(handle, oldPath, remotePath);
    return !stopAsked(cancelRequested);
}

QString incompleteText(const QString &reason)
{
    return reason + QStringLiteral(" Die Datei auf dem Server ist jetzt möglicherweise unvollständig.");
}

} // namespace

std::optional<UploadFailure> uploadDirect(int handle, const FtpNotify &notify, const QString &host,
                                          const QString &remotePath, const QString &localPath, int mode,
                                          const std::function<void(const QString &)> &log,
                                          const std::function<bool()> &cancelRequested)
{
    std::optional<UploadFailure> failure;
    for (int attempt = 1; attempt <= 2; ++attempt) {
        if (attempt == 2) {
            if (stopAsked(cancelRequested)) {
                failure = cancelledFailure();
                failure->message = incompleteText(failure->message);
                return failure;
            }
            if (log)
                log(QStringLiteral("Die Übertragung wurde unterbrochen; sie wird auf einer neuen Verbindung wiederholt."));
            useNewConnection(handle);
        }
        bool cut = false;
        if (FTPFileUpload(handle, notify, host, remotePath, localPath, mode) == 0) {
            failure = lastReply();
            const TransferEnd end = lastTransfer();
            // The target itself was being written: what went before the end is what the server holds now. Only a
            // lost line is worth another try; a server's refusal (a full disk) or a local read error comes again.
            if (end.bytes > 0 || attempt == 2) {
                if (end.cancelled || attempt == 2 || !end.lineLost) {
                    failure->message = incompleteText(failure->message);
                    return failure;
                }
                cut = true;
            }
        } else {
            failure.reset();
            const std::optional<qint64> least = leastRemoteSize(localPath, mode);
            const std::optional<qint64> arrived = least ? remoteSize(handle, remotePath) : std::nullopt;
            if (arrived && *arrived < *least) {
                failure = UploadFailure{0, QStringLiteral("Die Datei ist nicht vollständig auf dem Server angekommen "
                                                          "(%1 von %2 Bytes).")
                                               .arg(*arrived)
                                               .arg(*least)};
                if (attempt == 2) {
                    failure->message = incompleteText(failure->message);
                    return failure;
                }
                cut = true;
            }
        }
        // Sent, but not checked: the server's file may not be whole.
        if (!failure && stopAsked(cancelRequested)) {
            failure = cancelledFailure();
            failure->message = incompleteText(failure->message);
            return failure;
        }
        if (!cut)
            return failure;
    }
    return failure;
}

std::optional<UploadFailure> uploadWhole(int handle, const FtpNotify &notify, const QString &host,
                                         const QString &remotePath, const QString &localPath, int mode,
                                         const std::function<void(const QString &)> &log,
                                         const std::function<bool()> &cancelRequested)
{
    auto direct = [&]() -> std::optional<UploadFailure> {
        if (stopAsked(cancelRequested))
            return cancelledFailure();
        if (log)
            log(QStringLiteral("Der Server erlaubt kein Umbenennen; die Datei wird direkt übertragen."));
        return uploadDirect(handle, notify, host, remotePath, localPath, mode, log, cancelRequested);
    };
    // The library refuses such a target itself; a temporary name must not hide that.
    if (remotePath.isEmpty() || remotePath.endsWith(QLatin1Char('/'))) {
        if (FTPFileUpload(handle, notify, host, remotePath, localPath, mode) != 0)
            return std::nullopt;
        return lastReply();
    }
    const QString newPath = besideTarget(remotePath, QStringLiteral(".kuriando-neu"));
    const QString oldPath = besideTarget(remotePath, QStringLiteral(".kuriando-alt"));
    if (!cleanUpEarlierRun(handle, remotePath, newPath, oldPath, cancelRequested))
        return cancelledFailure();

    if (FTPFileUpload(handle, notify, host, newPath, localPath, mode) == 0) {
        UploadFailure failure = lastReply();
        failure.cancelled = failure.cancelled || stopAsked(cancelRequested);
        const bool arrived = remoteSize(handle, newPath).has_value();
        if (stopAsked(cancelRequested)) {
            // The target stays as it was; a leftover new file goes at the next run's clean-up.
            if (arrived)
                FTPFileDelete(handle, newPath);
            return cancelledFailure();
        }
        if (arrived) {
            // A broken upload: the target stays as it was.
            FTPFileDelete(handle, newPath);
            return failure;
        }
        // The server refused the temporary name itself (not a transfer it aborted, not a full disk: 552 would
        // cut the target just as well).
        if ((failure.code >= 500 && failure.code != 552) || failure.code == 450)
            return direct();
        return failure;
    }

    // A shorter file on the server is a broken upload, whatever the server replied.
    if (const std::optional<qint64> least = leastRemoteSize(localPath, mode)) {
        const std::optional<qint64> arrived = remoteSize(handle, newPath);
        if (stopAsked(cancelRequested)) {
            const UploadFailure failure = cancelledFailure();
            FTPFileDelete(handle, newPath);
            return failure;
        }
        if (arrived && *arrived < *least) {
            FTPFileDelete(handle, newPath);
            return UploadFailure{0, QStringLiteral("Die Datei ist nicht vollständig auf dem Server angekommen (%1 von %2 "
                                                   "Bytes); die Datei auf dem Server bleibt unverändert.")
                                        .arg(*arrived)
                                        .arg(*least)};
        }
    }

    if (stopAsked(cancelRequested)) {
        const UploadFailure failure = cancelledFailure();
        FTPFileDelete(handle, newPath);
        return failure;
    }
    switch (rename(handle, newPath, remotePath)) {
    case RenameResult::Renamed:
        return std::nullopt;
    case RenameResult::SourceRefused: {
        if (stopAsked(cancelRequested)) {
            const UploadFailure failure = cancelledFailure();
            FTPFileDelete(handle, newPath);
            return failure;
        }
        // No rename at all on this server.
        FTPFileDelete(handle, newPath);
        return direct();
    }
    case RenameResult::Failed: {
        UploadFailure failure = lastReply();
        failure.cancelled = failure.cancelled || stopAsked(cancelRequested);
        FTPFileDelete(handle, newPath);
        return failure;
    }
    case RenameResult::TargetRefused:
        break;
    }

    // The server renames, but not over an existing file: the old one steps aside until the new one is in place.
    UploadFailure refusal = lastReply();
    auto giveUp = [&] {
        if (stopAsked(cancelRequested))
            refusal = cancelledFailure();
        FTPFileDelete(handle, newPath);
        return refusal;
    };
    if (stopAsked(cancelRequested))
        return giveUp();
    // A target that is no file (a folder of that name) is never moved away: only a server that tells the size of
    // the new file but not of the target shows that.
    const bool newThere = remoteSize(handle, newPath).has_value();
    if (stopAsked(cancelRequested))
        return giveUp();
    if (newThere && !remoteSize(handle, remotePath))
        return giveUp();
    if (stopAsked(cancelRequested))
        return giveUp();
    // A cancelled step away leaves the old file beside the target at worst: the next run's clean-up brings it back.
    if (rename(handle, remotePath, oldPath) != RenameResult::Renamed || stopAsked(cancelRequested))
        return giveUp();
    if (rename(handle, newPath, remotePath) != RenameResult::Renamed) {
        UploadFailure failure = lastReply();
        failure.cancelled = failure.cancelled || stopAsked(cancelRequested);
        rename(handle, oldPath, remotePath);
        FTPFileDelete(handle, newPath);
        return failure;
    }
    FTPFileDelete(handle, oldPath);
    return std::nullopt;
}

} // namespace FtpLib
