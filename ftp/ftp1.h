#pragma once

#include "app/ui/sharedinstance.h"
#include "app/widgets/listview.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class ListView;
class NetworkWait;
class ListItem;
class OutlookContainer;
class ProgressBar;
class ShortcutBar;
class sevText;

/** The two-pane FTP client: a local and a remote folder side by side, file commands, transfers and a log. */
class ftp1 : public QWidget, public SharedInstance<ftp1>
{
    Q_OBJECT
    friend class SharedInstance<ftp1>;

public:
    /** Shows the window modeless (loading it on first use). */
    static void showClient();

    // Navigation bar with its two panels
    ShortcutBar *ShortcutBar2 = nullptr;
    OutlookContainer *OutlookContainer1 = nullptr;
    OutlookContainer *OutlookContainer2 = nullptr;
    QPushButton *cmdConnect = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdUpDownload = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdRename = nullptr;
    QPushButton *cmdMakeDir = nullptr;
    QPushButton *cmdExit = nullptr;
    sevText *txtHostName = nullptr;
    sevText *txtUserName = nullptr;
    sevText *txtPassword = nullptr;
    sevText *txtPort = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

    // Lists, mode, log and transfer panel
    QLabel *lblPath[2] = {nullptr, nullptr};
    ListView *lvwLocale = nullptr;
    ListView *lvwRemote = nullptr;
    QRadioButton *optMode[2] = {nullptr, nullptr};
    sevText *txtStatus = nullptr;
    QLineEdit *txtHidden = nullptr;
    QWidget *picStatus = nullptr;
    QLabel *lblStatus = nullptr;
    ProgressBar *ProgressBar1 = nullptr;
    QPushButton *cmdCancel = nullptr;
    ImageList ImageList1;
    QMenu *mnuPopupTop = nullptr;
    QAction *mnuPopup[4] = {};

    // Instance state
    QString LocalFolder;
    QString RemoteFolder;
    int ActiveSide = 0;
    bool Connected = false;
    bool CancelRequested = false;
    QString HostName;
    QString UserName;
    QString Password;
    int Port = 0;
    int ConnectionHandle = 0;
    int TransferMode = 0;

    /** What the selected row of the active side names. */
    struct SelectedEntry {
        QString folder;
        QString name;
        bool isFolder = false;
    };

    // Frame, connection, settings and log
    void Form_Load();
    void Form_Activate();
    void Form_Resize();
    void SetUpShortcutBar();
    void LoadConnectionSettings();
    void cmdConnect_Click();
    void cmdExit_Click();
    void Command1_Click();
    void Command2_Click();
    void ShortcutBar2_MenuButtonClick();
    void mnuPopup_Click(int index);
    /** Appends one line to the log; an empty text logs the library's last reply. */
    void AppendStatus(const QString &text);
    /** The path shortened to the label's width with "..." in its middle, keeping its last part. */
    static QString CompactPath(const QString &path, const QLabel *label);

    // Listings
    void ListLocalFolder(QString path);
    void ListRemoteFolder(QString path);
    static void AddTrailingSeparator(QString &path, const QString &separator);
    static bool IsDriveReady(const QString &drive);
    static bool IsInList(const QString &value, const QStringList &list);
    void UpdateCommandButtons();
    std::optional<SelectedEntry> GetSelectedEntry() const;
    void lvwLocale_DblClick();
    void lvwRemote_DblClick();
    void lvwLocale_GotFocus();
    void lvwRemote_GotFocus();
    void lvwLocale_ItemClick(ListItem *item);
    void lvwRemote_ItemClick(ListItem *item);

    // File commands and transfers
    void ShowTransferPanel(const QString &caption);
    void cmdView_Click();
    void cmdUpDownload_Click();
    void cmdDelete_Click();
    void cmdRename_Click();
    void cmdMakeDir_Click();
    void cmdCancel_Click();
    void optMode_Click(int index);
    void txtHidden_Change();

    /** True while a transfer call runs (the window then takes no other command). */
    bool TransferRunning() const { return m_transferRunning; }
    /** True while any call to the server waits: a transfer, the connect, a listing, a command. */
    bool Waiting() const;

protected:
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    ftp1();
    ~ftp1() override;
    void buildControls();
    void disconnectServer();
    void logReply(int code, const QString &message);
    /** What the library has to tell beyond its last reply (a connection opened again). */
    void logNotices();
    void showFailure(const QString &what, int code, const QString &message, bool critical);
    /** The notify callback of transfers: changes txtHidden, whose change handler lets the window live. */
    std::function<void()> transferNotify();
    void beginTransfer();
    void endTransfer();
    /** The transfer panel as the wait's cancel, with a bar that only shows that something goes on. */
    std::unique_ptr<NetworkWait> waitWithPanel(const QString &caption);
    void endWaitWithPanel(std::unique_ptr<NetworkWait> &wait);
    /** A short command's wait: the commands are off until the call returns. */
    class CommandWait
    {
    public:
        explicit CommandWait(ftp1 *window);
        ~CommandWait();
        template <typename Call>
        int run(Call call)
        {
            return call();
        }
        /** call's result, none when the wait was cancelled meanwhile (the window closing): report nothing then. */
        template <typename Call>
        std::optional<int> runCommand(Call call)
        {
            const int result = call();
            if (cancelled())
                return std::nullopt;
            return result;
        }
        bool cancelled() const;

    private:
        std::unique_ptr<NetworkWait> m_wait;
    };
    std::unique_ptr<CommandWait> commandWait();
    void uploadSelected(const SelectedEntry &entry);
    void downloadSelected(const SelectedEntry &entry);
    void openViewer(const QString &caption, const QString &text);
    ListView *activeList() const;

    bool m_loaded = false;
    bool m_transferRunning = false;
    bool m_closeAfterTransfer = false;
    int m_notifyCount = 0;
    QString m_transferCaption;
    int m_sideBeforeTransfer = 0;
    QList<bool> m_enabledBeforeTransfer;
};
