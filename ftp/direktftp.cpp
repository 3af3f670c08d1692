#include "ftp/direktftp.h"

#include "app/ui/controls.h"
#include "app/ui/networkwait.h"
#include "app/widgets/sevtext.h"
#include "app/core/programfolder.h"
#include "app/ftplib/directpublish.h"
#include "app/ftplib/ftplib.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

sevText *makeBox(QWidget *parent, const QString &name, const QRect &geometry, bool multiLine = false)
{
    auto *box = new sevText(parent, multiLine);
    markControl(box, name, geometry);
    return box;
}
} // namespace

direktftp::direktftp()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("direktftp"));
    setWindowTitle(QStringLiteral("Form2"));
    resize(420, 330);

    int y = 10;
    // The main window's direct-publish boxes in this window's own rows (label left of the box, not above it).
    auto field = [&](const char *name, const QString &caption) {
        QLabel *label = makeLabel(this, QStringLiteral("lbl_") + QString::fromLatin1(name), caption, QRect(10, y + 3, 130, 18));
        sevText *box = makeBox(this, QString::fromLatin1(name), QRect(140, y, 200, 22));
        label->setBuddy(box);
        y += 28;
        return box;
    };
    txtHostName = field("txtHostName", QStringLiteral("Host Name/Adresse:"));
    txtUserName = field("txtUserName", QStringLiteral("Benutzername:"));
    txtPassword = field("txtPassword", QStringLiteral("Passwort:"));
    txtPassword->SetPasswordMode(true);
    txtPort = field("txtPort", QStringLiteral("Port:"));
    txtPort->SetText(QStringLiteral("21"));
    if (auto *line = qobject_cast<QLineEdit *>(txtPort->editor()))
        line->setAlignment(Qt::AlignCenter);
    txtVerzeichnis = field("txtVerzeichnis", QStringLiteral("Serververzeichnis:"));
    txtVerzeichnis->SetText(QStringLiteral("\\html\\"));

    Image1[0] = new QLabel(this);
    markControl(Image1[0], QStringLiteral("Image1"), 0, QRect(360, 10, 32, 32));
    Image1[0]->setPixmap(style()->standardIcon(QStyle::SP_DialogYesButton).pixmap(32, 32));
    Image1[0]->setToolTip(QStringLiteral("Verbindung steht"));
    Image1[1] = new QLabel(this);
    markControl(Image1[1], QStringLiteral("Image1"), 1, QRect(360, 10, 32, 32));
    Image1[1]->setPixmap(style()->standardIcon(QStyle::SP_DialogNoButton).pixmap(32, 32));
    Image1[1]->setToolTip(QStringLiteral("Keine Verbindung"));

    Command4 = new QPushButton(QStringLiteral("Übertragung &starten"), this);
    markControl(Command4, QStringLiteral("Command4"), QRect(10, y + 4, 160, 28));
    Command7 = new QPushButton(QStringLiteral("Command7"), this);
    markControl(Command7, QStringLiteral("Command7"), QRect(180, y + 4, 160, 28));
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    markControl(cmdCancel, QStringLiteral("cmdCancel"), Command4->geometry());
    cmdCancel->setToolTip(QStringLiteral("Die Übertragung abbrechen."));
    cmdCancel->hide();
    y += 40;
    txtStatus = makeBox(this, QStringLiteral("txtStatus"), QRect(10, y, 400, 320 - y), true);
    txtStatus->setAccessibleName(QStringLiteral("Protokoll"));

    connect(Command4, &QPushButton::clicked, this, &direktftp::Command4_Click);
    connect(Command7, &QPushButton::clicked, this, &direktftp::Command7_Click);
    Form_Load();
}

direktftp::~direktftp()
{
    // No connection outlives the window.
    FTPQuit(m_handle);
}

void direktftp::Form_Load()
{
    Image1[1]->show();
    Image1[0]->hide();
}

void direktftp::AppendStatus(const QString &entry)
{
    // Inserted at the caret, which stays behind the last entry unless the user moves it.
    txtStatus->SetSelText(entry);
}

void direktftp::CloseConnection()
{
    FTPQuit(m_handle);
    m_handle = 0;
    Image1[1]->show();
    Image1[0]->hide();
}

void direktftp::Command4_Click()
{
    if (NetworkWait::running(this))
        return;
    // A further connection replaces the held one instead of leaving it open.
    if (m_handle > 0)
        CloseConnection();
    m_host = txtHostName->Text();
    DirectPublish::Request request;
    request.host = m_host;
    request.user = txtUserName->Text();
    request.password = txtPassword->Text();
    request.port = txtPort->Text();
    request.remoteFolder = txtVerzeichnis->Text();
    request.remoteName = QStringLiteral("feed1.xml");
    request.localPath = ProgramFolder::file(QStringLiteral("\\feed\\feed.xml"));
    request.replaceWhole = false;
    DirectPublish::Callbacks callbacks;
    callbacks.log = [this](const QString &line) { AppendStatus(line + kCrLf); };
    callbacks.connected = [this] {
        Image1[1]->hide();
        Image1[0]->show();
    };
    // The cancel takes the start button's place while the run waits; a close meanwhile cancels and closes afterwards.
    NetworkWait wait(this, {Command4, Command7, txtHostName, txtUserName, txtPassword, txtPort, txtVerzeichnis},
                     [] { FTPCancel(); }, cmdCancel);
    Command4->hide();
    callbacks.cancelRequested = [&wait] { return wait.cancelled(); };
    // The connection stays until the window closes it.
    (void)DirectPublish::publish(request, callbacks, &m_handle);
    Command4->show();
}

void direktftp::Command7_Click()
{
    CloseConnection();
}
