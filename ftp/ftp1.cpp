#include "ftp/ftp1.h"

#include "app/ui/activationrule.h"
#include "app/ui/busycursor.h"
#include "app/ui/networkwait.h"
#include "app/ui/seam.h"
#include "app/ui/uienvironment.h"
#include "app/core/curlerrors.h"
#include "app/core/programfolder.h"
#include "app/ftplib/ftpaccounts.h"
#include "app/ftplib/ftplib.h"
#include "app/widgets/listview.h"
#include "app/widgets/progressbar.h"
#include "app/widgets/sevtext.h"
#include "app/widgets/shortcutbar.h"
#include "app/widgets/widgetutil.h"
#include "ftp/core/ftpclient.h"
#include "ftp/ftpdaten1.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QPushButton *makeButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setProperty("kuriandoControl", true);
    button->setMinimumHeight(26);
    return button;
}

QLabel *makeCaption(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setProperty("kuriandoControl", true);
    return label;
}

sevText *makeBox(QWidget *parent, const QString &name, bool multiLine = false)
{
    auto *box = new sevText(parent, multiLine);
    box->setObjectName(name);
    box->setProperty("kuriandoControl", true);
    if (!multiLine)
        box->setMinimumHeight(24);
    return box;
}

ListView *makeList(QWidget *parent, const QString &name, const ImageList *images)
{
    auto *list = new ListView(parent);
    list->setObjectName(name);
    list->setProperty("kuriandoControl", true);
    list->SetSmallIcons(images);
    list->setIconSize(QSize(16, 16));
    list->AddColumn(QStringLiteral("icon"), QStringLiteral("^"), 26);
    list->AddColumn(QStringLiteral("name"), QStringLiteral("Name"), 150);
    list->AddColumn(QStringLiteral("date"), QStringLiteral("Datum/Zeit"), 100);
    // Sizes of up to ten digits show whole.
    const int tenDigits = list->fontMetrics().horizontalAdvance(QStringLiteral("0000000000"))
                          + 2 * list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 12;
    list->AddColumn(QStringLiteral("size"), QStringLiteral("Größe"), qMax(70, tenDigits), Qt::AlignRight);
    // The name takes what the other columns leave, so that the size column stays in sight.
    list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    return list;
}

} // namespace

void ftp1::showClient()
{
    ftp1 *w = instance();
    w->show();
    w->raise();
    w->activateWindow();
}

ftp1::ftp1()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A profile taken over fills the account boxes of the open client; the profile window stores section FTP.
    ftpdaten1::setFtpClientTarget([](const FtpProfile &p) {
        if (!ftp1::exists())
            return;
        ftp1 *w = ftp1::instance();
        const std::pair<sevText *, QString> boxes[] = {
            {w->txtHostName, p.host}, {w->txtUserName, p.benutzer}, {w->txtPassword, p.passwort}, {w->txtPort, p.port}};
        for (const auto &[box, text] : boxes) {
            box->SetText(text);
            ActivationRule::markSaved(box);
        }
    });
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("ftp1"));
    setWindowTitle(QStringLiteral("FTP"));
    buildControls();
    resize(940, 620);
    // The path labels get their real widths before the first listing shortens a path to them.
    layout()->activate();
    Form_Load();
    new ActivationRule(this, [this] { Form_Activate(); });
}

ftp1::~ftp1()
{
    // No connection outlives the window (a close during a transfer waits for its end).
    if (Connected)
        FTPQuit(ConnectionHandle);
}

void ftp1::buildControls()
{
    const QStyle *s = style();
    ImageList1.Add(QStringLiteral("folder"), s->standardIcon(QStyle::SP_DirIcon));
    ImageList1.Add(QStringLiteral("updir"), s->standardIcon(QStyle::SP_FileDialogToParent));
    ImageList1.Add(QStringLiteral("drive"), s->standardIcon(QStyle::SP_DriveHDIcon));
    ImageList1.Add(QStringLiteral("file"), s->standardIcon(QStyle::SP_FileIcon));

    ShortcutBar2 = new ShortcutBar(this);
    ShortcutBar2->setObjectName(QStringLiteral("ShortcutBar2"));
    ShortcutBar2->setProperty("kuriandoControl", true);
    ShortcutBar2->setFixedWidth(190);
    ShortcutBar2->AddPicture(QStringLiteral("ICO1"), UiEnvironment::themeIcon(QStringLiteral("network-server")));
    ShortcutBar2->AddPicture(QStringLiteral("ICO2"), UiEnvironment::themeIcon(QStringLiteral("preferences-system")));

    OutlookContainer1 = new OutlookContainer(QStringLiteral("Befehle"), ShortcutBar2);
    OutlookContainer1->setObjectName(QStringLiteral("OutlookContainer1"));
    auto *commands = new QVBoxLayout(OutlookContainer1);
    commands->setContentsMargins(8, 8, 8, 8);
    commands->setSpacing(6);
    cmdConnect = makeButton(OutlookContainer1, QStringLiteral("cmdConnect"), QStringLiteral("Verbinden"));
    cmdView = makeButton(OutlookContainer1, QStringLiteral("cmdView"), QStringLiteral("Anzeigen"));
    cmdUpDownload = makeButton(OutlookContainer1, QStringLiteral("cmdUpDownload"), QStringLiteral("Up-/Download"));
    cmdDelete = makeButton(OutlookContainer1, QStringLiteral("cmdDelete"), QStringLiteral("Löschen"));
    cmdRename = makeButton(OutlookContainer1, QStringLiteral("cmdRename"), QStringLiteral("Umbenennen"));
    cmdMakeDir = makeButton(OutlookContainer1, QStringLiteral("cmdMakeDir"), QStringLiteral("Neuer Ordner"));
    cmdExit = makeButton(OutlookContainer1, QStringLiteral("cmdExit"), QStringLiteral("&Schließen"));
    for (QPushButton *b : {cmdConnect, cmdView, cmdUpDownload, cmdDelete, cmdRename, cmdMakeDir, cmdExit})
        commands->addWidget(b);
    commands->addStretch();

    OutlookContainer2 = new OutlookContainer(QStringLiteral("Verbindungsdaten"), ShortcutBar2);
    OutlookContainer2->setObjectName(QStringLiteral("OutlookContainer2"));
    auto *account = new QVBoxLayout(OutlookContainer2);
    account->setContentsMargins(8, 8, 8, 8);
    account->setSpacing(2);
    auto field = [&](const QString &labelName, const QString &caption, const QString &boxName) {
        QLabel *label = makeCaption(OutlookContainer2, labelName, caption);
        account->addWidget(label);
        sevText *box = makeBox(OutlookContainer2, boxName);
        label->setBuddy(box);
        account->addWidget(box);
        account->addSpacing(4);
        return box;
    };
    txtHostName = field(QStringLiteral("lblHostName"), QStringLiteral("Host Name/Adresse:"), QStringLiteral("txtHostName"));
    txtUserName = field(QStringLiteral("lblUserName"), QStringLiteral("Benutzername:"), QStringLiteral("txtUserName"));
    txtPassword = field(QStringLiteral("lblPassword"), QStringLiteral("Passwort:"), QStringLiteral("txtPassword"));
    txtPassword->SetPasswordMode(true);
    txtPort = field(QStringLiteral("lblPort"), QStringLiteral("Port:"), QStringLiteral("txtPort"));
    Command1 = makeButton(OutlookContainer2, QStringLiteral("Command1"), QStringLiteral("FTP-Daten &speichern"));
    Command1->setToolTip(WidgetUtil::toolTip(QStringLiteral("FTP-Daten"), QStringLiteral("Die eingetragenen Daten werden hinterlegt.")));
    Command2 = makeButton(OutlookContainer2, QStringLiteral("Command2"), QStringLiteral("FTP-Daten &holen"));
    Command2->setToolTip(WidgetUtil::toolTip(QStringLiteral("FTP-Daten"), QStringLiteral("Daten aus der FTP-Liste einlesen.")));
    account->addSpacing(6);
    account->addWidget(Command1);
    account->addWidget(Command2);
    account->addStretch();

    // Right of the bar: paths, lists, mode and log.
    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    auto *paths = new QHBoxLayout;
    auto *pathsRemote = new QHBoxLayout;
    paths->addWidget(makeCaption(this, QStringLiteral("lblLokal"), QStringLiteral("Lokal:")));
    for (int i = 0; i < 2; ++i) {
        lblPath[i] = makeCaption(this, QStringLiteral("lblPath_") + QString::number(i), QString());
        lblPath[i]->setProperty("Index", i);
        // The compact path fits the label; the label itself never asks for more room.
        lblPath[i]->setMinimumWidth(40);
        lblPath[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    paths->addWidget(lblPath[0], 1);
    pathsRemote->addWidget(makeCaption(this, QStringLiteral("lblRemote"), QStringLiteral("Remote:")));
    pathsRemote->addWidget(lblPath[1], 1);
    auto *top = new QHBoxLayout;
    top->addLayout(paths, 1);
    top->addLayout(pathsRemote, 1);
    right->addLayout(top);

    lvwLocale = makeList(this, QStringLiteral("lvwLocale"), &ImageList1);
    lvwLocale->setAccessibleName(QStringLiteral("Lokale Dateien"));
    lvwRemote = makeList(this, QStringLiteral("lvwRemote"), &ImageList1);
    lvwRemote->setAccessibleName(QStringLiteral("Dateien auf dem Server"));
    auto *lists = new QHBoxLayout;
    lists->addWidget(lvwLocale, 1);
    lists->addWidget(lvwRemote, 1);
    right->addLayout(lists, 1);

    auto *mode = new QHBoxLayout;
    mode->addWidget(makeCaption(this, QStringLiteral("lblMode"), QStringLiteral("Transfer-Mode:")));
    optMode[0] = new QRadioButton(QStringLiteral("ASCII"), this);
    optMode[1] = new QRadioButton(QStringLiteral("Binary"), this);
    for (int i = 0; i < 2; ++i) {
        optMode[i]->setObjectName(QStringLiteral("optMode_") + QString::number(i));
        optMode[i]->setProperty("kuriandoControl", true);
        optMode[i]->setProperty("Index", i);
        mode->addWidget(optMode[i]);
    }
    mode->addStretch();
    right->addLayout(mode);

    txtStatus = makeBox(this, QStringLiteral("txtStatus"), true);
    txtStatus->SetReadOnly(true);
    txtStatus->setAccessibleName(QStringLiteral("Protokoll"));
    txtStatus->setFixedHeight(110);
    right->addWidget(txtStatus);

    txtHidden = new QLineEdit(this);
    txtHidden->setObjectName(QStringLiteral("txtHidden"));
    txtHidden->hide();

    picStatus = new QWidget(this);
    picStatus->setObjectName(QStringLiteral("picStatus"));
    picStatus->setProperty("kuriandoControl", true);
    auto *panel = new QHBoxLayout(picStatus);
    panel->setContentsMargins(8, 4, 8, 4);
    lblStatus = makeCaption(picStatus, QStringLiteral("lblStatus"), QStringLiteral("StatusLabel: "));
    lblStatus->setMinimumWidth(200);
    ProgressBar1 = new ProgressBar(picStatus);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    cmdCancel = makeButton(picStatus, QStringLiteral("cmdCancel"), QStringLiteral("&Abbrechen"));
    panel->addWidget(lblStatus);
    panel->addWidget(ProgressBar1, 1);
    panel->addWidget(cmdCancel);
    picStatus->hide();

    auto *body = new QHBoxLayout;
    body->setSpacing(8);
    body->addWidget(ShortcutBar2);
    body->addLayout(right, 1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    outer->addLayout(body, 1);
    outer->addWidget(picStatus);

    mnuPopupTop = new QMenu(QStringLiteral("HIDDEN"), this);
    mnuPopupTop->setObjectName(QStringLiteral("mnuPopupTop"));
    const QString captions[4] = {QStringLiteral("&Mehr Buttons"), QStringLiteral("&Weniger Buttons"), QString(),
                                 QStringLiteral("&Navigationsoption ansehen...")};
    const QIcon pictures[4] = {s->standardIcon(QStyle::SP_ArrowUp), s->standardIcon(QStyle::SP_ArrowDown), QIcon(),
                               s->standardIcon(QStyle::SP_FileDialogListView)};
    for (int i = 0; i < 4; ++i) {
        mnuPopup[i] = i == 2 ? mnuPopupTop->addSeparator() : mnuPopupTop->addAction(pictures[i], captions[i]);
        mnuPopup[i]->setObjectName(QStringLiteral("mnuPopup_") + QString::number(i));
        connect(mnuPopup[i], &QAction::triggered, this, [this, i] { mnuPopup_Click(i); });
    }

    connect(cmdConnect, &QPushButton::clicked, this, &ftp1::cmdConnect_Click);
    connect(cmdExit, &QPushButton::clicked, this, &ftp1::cmdExit_Click);
    connect(Command1, &QPushButton::clicked, this, &ftp1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ftp1::Command2_Click);
    connect(ShortcutBar2, &ShortcutBar::MenuButtonClick, this, &ftp1::ShortcutBar2_MenuButtonClick);
    connect(cmdView, &QPushButton::clicked, this, &ftp1::cmdView_Click);
    connect(cmdUpDownload, &QPushButton::clicked, this, &ftp1::cmdUpDownload_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &ftp1::cmdDelete_Click);
    connect(cmdRename, &QPushButton::clicked, this, &ftp1::cmdRename_Click);
    connect(cmdMakeDir, &QPushButton::clicked, this, &ftp1::cmdMakeDir_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &ftp1::cmdCancel_Click);
    connect(txtHidden, &QLineEdit::textChanged, this, &ftp1::txtHidden_Change);
    for (int i = 0; i < 2; ++i)
        connect(optMode[i], &QRadioButton::clicked, this, [this, i] { optMode_Click(i); });
    connect(lvwLocale, &ListView::DblClick, this, &ftp1::lvwLocale_DblClick);
    connect(lvwRemote, &ListView::DblClick, this, &ftp1::lvwRemote_DblClick);
    connect(lvwLocale, &ListView::GotFocus, this, &ftp1::lvwLocale_GotFocus);
    connect(lvwRemote, &ListView::GotFocus, this, &ftp1::lvwRemote_GotFocus);
    connect(lvwLocale, &ListView::ItemClick, this, &ftp1::lvwLocale_ItemClick);
    connect(lvwRemote, &ListView::ItemClick, this, &ftp1::lvwRemote_ItemClick);
}

void ftp1::Form_Load()
{
    // mnuPopupTop belongs to no menu bar; it only feeds the popup.
    SetUpShortcutBar();
    ProgressBar1->SetValue(0);
    ProgressBar1->SetMax(100);
    ProgressBar1->show();
    ListLocalFolder(ProgramFolder::path());
    optMode[1]->setChecked(true);
    optMode_Click(1);
    Connected = false;
    m_loaded = true;
}

void ftp1::Form_Activate()
{
    LoadConnectionSettings();
}

void ftp1::Form_Resize()
{
    // The layout keeps the transfer panel along the bottom across the whole width; the paths are shortened
    // again for the labels' new widths.
    if (LocalFolder.size() > 1)
        lblPath[0]->setText(CompactPath(LocalFolder.chopped(1), lblPath[0]));
    if (Connected && RemoteFolder.size() > 3)
        lblPath[1]->setText(CompactPath(RemoteFolder.chopped(1), lblPath[1]));
}

void ftp1::SetUpShortcutBar()
{
    ShortcutBar2->SetRedraw(false);
    ShortcutBar2->ClearBars();
    const int commands = ShortcutBar2->AddBar(QStringLiteral("FTP"), QStringLiteral("FTP"), QStringLiteral("ICO1"));
    ShortcutBar2->SetBarContainer(commands, OutlookContainer1);
    const int settings = ShortcutBar2->AddBar(QStringLiteral("EINSTELLUNG"), QStringLiteral("Einstellungen"), QStringLiteral("ICO2"));
    ShortcutBar2->SetBarContainer(settings, OutlookContainer2);
    ShortcutBar2->SetSelectedBar(1);
    ShortcutBar2->SetRedraw(true);
    ShortcutBar2->SetBarsToShow(5);
}

void ftp1::ShortcutBar2_MenuButtonClick()
{
    mnuPopupTop->popup(QCursor::pos());
}

void ftp1::mnuPopup_Click(int index)
{
    switch (index) {
    case 0: ShortcutBar2->SetBarsToShow(ShortcutBar2->BarsToShow() + 1); break;
    case 1: ShortcutBar2->SetBarsToShow(ShortcutBar2->BarsToShow() - 1); break;
    case 3: ShortcutBar2->ShowOptions(); break;
    default: break;
    }
}

void ftp1::LoadConnectionSettings()
{
    const FtpClientAccount account = FtpClientAccount::load();
    ActivationRule::loadBox(txtHostName, account.host);
    ActivationRule::loadBox(txtUserName, account.user);
    ActivationRule::loadBox(txtPassword, account.password);
    ActivationRule::loadBox(txtPort, account.port);
}

void ftp1::Command1_Click()
{
    FtpClientAccount{txtHostName->Text(), txtUserName->Text(), txtPassword->Text(), txtPort->Text()}.save();
    for (sevText *box : {txtHostName, txtUserName, txtPassword, txtPort})
        ActivationRule::markSaved(box);
}

// The profile window takes this button over; it opens that window.
void ftp1::Command2_Click()
{
    ftpdaten1::openFromFtpClient();
}

void ftp1::cmdConnect_Click()
{
    if (Waiting())
        return;
    if (Connected) {
        disconnectServer();
        return;
    }
    HostName = txtHostName->Text();
    UserName = txtUserName->Text();
    Password = txtPassword->Text();
    Port = FtpClient::portOf(txtPort->Text());
    AppendStatus(QStringLiteral("Connecting to ") + HostName + QStringLiteral(" on Port ") + QString::number(Port));
    // The transfer panel with "&Abbrechen" while the server is awaited; the window goes on answering.
    std::unique_ptr<NetworkWait> wait = waitWithPanel(QStringLiteral("Verbinden mit ") + HostName + QStringLiteral("... "));
    ConnectionHandle = FTPConnect(HostName, UserName, Password, Port);
    const bool closing = wait->closing();
    endWaitWithPanel(wait);
    if (ConnectionHandle <= 0 && FtpLib::wasCancelled()) {
        AppendStatus(QStringLiteral("Verbindung abgebrochen."));
        return;
    }
    AppendStatus(QString());
    if (ConnectionHandle > 0 && closing) {
        // The close the user asked for meanwhile follows and quits this connection.
        cmdConnect->setText(QStringLiteral("Trennen"));
        Connected = true;
        return;
    }
    if (ConnectionHandle > 0) {
        cmdConnect->setText(QStringLiteral("Trennen"));
        Connected = true;
        // The folder of an earlier connection means nothing on this one.
        RemoteFolder.clear();
        // The server's own folder, so that the list and the target of an upload are the same folder.
        ListRemoteFolder(QString());
        lvwRemote->setFocus(Qt::OtherFocusReason);
        if (lvwRemote->Count() > 0)
            lvwRemote->SetSelectedItem(lvwRemote->Item(0));
    } else {
        const int code = FTPStatusCode();
        const QString message = FTPStatusMsg();
        Seam::message(QStringLiteral("Verbindung konnte nicht hergestellt werden.") + kCrLf + QStringLiteral("Statuscode: ")
                          + QString::number(code) + kCrLf + CurlErrors::loginReply(code, message),
                      Seam::Buttons::Ok, Seam::Icon::Critical);
    }
}

void ftp1::disconnectServer()
{
    FTPQuit(ConnectionHandle);
    AppendStatus(QStringLiteral("Quit..."));
    AppendStatus(QString());
    cmdConnect->setText(QStringLiteral("Verbinden"));
    Connected = false;
    lvwRemote->ClearItems();
    lblPath[1]->clear();
    // The buttons depend on the connection: none may start a command on the closed one.
    UpdateCommandButtons();
}

void ftp1::cmdExit_Click()
{
    close();
}

void ftp1::closeEvent(QCloseEvent *e)
{
    // Never torn down under a running transfer: stop it and close once its call has returned.
    if (m_transferRunning) {
        m_closeAfterTransfer = true;
        CancelRequested = true;
        FTPCancel();
        e->ignore();
        return;
    }
    if (Connected)
        disconnectServer();
    e->accept();
}

void ftp1::AppendStatus(const QString &text)
{
    QString line = text;
    if (text.isEmpty()) {
        logNotices();
        const QString message = FTPStatusMsg();
        line = message.isEmpty() ? message : QString::number(FTPStatusCode()) + QLatin1Char('-') + message;
    }
    if (line.trimmed().isEmpty())
        return;
    const int end = int(txtStatus->Text().size());
    txtStatus->SetSelStart(end);
    txtStatus->SetSelText(line + kCrLf);
    txtStatus->SetSelStart(int(txtStatus->Text().size()));
}

void ftp1::logNotices()
{
    if (ConnectionHandle <= 0)
        return;
    for (const QString &notice : FtpLib::takeNotices(ConnectionHandle))
        AppendStatus(notice);
}

void ftp1::logReply(int code, const QString &message)
{
    logNotices();
    if (!message.trimmed().isEmpty())
        AppendStatus(QString::number(code) + QLatin1Char('-') + message);
}

QString ftp1::CompactPath(const QString &path, const QLabel *label)
{
    const QFontMetrics metrics(label->font());
    const int width = label->width();
    if (metrics.horizontalAdvance(path) <= width)
        return path;
    const QString ellipsis = QStringLiteral("...");
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString tail = slash >= 0 ? path.mid(slash) : path;
    const QString head = slash >= 0 ? path.left(slash) : QString();
    if (metrics.horizontalAdvance(ellipsis + tail) > width)
        return ellipsis + tail;
    // As much of the front as fits before the ellipsis and the last part.
    qsizetype keep = head.size();
    while (keep > 0 && metrics.horizontalAdvance(head.left(keep) + ellipsis + tail) > width)
        --keep;
    return head.left(keep) + ellipsis + tail;
}

void ftp1::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    if (m_loaded && !isMinimized())
        Form_Resize();
}
