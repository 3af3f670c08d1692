#include "tools/rss_verkn.h"

#include "app/ui/controls.h"
#include "app/widgets/sevtext.h"
#include "tools/core/snippets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>

rss_verkn::rss_verkn()
{
    setObjectName(QStringLiteral("rss_verkn"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("RSS-Feed Verknüpfung mit der Homepage"));
    setFixedSize(500, 420);

    roLabel4 = makeHeading(this, QStringLiteral("RSS-Feed verknüpfen"), 500);
    Label2 = makeLabel(this, QStringLiteral("Label2"),
                       QStringLiteral("Füllen Sie bitte alle Felder aus. Den erstellten HTML-Code fügen Sie dann in Ihr "
                                      "HTML-Dokument (z. B. index.html) zwischen den Tags <head> und </head> ein."),
                       QRect(12, 42, 476, 48), true);
    Label1 = makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Titel von Ihrem RSS-Newsfeed"), QRect(12, 96, 476, 20));
    sevText1 = new sevText(this);
    markControl(sevText1, QStringLiteral("sevText1"), QRect(12, 116, 476, 26));
    Label1->setBuddy(sevText1);
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("URL zu Ihrem RSS-Newsfeed"), QRect(12, 150, 476, 20));
    sevText2 = new sevText(this);
    markControl(sevText2, QStringLiteral("sevText2"), QRect(12, 170, 476, 26));
    Label3->setBuddy(sevText2);
    Label4 = makeLabel(this, QStringLiteral("Label4"), QStringLiteral("HTML-Code (bitte kopieren)"), QRect(12, 204, 476, 20));
    sevText3 = new sevText(this, true);
    markControl(sevText3, QStringLiteral("sevText3"), QRect(12, 224, 476, 142));
    Label4->setBuddy(sevText3);

    Command2 = new QPushButton(QStringLiteral("&Erstellen"), this);
    markControl(Command2, QStringLiteral("Command2"), QRect(268, 378, 106, 30));
    Command2->setToolTip(QStringLiteral("HTML-Code wird erstellt und kopiert!"));
    Command1 = new QPushButton(QStringLiteral("&Zurück"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(382, 378, 106, 30));
    connect(sevText2, &sevText::KeyPress, this, &rss_verkn::sevText2_KeyPress);
    connect(Command2, &QPushButton::clicked, this, &rss_verkn::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &rss_verkn::Command1_Click);
    Form_Load();
}

void rss_verkn::Form_Load()
{
    sevText2->SetText(QStringLiteral("http://"));
    Command2->setEnabled(false);
    sevText3->SetText(QStringLiteral("Hier steht später der generierte HTML-Code."));
}

void rss_verkn::sevText2_KeyPress(int *)
{
    Command2->setEnabled(true);
}

void rss_verkn::Command2_Click()
{
    sevText3->SetText(QString());
    sevText3->SetText(Snippets::feedLink(sevText1->Text(), sevText2->Text()));
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(sevText3->Text());
}

void rss_verkn::Command1_Click()
{
    close();
}
