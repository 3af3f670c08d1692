#include "tools/rss_icon.h"

#include "app/ui/controls.h"
#include "app/feed/addresses.h"
#include "app/widgets/sevtext.h"
#include "app/widgets/widgetutil.h"
#include "tools/core/snippets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QToolButton>

rss_icon::rss_icon()
{
    setObjectName(QStringLiteral("rss_icon"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Icon für die Homepage"));
    setFixedSize(500, 420);

    roLabel4 = makeHeading(this, QStringLiteral("RSS lesen - Icon verknüpfen"), 500);
    Label2 = makeLabel(this, QStringLiteral("Label2"),
                       QStringLiteral("Hier können Sie einen von den unten aufgeführten Buttons mit Ihrem RSS- Newsfeed "
                                      "verbinden und diesen Button anschließend auf Ihrer Webseite anzeigen. Klicken Sie "
                                      "mit der Maus auf den gewünschten Button."),
                       QRect(12, 42, 476, 64), true);
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("URL zu Ihrem RSS-Newsfeed"), QRect(12, 110, 476, 20));
    sevText2 = new sevText(this);
    markControl(sevText2, QStringLiteral("sevText2"), QRect(12, 130, 476, 26));
    Label1->setBuddy(sevText2);

    for (int i = 0; i < 3; ++i) {
        auto *picture = new QToolButton(this);
        markControl(picture, QStringLiteral("Image1"), i, QRect(12 + i * 124, 166, 104, 54));
        picture->setIcon(QIcon(QStringLiteral(":/bilder/feedicon%1.png").arg(i + 1)));
        picture->setIconSize(QSize(100, 50));
        picture->setAutoRaise(true);
        picture->setCursor(Qt::PointingHandCursor);
        picture->setAccessibleName(QStringLiteral("Button %1 wählen").arg(i + 1));
        picture->setToolTip(QStringLiteral("Button %1 wählen").arg(i + 1));
        connect(picture, &QToolButton::clicked, this, [this, i] { Image1_Click(i); });
        Image1[i] = picture;
    }

    sevText1 = new sevText(this, true);
    markControl(sevText1, QStringLiteral("sevText1"), QRect(12, 230, 476, 136));
    sevText1->setAccessibleName(QStringLiteral("HTML-Code"));

    Command2 = new QPushButton(QStringLiteral("&Kopieren"), this);
    markControl(Command2, QStringLiteral("Command2"), QRect(268, 378, 106, 30));
    Command2->setToolTip(WidgetUtil::toolTip(QStringLiteral("HTML-Code"), QStringLiteral("Der Code wird in die Zwischenablage kopiert.")));
    Command1 = new QPushButton(QStringLiteral("&Zurück"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(382, 378, 106, 30));
    connect(Command2, &QPushButton::clicked, this, &rss_icon::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &rss_icon::Command1_Click);
    Form_Load();
}

void rss_icon::Form_Load()
{
    sevText2->SetText(QStringLiteral("http://"));
    Command2->setEnabled(false);
    sevText1->SetText(QStringLiteral("Hier steht später der HTML-Quellcode, welchen Sie in Ihre Webseite einfügen können."));
}

void rss_icon::Image1_Click(int index)
{
    sevText1->SetText(QString());
    sevText1->SetText(Snippets::feedButton(sevText2->Text(), ServerAddresses::load().webServer + Snippets::feedButtonPath(index)));
    Command2->setEnabled(true);
}

void rss_icon::Command2_Click()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(sevText1->Text());
}

void rss_icon::Command1_Click()
{
    close();
}
