#include "app/form1.h"

#include "app/ui/busycursor.h"
#include "app/widgets/sevtext.h"
#include "app/core/curlerrors.h"
#include "app/core/programfolder.h"
#include "app/ftplib/ftplib.h"
#include "app/ftplib/wholeupload.h"
#include "ftp/ftp1.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace {
const QString kTitle = QStringLiteral("Direkt-FTP");
const QString kCrLf = QStringLiteral("\r\n");

struct PublishRun {
    const char *localFile;
    sevText *Form1::*nameBox;
    const char *successText;
};

const PublishRun kFeedRun = {"\\feed\\feed.xml", &Form1::sevText1,
                             "Ihr RSS-Feed wurde erfolgreich auf den Server übertragen."};
const PublishRun kPageRun = {"\\feed\\feed.html", &Form1::sevText2,
                             "Ihre HTML-Datei wurde erfolgreich auf den Server übertragen."};

void appendLog(sevText *box, const QString &text)
{
    box->SetSelStart(int(box->Text().size()));
    box->SetSelText(text + kCrLf);
}

/** The port as a number from 1 to 65535, or nothing. */
std::optional<int> portNumber(const QString &text)
{
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    if (!ok || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

using FtpLib::UploadFailure;
using FtpLib::lastReply;

enum class RunEnd { Done, Retry };

RunEnd publishOnce(Form1 &f, const PublishRun &run)
{
    f.Command4->setEnabled(false);
    std::optional<BusyCursor> busy(std::in_place);
    f.txtStatus->SetText(QString());

    const QString host = f.txtHostName->Text();
    const QString portText = f.txtPort->Text();
    const std::optional<int> port = portNumber(portText);
    if (!port) {
        f.Command4->setEnabled(true);
        busy.reset();
        const QString text = QStringLiteral("Ungültiger Port: \"%1\". Der Port muss eine ganze Zahl von 1 bis 65535 sein.")
                                 .arg(portText);
        appendLog(f.txtStatus, text);
        Seam::message(text, Seam::Buttons::Ok, Seam::Icon::Critical, kTitle);
        return RunEnd::Done;
    }

    const int handle = FTPConnect(host, f.txtUserName->Text(), f.txtPassword->Text(), *port);
    if (handle > 0) {
        f.Image1[0]->hide();
        f.Image1[1]->show();
        appendLog(f.txtStatus, QStringLiteral("Verbindung steht"));
        const QString remotePath = f.txtVerzeichnis->Text() + (f.*run.nameBox)->Text();
        const QString localPath = ProgramFolder::file(QString::fromLatin1(run.localFile));
        const std::optional<UploadFailure> failure = FtpLib::uploadWhole(handle, FtpNotify(), host, remotePath, localPath, FtpModeBinary,
                                [&f](const QString &line) { appendLog(f.txtStatus, line); });
        if (!failure) {
            appendLog(f.txtStatus, QStringLiteral("Übertragung erfolgreich!"));
        } else {
            appendLog(f.txtStatus, QStringLiteral("Fehler beim Upload."));
            appendLog(f.txtStatus, QString::number(failure->code) + QStringLiteral(", ") + failure->message);
        }
        FTPQuit(handle);
        f.Image1[0]->show();
        f.Image1[1]->hide();
        f.Command4->setEnabled(true);
        busy.reset();
        if (!failure)
            Seam::message(QString::fromUtf8(run.successText), Seam::Buttons::Ok, Seam::Icon::Information, kTitle);
        return RunEnd::Done;
    }

    f.Command4->setEnabled(true);
    busy.reset();
    const UploadFailure reply = lastReply();
    const QString line = QString::number(reply.code) + QStringLiteral(" - ") + reply.message;
    appendLog(f.txtStatus, line);
    // The log keeps the server's reply as sent; the box says a refused login in German first.
    const QString shown = QString::number(reply.code) + QStringLiteral(" - ") + CurlErrors::loginReply(reply.code, reply.message);
    const Seam::Button answer = Seam::message(QStringLiteral("Es ist folgender Fehler beim FTP aufgetreten:\r\r") + shown,
                                              Seam::Buttons::RetryCancel, Seam::Icon::Critical, kTitle);
    return answer == Seam::Button::Retry ? RunEnd::Retry : RunEnd::Done;
}

void publish(Form1 &f, const PublishRun &run)
{
    while (publishOnce(f, run) == RunEnd::Retry) {
    }
}

} // namespace

void Form1::wirePublish()
{
    // A push button with a menu only pops the menu up and never reports a click: the menu moves to an arrow of its own
    // at the button's right edge, so that the button itself starts the feed run.
    Command4->setMenu(nullptr);
    auto *arrow = new QToolButton(Command4);
    arrow->setObjectName(QStringLiteral("Command4DropDown"));
    arrow->setArrowType(Qt::DownArrow);
    arrow->setAutoRaise(true);
    arrow->setPopupMode(QToolButton::InstantPopup);
    arrow->setMenu(Command4Menu);
    arrow->setToolTip(QStringLiteral("HTML übertragen"));
    arrow->setAccessibleName(QStringLiteral("Weitere Übertragungen"));
    auto *layout = new QHBoxLayout(Command4);
    layout->setContentsMargins(0, 2, 2, 2);
    layout->addStretch();
    layout->addWidget(arrow);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command4Menu, &QMenu::triggered, this, [this](QAction *action) { Command4_MenuClick(action->data().toString()); });
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
}

void Form1::Command4_Click()
{
    publish(*this, kFeedRun);
}

void Form1::UploadHtmlPage()
{
    publish(*this, kPageRun);
}

void Form1::Command4_MenuClick(const QString &key)
{
    if (key == QLatin1String("htmluebertragen"))
        UploadHtmlPage();
}

void Form1::Command2_Click()
{
    ftp1::showClient();
}
