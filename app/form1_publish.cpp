#include "app/form1.h"

#include "app/ui/networkwait.h"
#include "app/widgets/sevtext.h"
#include "app/core/programfolder.h"
#include "app/ftplib/directpublish.h"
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

enum class RunEnd { Done, Retry };

RunEnd publishOnce(Form1 &f, const PublishRun &run)
{
    // The cancel takes the button's place while the run waits; a close meanwhile cancels and closes afterwards.
    std::optional<NetworkWait> wait(std::in_place, &f, QList<QWidget *>{f.Command4}, [] { FTPCancel(); }, f.cmdPublishCancel);
    f.Command4->hide();
    f.txtStatus->SetText(QString());

    DirectPublish::Request request;
    request.host = f.txtHostName->Text();
    request.user = f.txtUserName->Text();
    request.password = f.txtPassword->Text();
    request.port = f.txtPort->Text();
    request.remoteFolder = f.txtVerzeichnis->Text();
    request.remoteName = (f.*run.nameBox)->Text();
    request.localPath = ProgramFolder::file(QString::fromLatin1(run.localFile));
    DirectPublish::Callbacks callbacks;
    callbacks.log = [&f](const QString &line) { appendLog(f.txtStatus, line); };
    bool connected = false;
    callbacks.connected = [&f, &connected] {
        connected = true;
        f.Image1[0]->hide();
        f.Image1[1]->show();
    };
    callbacks.cancelRequested = [&wait] { return wait->cancelled(); };
    const Result published = DirectPublish::publish(request, callbacks);
    const Error::Cause cause = published ? Error::Cause::Other : published.error().cause();
    if (connected) {
        f.Image1[0]->show();
        f.Image1[1]->hide();
    }
    f.Command4->show();
    const bool closing = wait->closing();
    wait.reset();
    // A cancel is told in the log, as its last line; a window that closes meanwhile shows nothing more.
    if (closing || cause == Error::Cause::Cancelled)
        return RunEnd::Done;
    if (published) {
        Seam::message(QString::fromUtf8(run.successText), Seam::Buttons::Ok, Seam::Icon::Information, kTitle);
        return RunEnd::Done;
    }
    if (cause == Error::Cause::Refused) {
        Seam::message(published.error().message(), Seam::Buttons::Ok, Seam::Icon::Critical, kTitle);
        return RunEnd::Done;
    }
    if (cause != Error::Cause::ConnectionFailed)
        return RunEnd::Done;
    const Seam::Button answer = Seam::message(QStringLiteral("Es ist folgender Fehler beim FTP aufgetreten:\r\r")
                                                  + published.error().message(),
                                              Seam::Buttons::RetryCancel, Seam::Icon::Critical, kTitle);
    return answer == Seam::Button::Retry ? RunEnd::Retry : RunEnd::Done;
}

void publish(Form1 &f, const PublishRun &run)
{
    // One run at a time: the toolbar's publish items reach here too.
    if (NetworkWait::running(&f))
        return;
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
