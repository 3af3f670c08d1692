#include "ftp/ftp1.h"

#include "app/ui/networkwait.h"
#include "app/ui/seam.h"
#include "app/ftplib/ftplib.h"
#include "app/ftplib/wholeupload.h"
#include "app/widgets/listview.h"
#include "app/widgets/progressbar.h"
#include "ftp/core/ftpclient.h"
#include "ftp/frmview.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cerrno>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kCancelled = QStringLiteral("Abgebrochen.");

QString numbered(qint64 number, const QString &text)
{
    return QString::number(number) + QStringLiteral(", ") + text;
}

QString kindOf(bool isFolder)
{
    return isFolder ? QStringLiteral("des Ordners") : QStringLiteral("der Datei");
}

QString tooLargeText(const QString &name)
{
    return QStringLiteral("Die Datei '%1' ist zu groß für die Anzeige (mehr als 16 MB).").arg(name);
}

} // namespace

void ftp1::optMode_Click(int index)
{
    TransferMode = index + 1;
}

void ftp1::ShowTransferPanel(const QString &caption)
{
    if (caption.isEmpty()) {
        picStatus->hide();
        return;
    }
    m_transferCaption = caption;
    lblStatus->setText(caption);
    picStatus->show();
    ProgressBar1->setRange(0, 100);
}

void ftp1::txtHidden_Change()
{
    // Where the server gives no size (a download in text mode) the bytes so far, and a bar that shows it goes on.
    const FtpLib::TransferBytes bytes = FtpLib::transferBytes();
    if (bytes.total <= 0 && bytes.done > 0) {
        ProgressBar1->setRange(0, 0);
        lblStatus->setText(m_transferCaption + QStringLiteral("%L1 Bytes").arg(bytes.done));
        return;
    }
    if (ProgressBar1->maximum() == 0)
        ProgressBar1->setRange(0, 100);
    ProgressBar1->SetValue(FTPProgress());
}

bool ftp1::Waiting() const
{
    return m_transferRunning || NetworkWait::running(this);
}

std::unique_ptr<NetworkWait> ftp1::waitWithPanel(const QString &caption)
{
    ShowTransferPanel(caption);
    ProgressBar1->setRange(0, 0);
    return std::make_unique<NetworkWait>(
        this, QList<QWidget *>{cmdConnect, cmdView, cmdUpDownload, cmdDelete, cmdRename, cmdMakeDir, Command1, Command2},
        [] { FTPCancel(); }, cmdCancel);
}

std::unique_ptr<ftp1::CommandWait> ftp1::commandWait()
{
    return std::make_unique<CommandWait>(this);
}

ftp1::CommandWait::CommandWait(ftp1 *window)
    : m_wait(std::make_unique<NetworkWait>(window,
                                           QList<QWidget *>{window->cmdConnect, window->cmdView, window->cmdUpDownload,
                                                            window->cmdDelete, window->cmdRename, window->cmdMakeDir},
                                           [] { FTPCancel(); }))
{
}

ftp1::CommandWait::~CommandWait() = default;

bool ftp1::CommandWait::cancelled() const
{
    return m_wait->cancelled();
}

void ftp1::endWaitWithPanel(std::unique_ptr<NetworkWait> &wait)
{
    wait.reset();
    ProgressBar1->setRange(0, 100);
    ShowTransferPanel(QString());
    // The wait put back the buttons of before; the selection or the list may have changed meanwhile.
    UpdateCommandButtons();
}

void ftp1::cmdCancel_Click()
{
    CancelRequested = true;
    FTPCancel();
}

std::function<void()> ftp1::transferNotify()
{
    return [this] {
        // A cancel asked just before the call began takes effect here.
        if (CancelRequested)
            FTPCancel();
        txtHidden->setText(QString::number(++m_notifyCount));
    };
}

void ftp1::beginTransfer()
{
    m_transferRunning = true;
    CancelRequested = false;
    // Each transfer's bar starts empty, not where the last one ended.
    ProgressBar1->SetValue(0);
    m_sideBeforeTransfer = ActiveSide;
    m_enabledBeforeTransfer.clear();
    for (QPushButton *b : {cmdConnect, cmdView, cmdUpDownload, cmdDelete, cmdRename, cmdMakeDir}) {
        m_enabledBeforeTransfer.append(b->isEnabled());
        b->setEnabled(false);
    }
}

void ftp1::endTransfer()
{
    int i = 0;
    for (QPushButton *b : {cmdConnect, cmdView, cmdUpDownload, cmdDelete, cmdRename, cmdMakeDir})
        b->setEnabled(m_enabledBeforeTransfer.value(i++, true));
    m_transferRunning = false;
    // The other list got the focus meanwhile: its buttons, not the old ones.
    if (ActiveSide != m_sideBeforeTransfer)
        UpdateCommandButtons();
}

void ftp1::showFailure(const QString &what, int code, const QString &message, bool critical)
{
    Seam::message(what + kCrLf + numbered(code, message), Seam::Buttons::Ok, critical ? Seam::Icon::Critical : Seam::Icon::None);
}

void ftp1::openViewer(const QString &caption, const QString &text)
{
    frmView::open(caption, text);
}

void ftp1::cmdUpDownload_Click()
{
    if (Waiting())
        return;
    const auto entry = GetSelectedEntry();
    if (!entry)
        return;
    if (ActiveSide == 0)
        uploadSelected(*entry);
    else
        downloadSelected(*entry);
    if (m_closeAfterTransfer)
        close();
}

void ftp1::uploadSelected(const SelectedEntry &entry)
{
    const QString &name = entry.name;
    // The user's file on the server is never replaced unasked, also where the server leaves the question open.
    std::optional<bool> exists;
    commandWait()->run([&] {
        exists = FtpLib::remoteExists(ConnectionHandle, RemoteFolder, name);
        return exists.value_or(false) ? 1 : 0;
    });
    if (!exists && FtpLib::wasCancelled()) {
        AppendStatus(QStringLiteral("Upload abgebrochen."));
        return;
    }
    // Without an answer nothing goes: a file of that name might be there.
    if (!exists) {
        showFailure(QStringLiteral("Fehler beim Upload."), 0,
                    QStringLiteral("Ob die Datei '%1' bereits auf dem Server existiert, ließ sich nicht prüfen (%2). Es "
                                   "wurde nichts hochgeladen.")
                        .arg(name, FTPStatusMsg()),
                    true);
        return;
    }
    if (*exists
        && Seam::message(QStringLiteral("Die Datei '%1' existiert bereits auf dem Server. Überschreiben?").arg(name),
                         Seam::Buttons::YesNo, Seam::Icon::Question)
               != Seam::Button::Yes)
        return;
    ShowTransferPanel(QStringLiteral("Upload ") + name + QStringLiteral("... "));
    AppendStatus(QStringLiteral("Upload von ") + name);
    logNotices();
    beginTransfer();
    const auto failure = FtpLib::uploadWhole(ConnectionHandle, transferNotify(), HostName, RemoteFolder + name,
                                             LocalFolder + name, TransferMode, [this](const QString &line) {
                                                 logNotices();
                                                 AppendStatus(line);
                                             });
    endTransfer();
    // A cancel is no error: the log says so and the server's file stays as it was.
    const bool cancelled = failure && (failure->cancelled || CancelRequested);
    if (cancelled)
        AppendStatus(QStringLiteral("Upload abgebrochen."));
    else if (failure)
        logReply(failure->code, failure->message);
    else
        AppendStatus(QString());
    if (m_closeAfterTransfer)
        return;
    if (failure && !cancelled)
        showFailure(QStringLiteral("Fehler beim Upload."), failure->code, failure->message, false);
    ListRemoteFolder(QString());
    ShowTransferPanel(QString());
}

void ftp1::downloadSelected(const SelectedEntry &entry)
{
    const QString &name = entry.name;
    QString refusal;
    const QString target = FtpLib::localTarget(LocalFolder, name, &refusal);
    if (target.isEmpty()) {
        AppendStatus(QStringLiteral("Download von ") + name);
        AppendStatus(refusal);
        showFailure(QStringLiteral("Fehler beim Download."), 0, refusal, false);
        return;
    }
    // The user's local file is never replaced unasked.
    if (QFileInfo::exists(target)
        && Seam::message(QStringLiteral("Die Datei '%1' existiert bereits. Überschreiben?").arg(name), Seam::Buttons::YesNo,
                         Seam::Icon::Question)
               != Seam::Button::Yes)
        return;
    ShowTransferPanel(QStringLiteral("Download ") + name + QStringLiteral("... "));
    AppendStatus(QStringLiteral("Download von ") + name);
    beginTransfer();
    const int result = FTPFileDownload(ConnectionHandle, transferNotify(), HostName, RemoteFolder + name, target, TransferMode);
    endTransfer();
    const bool cancelled = result == 0 && (FtpLib::wasCancelled() || CancelRequested);
    AppendStatus(cancelled ? QStringLiteral("Download abgebrochen.") : QString());
    if (m_closeAfterTransfer)
        return;
    if (result == 0 && !cancelled)
        showFailure(QStringLiteral("Fehler beim Download."), FTPStatusCode(), FTPStatusMsg(), false);
    ListLocalFolder(LocalFolder);
    ShowTransferPanel(QString());
}

void ftp1::cmdView_Click()
{
    if (Waiting())
        return;
    const auto entry = GetSelectedEntry();
    if (!entry)
        return;
    const QString path = entry->folder + entry->name;
    if (ActiveSide == 0) {
        const FtpClient::ReadResult read = FtpClient::readWholeFile(path);
        if (read.tooLarge) {
            Seam::message(tooLargeText(entry->name), Seam::Buttons::Ok, Seam::Icon::Information);
            return;
        }
        if (read.error) {
            showFailure(QStringLiteral("Fehler beim Lesen der Datei"), read.error->number, read.error->text, true);
            return;
        }
        openViewer(path, read.text);
        return;
    }
    const ListItem *row = lvwRemote->SelectedItem();
    if (row && row->SubItems(3).trimmed().toLongLong() > FtpClient::ViewLimitBytes) {
        Seam::message(tooLargeText(entry->name), Seam::Buttons::Ok, Seam::Icon::Information);
        return;
    }
    ShowTransferPanel(QStringLiteral("Bitte warten... "));
    ProgressBar1->SetValue(0);
    CancelRequested = false;
    AppendStatus(QStringLiteral("View ") + entry->name);
    beginTransfer();
    const QString content = FTPFileRead(ConnectionHandle, transferNotify(), HostName, path, TransferMode);
    endTransfer();
    AppendStatus(content.isEmpty() && (FtpLib::wasCancelled() || CancelRequested) ? QStringLiteral("Download abgebrochen.")
                                                                                  : QString());
    if (m_closeAfterTransfer) {
        close();
        return;
    }
    if (!content.isEmpty() && !CancelRequested)
        openViewer(path, content);
    ShowTransferPanel(QString());
}

void ftp1::cmdDelete_Click()
{
    if (Waiting())
        return;
    const auto entry = GetSelectedEntry();
    if (!entry)
        return;
    const QString question = (entry->isFolder ? QStringLiteral("Ordner") : QStringLiteral("Datei")) + QStringLiteral(" '")
        + entry->name + QStringLiteral("' wirklich löschen?");
    if (Seam::message(question, Seam::Buttons::YesNo, Seam::Icon::Question) != Seam::Button::Yes)
        return;
    const QString failed = QStringLiteral("Fehler beim Löschen ") + kindOf(entry->isFolder);
    if (ActiveSide == 0) {
        const QString path = entry->folder + entry->name;
        const auto error = entry->isFolder ? FtpClient::removeFolder(path) : FtpClient::removeFile(path);
        if (error)
            showFailure(failed, error->number, error->text, true);
        else
            lvwLocale->RemoveItem(lvwLocale->SelectedItem());
        lvwLocale->setFocus(Qt::OtherFocusReason);
        return;
    }
    AppendStatus(QStringLiteral("Delete ") + entry->name);
    const QString path = RemoteFolder + entry->name;
    const auto result = commandWait()->runCommand(
        [&] { return entry->isFolder ? FTPRemoveDir(ConnectionHandle, path) : FTPFileDelete(ConnectionHandle, path); });
    if (!result) {
        AppendStatus(kCancelled);
        return;
    }
    AppendStatus(QString());
    if (*result == 0)
        showFailure(failed, FTPStatusCode(), FTPStatusMsg(), true);
    else
        lvwRemote->RemoveItem(lvwRemote->SelectedItem());
    lvwRemote->setFocus(Qt::OtherFocusReason);
}

void ftp1::cmdMakeDir_Click()
{
    if (Waiting())
        return;
    const auto answer = Seam::ui().input({QStringLiteral("Neuer Ordner: "), QStringLiteral("Neuen Ordner erstellen"), QString()});
    const QString name = answer.value_or(QString());
    if (name.isEmpty())
        return;
    const QString failed = QStringLiteral("Fehler beim Erstellen des Ordners.");
    if (ActiveSide == 0) {
        auto error = FtpClient::checkNewName(name);
        if (!error)
            error = FtpClient::makeFolder(LocalFolder + name);
        if (error) {
            showFailure(failed, error->number, error->text, true);
        } else {
            ListLocalFolder(LocalFolder);
            lvwLocale->SetSelectedItem(lvwLocale->FindItem(name));
        }
        lvwLocale->setFocus(Qt::OtherFocusReason);
        return;
    }
    AppendStatus(QStringLiteral("MakeDir ") + name);
    const auto result = commandWait()->runCommand([&] { return FTPMakeDir(ConnectionHandle, RemoteFolder + name); });
    if (!result) {
        AppendStatus(kCancelled);
        return;
    }
    AppendStatus(QString());
    if (*result == 0) {
        showFailure(failed, FTPStatusCode(), FTPStatusMsg(), true);
    } else {
        ListRemoteFolder(QString());
        lvwRemote->SetSelectedItem(lvwRemote->FindItem(name));
    }
    lvwRemote->setFocus(Qt::OtherFocusReason);
}

void ftp1::cmdRename_Click()
{
    if (Waiting())
        return;
    const auto entry = GetSelectedEntry();
    if (!entry)
        return;
    const auto answer = Seam::ui().input({QStringLiteral("Umbenennen nach:"), QStringLiteral("Umbenennen"), QString()});
    const QString newName = answer.value_or(QString());
    if (newName.isEmpty())
        return;
    const QString failed = QStringLiteral("Fehler beim Umbenennen ") + kindOf(entry->isFolder);
    if (ActiveSide == 0) {
        ListItem *row = lvwLocale->SelectedItem();
        auto error = FtpClient::checkNewName(newName);
        if (!error)
            error = FtpClient::renameEntry(entry->folder + entry->name, entry->folder + newName);
        if (error)
            showFailure(failed, error->number, error->text, true);
        else if (row)
            row->SetSubItem(1, newName);
        lvwLocale->setFocus(Qt::OtherFocusReason);
        return;
    }
    // As on the local side, an existing entry of the new name is never replaced; a change of case alone is no other
    // entry where the server ignores case.
    const bool caseOnly = newName.compare(entry->name, Qt::CaseInsensitive) == 0;
    if (newName != entry->name) {
        std::optional<bool> exists;
        commandWait()->run([&] {
            exists = FtpLib::remoteExists(ConnectionHandle, RemoteFolder, newName, caseOnly);
            return exists.value_or(false) ? 1 : 0;
        });
        if (!exists && FtpLib::wasCancelled()) {
            AppendStatus(QStringLiteral("Umbenennen abgebrochen."));
            return;
        }
        // Without an answer nothing is renamed: the server might replace an entry of that name.
        if (!exists) {
            showFailure(failed, 0,
                        QStringLiteral("Ob '%1' bereits auf dem Server existiert, ließ sich nicht prüfen (%2). Es wurde "
                                       "nichts umbenannt.")
                            .arg(newName, FTPStatusMsg()),
                        true);
            lvwRemote->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (*exists) {
            showFailure(failed, EEXIST, FtpClient::systemErrorText(EEXIST), true);
            lvwRemote->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    AppendStatus(QStringLiteral("Rename ") + entry->name + QStringLiteral(" as ") + newName);
    const auto result = commandWait()->runCommand(
        [&] { return FTPFileRename(ConnectionHandle, RemoteFolder + entry->name, RemoteFolder + newName); });
    if (!result) {
        AppendStatus(kCancelled);
        return;
    }
    AppendStatus(QString());
    if (*result == 0) {
        showFailure(failed, FTPStatusCode(), FTPStatusMsg(), true);
    } else if (ListItem *row = lvwRemote->SelectedItem()) {
        row->SetSubItem(1, newName);
    }
    lvwRemote->setFocus(Qt::OtherFocusReason);
}
