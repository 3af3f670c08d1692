#include "app/hilfe1.h"

#include "app/callwebsite2.h"
#include "app/ui/controls.h"
#include "app/ui/resize.h"
#include "app/core/programfolder.h"

#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>

hilfe1::hilfe1()
{
    setObjectName(QStringLiteral("hilfe1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Hilfe zum Programm Kuriando"));
    resize(760, 560);
    WebBrowser1 = new QTextBrowser(this);
    markControl(WebBrowser1, QStringLiteral("WebBrowser1"), QRect(8, 8, 744, 500));
    WebBrowser1->setAccessibleName(QStringLiteral("Hilfe"));
    // Pages of the help open here; web and mail addresses go to their default program.
    WebBrowser1->setOpenLinks(false);
    Command1 = new QPushButton(QStringLiteral("&Okay"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(646, 518, 106, 30));
    Command1->setToolTip(QStringLiteral("Hilfe schließen!"));
    connect(Command1, &QPushButton::clicked, this, &hilfe1::Command1_Click);
    connect(WebBrowser1, &QTextBrowser::anchorClicked, this, &hilfe1::WebBrowser1_AnchorClicked);
    Form_Load();
}

void hilfe1::Form_Load()
{
    WebBrowser1->setSource(QUrl::fromLocalFile(ProgramFolder::file(QStringLiteral("\\hilfe\\index.htm"))));
}

void hilfe1::Form_Resize()
{
    resize::ResizeForm(this);
}

void hilfe1::Command1_Click()
{
    close();
}

void hilfe1::WebBrowser1_AnchorClicked(const QUrl &url)
{
    if (url.isLocalFile() || url.isRelative()) {
        WebBrowser1->setSource(url);
        return;
    }
    CallWebsite2::OpenWebsite(url.toString());
}

void hilfe1::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Form_Resize();
}
