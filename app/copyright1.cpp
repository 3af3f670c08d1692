#include "app/copyright1.h"


#include "app/callwebsite2.h"
#include "app/ui/controls.h"
#include "app/ui/uienvironment.h"
#include "app/widgets/sevtabstrip.h"
#include "app/core/programfolder.h"
#include "app/core/installationinfo.h"
#include "app/feed/addresses.h"
#include "app/feed/feedwriter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {
const QString kMakerMail = QStringLiteral("mailto:info@kuriando.de");

QLabel *bigLabel(QWidget *page, const QString &name, const QString &text, const QRect &geometry, int pointSize)
{
    QLabel *label = makeLabel(page, name, text, geometry);
    QFont font = label->font();
    font.setPointSize(pointSize);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLineEdit *infoBox(QWidget *page, const QString &name, const QString &caption, int top)
{
    QLabel *label = makeLabel(page, name + QStringLiteral("_Caption"), caption, QRect(16, top + 3, 100, 20));
    auto *box = new QLineEdit(page);
    markControl(box, name, QRect(120, top, 330, 24));
    label->setBuddy(box);
    box->setReadOnly(true);
    return box;
}
} // namespace

copyright1::copyright1()
{
    setObjectName(QStringLiteral("copyright1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Copyright"));
    setFixedSize(500, 380);

    sevTabStrip1 = new sevTabStrip(this);
    markControl(sevTabStrip1, QStringLiteral("sevTabStrip1"), QRect(8, 8, 484, 320));

    QWidget *program = sevTabStrip1->AddPage(QStringLiteral("&Programm"));
    Label1 = bigLabel(program, QStringLiteral("Label1"), QStringLiteral("Kuriando"), QRect(16, 10, 300, 44), 26);
    Label3 = bigLabel(program, QStringLiteral("Label3"), QStringLiteral("RSS 2.0"), QRect(18, 54, 300, 26), 14);
    Label4 = bigLabel(program, QStringLiteral("Label4"), QStringLiteral("Feed-Editor"), QRect(18, 80, 300, 26), 14);
    Label2 = makeLabel(program, QStringLiteral("Label2"), QStringLiteral("Version 1.0.0"), QRect(18, 120, 300, 20));
    Label5 = makeLabel(program, QStringLiteral("Label5"), QStringLiteral("Stand 05.11.2012"), QRect(18, 142, 300, 20));
    Label6 = makeLabel(program, QStringLiteral("Label6"), QStringLiteral("Alle Rechte vorbehalten."), QRect(18, 164, 300, 20));
    Label7 = makeLabel(program, QStringLiteral("Label7"),
                       QStringLiteral("© Kuriando. Dieses Programm darf frei verwendet werden; Veränderung und Weitergabe "
                                      "nur mit dem Hinweis auf den Hersteller."),
                       QRect(18, 200, 440, 60), true);
    Image1 = new QLabel(program);
    markControl(Image1, QStringLiteral("Image1"), QRect(390, 16, 64, 64));
    Image1->setPixmap(UiEnvironment::programIcon().pixmap(64, 64));

    QWidget *maker = sevTabStrip1->AddPage(QStringLiteral("&Hersteller"));
    Label8 = makeLabel(maker, QStringLiteral("Label8"),
                       QStringLiteral("Kuriando\nRSS-Feed-Editor für Ihre Homepage\n\nInternet: ") + Addresses::ProgramHomePage
                           + QStringLiteral("\neMail: info@kuriando.de"),
                       QRect(16, 16, 440, 110), true);
    Command2 = new QPushButton(QStringLiteral("Internetseite"), maker);
    markControl(Command2, QStringLiteral("Command2"), QRect(16, 150, 140, 30));
    Command2->setToolTip(QStringLiteral("Zur Internetseite"));
    Command3 = new QPushButton(QStringLiteral("eMail schreiben"), maker);
    markControl(Command3, QStringLiteral("Command3"), QRect(170, 150, 140, 30));
    Command3->setToolTip(QStringLiteral("eMail schreiben"));
    connect(Command2, &QPushButton::clicked, this, [] { CallWebsite2::OpenWebsite(Addresses::ProgramHomePage); });
    connect(Command3, &QPushButton::clicked, this, [] { CallWebsite2::OpenWebsite(kMakerMail); });

    QWidget *infos = sevTabStrip1->AddPage(QStringLiteral("&Infos"));
    Label9 = bigLabel(infos, QStringLiteral("Label9"), QStringLiteral("Information zur Installation:"), QRect(16, 12, 440, 24),
                      font().pointSize() + 1);
    Label_Inst = infoBox(infos, QStringLiteral("Label_Inst"), QStringLiteral("Installation:"), 50);
    Label_Programm = infoBox(infos, QStringLiteral("Label_Programm"), QStringLiteral("Programm:"), 84);
    Label_Benutzer = infoBox(infos, QStringLiteral("Label_Benutzer"), QStringLiteral("Benutzer:"), 118);
    Label_Firma = infoBox(infos, QStringLiteral("Label_Firma"), QStringLiteral("Firma:"), 152);
    Label_Verzeichnis = infoBox(infos, QStringLiteral("Label_Verzeichnis"), QStringLiteral("Verzeichnis:"), 186);

    Command1 = new QPushButton(QStringLiteral("&Okay"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(386, 338, 106, 30));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &copyright1::Command1_Click);

    sevTabStrip1->SetSelectedItem(1);
    Form_Load();
}

void copyright1::Form_Load()
{
    const ProgramVersion version = ProgramVersion::current();
    Label2->setText(QStringLiteral("Version %1.%2.%3")
                        .arg(version.versionMajor)
                        .arg(version.versionMinor)
                        .arg(version.versionRevision));
    const InstallationInfo installation = InstallationInfo::load();
    Label_Firma->setText(installation.company);
    Label_Benutzer->setText(installation.user);
    Label_Verzeichnis->setText(ProgramFolder::path());
    Label_Verzeichnis->setToolTip(ProgramFolder::path());
    Label_Programm->setText(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    Label_Inst->setText(installation.date);
}

void copyright1::Command1_Click()
{
    close();
}
