#include "tools/validierung.h"

#include "app/callwebsite2.h"
#include "app/ui/controls.h"
#include "app/core/programfolder.h"
#include "app/feed/addresses.h"
#include "app/widgets/sevtext.h"
#include "tools/core/snippets.h"

#include <QMovie>
#include <QPushButton>

validierung::validierung()
{
    setObjectName(QStringLiteral("validierung"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Feed Validierung"));
    setFixedSize(500, 260);

    roLabel4 = makeHeading(this, QStringLiteral("Feed Validierung"), 500);
    AniGif1 = new QLabel(this);
    markControl(AniGif1, QStringLiteral("AniGif1"), QRect(12, 46, 40, 40));
    AniGif1->setAlignment(Qt::AlignCenter);
    Label1 = makeLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("Lassen Sie hier Ihren Newsfeed auf Plausibilität prüfen. Geben Sie in das unten "
                                      "aufgeführte Eingabefeld die URL zu Ihrem Newsfeed ein und klicken Sie anschließend "
                                      "auf \"Validieren\". Ihr Browser wird dann aufgerufen."),
                       QRect(62, 42, 426, 84), true);
    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("URL zum Newsfeed"), QRect(12, 136, 476, 20));
    sevText1 = new sevText(this);
    markControl(sevText1, QStringLiteral("sevText1"), QRect(12, 156, 476, 26));
    Label2->setBuddy(sevText1);

    Command1 = new QPushButton(QStringLiteral("&Validieren"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(268, 218, 106, 30));
    Command2 = new QPushButton(QStringLiteral("&Zurück"), this);
    markControl(Command2, QStringLiteral("Command2"), QRect(382, 218, 106, 30));
    connect(Command1, &QPushButton::clicked, this, &validierung::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &validierung::Command2_Click);
    Form_Load();
}

void validierung::Form_Load()
{
    sevText1->SetText(QStringLiteral("http://"));
    // A missing or broken picture leaves the area empty; the window opens all the same.
    m_animation = new QMovie(ProgramFolder::file(QStringLiteral("\\grafiken\\ampel.gif")), QByteArray(), this);
    if (m_animation->isValid()) {
        AniGif1->setMovie(m_animation);
        m_animation->start();
    }
    sevText1->SetPhraseListName(QStringLiteral("Validierungs-URL"));
    sevText1->SetPhraseListFile(ProgramFolder::file(QStringLiteral("\\daten\\validierung_url.dat")));
}

void validierung::Command1_Click()
{
    const QString address = sevText1->Text();
    const ServerAddresses validators = ServerAddresses::load();
    CallWebsite2::OpenWebsite(Snippets::firstValidatorAddress(validators.firstValidator, address));
    CallWebsite2::OpenWebsite(Snippets::secondValidatorAddress(validators.secondValidator, address));
    // The box offers every address validated before.
    sevText1->AddPhrase(address);
}

void validierung::Command2_Click()
{
    close();
}
