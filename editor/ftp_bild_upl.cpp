#include "editor/ftp_bild_upl.h"

#include "app/ui/controls.h"
#include "app/ui/seam.h"
#include "app/widgets/rolabel.h"
#include "app/widgets/sevtext.h"
#include "app/ftplib/ftpaccounts.h"

#include <QFrame>
#include <QPushButton>

namespace {
constexpr int kWidth = 460;
constexpr int kCaptionX = 16;
constexpr int kCaptionW = 130;
constexpr int kBoxX = 150;
constexpr int kBoxW = 294;
} // namespace

ftp_bild_upl::ftp_bild_upl()
{
    setObjectName(QStringLiteral("ftp_bild_upl"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("FTP-Daten für Bildupload festlegen"));

    roLabel4 = makeHeading(this, QStringLiteral("Bildupload via FTP"), kWidth);
    Label1 = makeLabel(this,
                       QStringLiteral("Label1"),
                       QStringLiteral("Hier haben Sie die Möglichkeit, alle Bilder, welche Sie lokal von Ihrer Festplatte in Ihre "
                                      "HTML- Beschreibung einfügen, auf Ihren Webserver zu laden. Dabei wird der Pfad direkt in "
                                      "der Beschreibung korrekt dargestellt und Sie brauchen nicht erst die Grafiken per Hand auf "
                                      "Ihren Server laden."),
                       QRect(kCaptionX, 44, kWidth - 2 * kCaptionX, 84), true);
    Line3D1 = new QFrame(this);
    Line3D1->setFrameShape(QFrame::HLine);
    Line3D1->setFrameShadow(QFrame::Sunken);
    markControl(Line3D1, QStringLiteral("Line3D1"), QRect(kCaptionX, 134, kWidth - 2 * kCaptionX, 4));

    int y = 148;
    auto box = [&](const char *name, const QString &caption) {
        QLabel *label = makeLabel(this, QStringLiteral("lbl_") + QString::fromLatin1(name), caption,
                                  QRect(kCaptionX, y + 3, kCaptionW, 20));
        auto *b = new sevText(this);
        label->setBuddy(b);
        markControl(b, QString::fromLatin1(name), QRect(kBoxX, y, kBoxW, 26));
        y += 34;
        return b;
    };
    txtServer = box("txtServer", QStringLiteral("Host/Server:"));
    txtUser = box("txtUser", QStringLiteral("User:"));
    txtPasswort = box("txtPasswort", QStringLiteral("Passwort:"));
    txtPasswort->SetPasswordMode(true);
    txtPassive = box("txtPassive", QStringLiteral("Passive-Mode:"));
    txtPassive->SetDropDownList(true);
    txtPassive->SetListButtonToolTip(QStringLiteral("Passive-Mode auswählen"));
    txtTransfer = box("txtTransfer", QStringLiteral("Transfer:"));
    txtTransfer->SetDropDownList(true);
    txtTransfer->SetListButtonToolTip(QStringLiteral("Transfer auswählen"));
    txtServerPfad = box("txtServerPfad", QStringLiteral("Pfad auf Server:"));
    txtServerPfad->SetButtonVisible(true);
    txtServerPfad->SetButtonCaption(QStringLiteral("?"));
    txtServerPfad->SetButtonToolTip(QStringLiteral("Hilfe zum Pfad auf dem Server"));
    txtHTTPPfad = box("txtHTTPPfad", QStringLiteral("HTTP-Pfad"));
    txtHTTPPfad->SetButtonVisible(true);
    txtHTTPPfad->SetButtonCaption(QStringLiteral("?"));
    txtHTTPPfad->SetButtonToolTip(QStringLiteral("Hilfe zum HTTP-Pfad"));

    Command1 = new QPushButton(QStringLiteral("&Speichern"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(kWidth - 16 - 230, y + 8, 110, 30));
    Command2 = new QPushButton(QStringLiteral("&Abbrechen"), this);
    markControl(Command2, QStringLiteral("Command2"), QRect(kWidth - 16 - 110, y + 8, 110, 30));
    Command2->setAutoDefault(false);
    setFixedSize(kWidth, y + 8 + 30 + 14);

    connect(Command1, &QPushButton::clicked, this, &ftp_bild_upl::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &ftp_bild_upl::Command2_Click);
    connect(txtServerPfad, &sevText::ButtonClick, this, &ftp_bild_upl::txtServerPfad_ButtonClick);
    connect(txtHTTPPfad, &sevText::ButtonClick, this, &ftp_bild_upl::txtHTTPPfad_ButtonClick);
    Form_Load();
}

void ftp_bild_upl::Form_Load()
{
    txtPassive->AddListItem(QStringLiteral("True"));
    txtPassive->AddListItem(QStringLiteral("False"));
    txtPassive->SetListIndex(0);
    txtTransfer->AddListItem(QStringLiteral("nb_Binary"));
    txtTransfer->AddListItem(QStringLiteral("nb_ASCII"));
    txtTransfer->SetListIndex(0);
    const ImageFtpSettings stored = ImageFtpSettings::load();
    txtServer->SetText(stored.server);
    txtUser->SetText(stored.user);
    txtPasswort->SetText(stored.password);
    // Never chosen: the lists show the value in effect (passive mode, binary transfer), their first entries.
    if (!stored.mode.isEmpty())
        txtPassive->SetText(stored.mode);
    if (!stored.transfer.isEmpty())
        txtTransfer->SetText(stored.transfer);
    txtServerPfad->SetText(stored.serverPath);
    txtHTTPPfad->SetText(stored.httpPath);
}

void ftp_bild_upl::Command1_Click()
{
    ImageFtpSettings{txtServer->Text(), txtUser->Text(), txtPasswort->Text(), txtPassive->Text(), txtTransfer->Text(),
                     txtServerPfad->Text(), txtHTTPPfad->Text()}
        .save();
    Seam::message(QStringLiteral("Die Einstellungen wurden gespeichert."), Seam::Buttons::Ok, Seam::Icon::Information,
                  QStringLiteral("Einstellungen"));
}

void ftp_bild_upl::Command2_Click()
{
    close();
}

void ftp_bild_upl::txtServerPfad_ButtonClick()
{
    Seam::message(QStringLiteral("Geben Sie hier den Pfad auf Ihrem Server zum Verzeichnis\ran, in welches Ihre Bilder geladen "
                                 "werden sollen.\r\rZ. B.:\r\rhtml/bilder/"),
                  Seam::Buttons::Ok, Seam::Icon::Information, QStringLiteral("Hilfe"));
}

void ftp_bild_upl::txtHTTPPfad_ButtonClick()
{
    Seam::message(QStringLiteral("Geben Sie hier den Pfad bzw. die URL zum Verzeichnis\rmit den abgelegten Bildern an.\r\rZ. "
                                 "B.:\r\rhttp://www.ihre-homepage.de/bilder/"),
                  Seam::Buttons::Ok, Seam::Icon::Information, QStringLiteral("Hilfe"));
}
