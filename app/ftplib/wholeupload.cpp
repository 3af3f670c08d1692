#include "app/ftplib/wholeupload.h"

namespace FtpLib {

UploadFailure lastReply()
{
    UploadFailure f;
    f.code = FTPStatusCode();
    f.message = FTPStatusMsg();
    return f;
}

std::optional<UploadFailure> uploadWhole(int handle, const FtpNotify &notify, const QString &host,
                                         const QString &remotePath, const QString &localPath, int mode,
                                         const std::function<void(const QString &)> &log)
{
    // The library refuses such a target itself; a temporary name must not hide that.
    if (remotePath.isEmpty() || remotePath.endsWith(QLatin1Char('/'))) {
        if (FTPFileUpload(handle, notify, host, remotePath, localPath, mode) != 0)
            return std::nullopt;
        return lastReply();
    }
    const QString partPath = remotePath + QStringLiteral(".part");
    if (FTPFileUpload(handle, notify, host, partPath, localPath, mode) == 0) {
        const UploadFailure failure = lastReply();
        // A server that answered is still there: take the broken part away.
        if (failure.code != 0)
            FTPFileDelete(handle, partPath);
        return failure;
    }
    if (FTPFileRename(handle, partPath, remotePath) != 0)
        return std::nullopt;
    // Some servers refuse to rename over an existing file.
    if (FTPFileDelete(handle, remotePath) != 0 && FTPFileRename(handle, partPath, remotePath) != 0)
        return std::nullopt;
    FTPFileDelete(handle, partPath);
    if (log)
        log(QStringLiteral("Der Server erlaubt kein Umbenennen; die Datei wird direkt übertragen."));
    if (FTPFileUpload(handle, notify, host, remotePath, localPath, mode) != 0)
        return std::nullopt;
    return lastReply();
}

} // namespace FtpLib
