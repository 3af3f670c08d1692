#include "ftp/core/remotelisting.h"

#include "app/ftplib/ftplib.h"
#include "ftp/core/ftpclient.h"

#include <algorithm>

namespace RemoteListing {

Listing list(int handle, const QString &host, const QDate &today, const std::function<bool()> &cancelRequested)
{
    Listing listing;
    // A cancel between two calls counts as well as one that stopped a call.
    auto stopped = [&] {
        if (FtpLib::wasCancelled() || (cancelRequested && cancelRequested())) {
            listing = Listing();
            listing.cancelled = true;
        }
        return listing.cancelled;
    };
    QStringList lines;
    int last = std::min(FTPFolderListEx(handle, host, lines), FtpFolderListCapacity - 1);
    if (stopped())
        return listing;
    for (int i = 0; i <= last && i < lines.size(); ++i) {
        const FtpClient::RemoteListEntry entry = FtpClient::parseListLine(lines[i]);
        listing.folders.append({FTPFileParseName(lines[i]), FtpClient::shownListingDate(entry.dateText, today), entry.size});
    }
    lines.clear();
    last = std::min(FTPFileListEx(handle, host, lines), FtpFileListCapacity - 1);
    if (stopped())
        return listing;
    for (int i = 0; i <= last && i < lines.size(); ++i) {
        const QString name = FTPFileParseName(lines[i]);
        const FtpClient::RemoteListEntry entry = FtpClient::parseListLine(lines[i]);
        QString date;
        if (const auto read = FtpClient::readListingDate(entry.dateText, today)) {
            date = FtpClient::shownDate(*read);
        } else {
            const int code = FTPSend(handle, QStringLiteral("MDTM ") + name);
            if (stopped())
                return listing;
            const auto stamp = code == 213 ? FtpClient::shownMdtmDate(FTPStatusMsg()) : std::nullopt;
            date = stamp ? *stamp : entry.dateText;
        }
        listing.files.append({name, date, entry.size});
    }
    return listing;
}

} // namespace RemoteListing
