#include "ftp/ftp1.h"

#include "app/ui/busycursor.h"
#include "app/ui/networkwait.h"
#include "app/ui/seam.h"
#include "app/ftplib/ftplib.h"
#include "app/widgets/listview.h"
#include "ftp/core/ftpclient.h"
#include "ftp/core/remotelisting.h"

#include <QDate>
#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kUpdir = QStringLiteral("updir");
const QString kFolder = QStringLiteral("folder");
const QString kFile = QStringLiteral("file");
const QString kDrive = QStringLiteral("drive");
const QString kBlank = QStringLiteral(" ");
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

void ftp1::AddTrailingSeparator(QString &path, const QString &separator)
{
    if (!path.endsWith(separator))
        path += separator;
}

bool ftp1::IsDriveReady(const QString &drive)
{
    return FtpClient::folderReadable(drive);
}

bool ftp1::IsInList(const QString &value, const QStringList &list)
{
    return list.contains(value);
}

void ftp1::ListLocalFolder(QString path)
{
    BusyCursor busy;
    AddTrailingSeparator(path, QStringLiteral("/"));
    LocalFolder = path;
    const bool root = path == QLatin1String("/");
    lblPath[0]->setText(root ? path : CompactPath(path.chopped(1), lblPath[0]));
    lvwLocale->ClearItems();
    QList<ListItem *> rows;
    if (!root)
        rows.append(lvwLocale->MakeItem(QString(), kUpdir, {QStringLiteral(".."), kBlank, kBlank}));
    const FtpClient::LocalListing listing = FtpClient::listLocalFolder(path);
    for (const FtpClient::LocalEntry &e : listing.folders)
        rows.append(lvwLocale->MakeItem(QString(), kFolder, {e.name, FtpClient::shownDate(e.modified), QStringLiteral("0")}));
    for (const FtpClient::LocalEntry &e : listing.files)
        rows.append(lvwLocale->MakeItem(QString(), kFile, {e.name, FtpClient::shownDate(e.modified), QString::number(e.size)}));
    // The roots a user jumps to: the file system's root and the home folder.
    for (const QString &drive : {QStringLiteral("/"), QDir::homePath()})
        rows.append(lvwLocale->MakeItem(QString(), kDrive, {drive, kBlank, kBlank}));
    lvwLocale->AddItems(rows);
}

void ftp1::ListRemoteFolder(QString path)
{
    std::unique_ptr<NetworkWait> wait = waitWithPanel(QStringLiteral("Verzeichnis wird gelesen... "));
    if (path.isEmpty()) {
        path = FTPCurDir(ConnectionHandle);
        // The server did not say where it is: the window stays in the folder its label shows.
        if (path.isEmpty()) {
            endWaitWithPanel(wait);
            AppendStatus(QString());
            return;
        }
    }
    AddTrailingSeparator(path, QStringLiteral("/"));
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    RemoteFolder = path;
    lblPath[1]->setText(path.size() > 3 ? CompactPath(path.chopped(1), lblPath[1]) : path);
    lvwRemote->ClearItems();
    QList<ListItem *> rows;
    if (FTPCurDir(ConnectionHandle) != QLatin1String("/"))
        rows.append(lvwRemote->MakeItem(QString(), kUpdir, {QStringLiteral(".."), kBlank, kBlank}));

    NetworkWait *running = wait.get();
    const RemoteListing::Listing listing =
        RemoteListing::list(ConnectionHandle, HostName, QDate::currentDate(), [running] { return running->cancelled(); });
    endWaitWithPanel(wait);
    if (listing.cancelled)
        AppendStatus(QStringLiteral("Auflisten abgebrochen."));
    for (const RemoteListing::Row &r : listing.folders)
        rows.append(lvwRemote->MakeItem(QString(), kFolder, {r.name, r.date, QString::number(r.size)}));
    for (const RemoteListing::Row &r : listing.files)
        rows.append(lvwRemote->MakeItem(QString(), kFile, {r.name, r.date, QString::number(r.size)}));
    lvwRemote->AddItems(rows);
}

void ftp1::lvwLocale_DblClick()
{
    if (Waiting())
        return;
    ListItem *row = lvwLocale->SelectedItem();
    if (!row)
        return;
    const QString kind = row->SmallIcon();
    if (kind == kFolder) {
        ListLocalFolder(LocalFolder + row->SubItems(1));
    } else if (kind == kUpdir) {
        QString folder = LocalFolder;
        folder.chop(1);
        while (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        ListLocalFolder(folder.isEmpty() ? QStringLiteral("/") : folder);
    } else if (kind == kDrive) {
        if (IsDriveReady(row->SubItems(1)))
            ListLocalFolder(row->SubItems(1));
        else
            Seam::message(QStringLiteral("Laufwerk nicht bereit!"), Seam::Buttons::Ok, Seam::Icon::Critical);
    }
}

void ftp1::lvwRemote_DblClick()
{
    if (Waiting())
        return;
    ListItem *row = lvwRemote->SelectedItem();
    if (!row)
        return;
    const QString kind = row->SmallIcon();
    if (kind == kFolder) {
        AppendStatus(QStringLiteral("ChangeDir ") + row->SubItems(1));
        const auto result =
            commandWait()->runCommand([&] { return FTPChangeDir(ConnectionHandle, RemoteFolder + row->SubItems(1)); });
        if (!result) {
            AppendStatus(QStringLiteral("Abgebrochen."));
            return;
        }
        AppendStatus(QString());
        if (*result == 0) {
            const int code = FTPStatusCode();
            const QString message = FTPStatusMsg();
            Seam::message(QStringLiteral("Fehler beim Verzeichniswechsel.") + kCrLf + QString::number(code)
                              + QStringLiteral(", ") + message,
                          Seam::Buttons::Ok, Seam::Icon::Critical);
        } else {
            ListRemoteFolder(QString());
        }
    } else if (kind == kUpdir) {
        const auto code = commandWait()->runCommand([&] { return FTPSend(ConnectionHandle, QStringLiteral("CDUP")); });
        if (!code) {
            AppendStatus(QStringLiteral("Abgebrochen."));
            return;
        }
        AppendStatus(QString());
        if (*code == 226 || *code == 250)
            ListRemoteFolder(QString());
    }
}

void ftp1::lvwLocale_GotFocus()
{
    ActiveSide = 0;
    UpdateCommandButtons();
}

void ftp1::lvwRemote_GotFocus()
{
    ActiveSide = 1;
    UpdateCommandButtons();
}

void ftp1::lvwLocale_ItemClick(ListItem *)
{
    UpdateCommandButtons();
}

void ftp1::lvwRemote_ItemClick(ListItem *)
{
    UpdateCommandButtons();
}

void ftp1::UpdateCommandButtons()
{
    // A running transfer keeps every command off; its end restores the states.
    if (Waiting())
        return;
    const ListView *list = ActiveSide == 0 ? lvwLocale : lvwRemote;
    const ListItem *row = list->SelectedItem();
    const QString kind = row ? row->SmallIcon() : QString();
    const bool file = row && kind == kFile;
    const bool entry = row && IsInList(kind, {kFile, kFolder});
    cmdView->setEnabled(file);
    cmdUpDownload->setEnabled(file && (ActiveSide != 0 || Connected));
    cmdDelete->setEnabled(entry);
    cmdRename->setEnabled(entry);
    cmdMakeDir->setEnabled(ActiveSide == 0 || Connected);
}

std::optional<ftp1::SelectedEntry> ftp1::GetSelectedEntry() const
{
    const ListItem *row = activeList()->SelectedItem();
    if (!row)
        return std::nullopt;
    return SelectedEntry{ActiveSide != 0 ? RemoteFolder : LocalFolder, row->SubItems(1), row->SmallIcon() == kFolder};
}

ListView *ftp1::activeList() const
{
    return ActiveSide != 0 ? lvwRemote : lvwLocale;
}
