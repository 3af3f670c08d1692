#include "tools/auslesen.h"

#include "app/ui/busycursor.h"
#include "app/ui/networkwait.h"
#include "app/ui/controls.h"
#include "app/ui/newsgrid.h"
#include "app/core/httpdownload.h"
#include "app/core/programfolder.h"
#include "app/feed/channelproperties.h"
#include "app/feed/feeddecoder.h"
#include "app/ui/seam.h"
#include "app/ui/takeover.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>

namespace {

const QString kDownloadFile = QStringLiteral("\\feed\\herausgeber.dat");

// A text box lays out a long line whole: beyond this many characters it shows the beginning and a note.
constexpr qsizetype kShownCharacters = 65536;

QLabel *boldLabel(QWidget *parent, const QString &name, const QString &text, const QRect &geometry, bool wrap = false)
{
    QLabel *label = makeLabel(parent, name, text, geometry, wrap);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

} // namespace

auslesen::auslesen()
{
    setObjectName(QStringLiteral("auslesen"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing this window is no return that reloads the main window's stored channel values:
    // what was taken over stays there as unsaved edits.
    setProperty(Seam::kSeamDialogProperty, true);
    setWindowTitle(QStringLiteral("RSS-Newsfeed Eigenschaften auslesen"));
    setFixedSize(640, 600);

    roLabel4 = makeHeading(this, QStringLiteral("Auslesen von Daten"), 640);
    Label1 = makeLabel(this, QStringLiteral("Label1"),
                       QStringLiteral("Sie haben hier die Möglichkeit, von einem bereits bestehenden RSS-Newsfeed, die "
                                      "Eigenschaften des Herausgebers abzurufen und in die Eingabemaske einzufügen. Dies "
                                      "kann dann sinnvoll sein, wenn Sie mehrere RSS-Newsfeeds angelegt haben. Laden Sie "
                                      "einfach die Nachrichten in das Programm ein und holen Sie sich die Herausgeberdaten "
                                      "aus einem bestehende RSS-Newsfeed."),
                       QRect(12, 42, 616, 84), true);
    pub_url = new sevText(this);
    markControl(pub_url, QStringLiteral("pub_url"), QRect(12, 132, 616, 26));
    pub_url->SetButtonVisible(true);
    pub_url->setAccessibleName(QStringLiteral("Adresse des Feeds"));
    pub_url->SetButtonToolTip(QStringLiteral("Feed laden"));

    Label2 = makeLabel(this, QStringLiteral("Label2"), QStringLiteral("Titel des Feeds:"), QRect(12, 168, 110, 20));
    herausg[0] = boldLabel(this, QStringLiteral("herausg"), QString(), QRect(126, 168, 502, 20));
    Label3 = makeLabel(this, QStringLiteral("Label3"), QStringLiteral("Beschreibung:"), QRect(12, 192, 110, 20));
    herausg[1] = boldLabel(this, QStringLiteral("herausg"), QString(), QRect(126, 192, 502, 40), true);
    for (int i = 0; i < 2; ++i)
        markControl(herausg[i], QStringLiteral("herausg"), i, herausg[i]->geometry());
    lblStatus = boldLabel(this, QStringLiteral("lblStatus"), QStringLiteral("Bitte warten..."), QRect(12, 236, 300, 20));
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    markControl(cmdCancel, QStringLiteral("cmdCancel"), QRect(318, 232, 110, 26));
    cmdCancel->setToolTip(QStringLiteral("Den Download abbrechen."));
    cmdCancel->hide();

    Text1 = new sevText(this, true);
    markControl(Text1, QStringLiteral("Text1"), QRect(12, 260, 616, 120));
    Text1->setAccessibleName(QStringLiteral("Inhalt des Feeds"));
    // Feeds often come in one long line; wrapping it would lay out the whole text.
    Text1->SetWordWrap(false);
    Grid1 = new Grid(this);
    markControl(Grid1, QStringLiteral("Grid1"), QRect(12, 388, 616, 160));
    Grid1->setAccessibleName(QStringLiteral("Nachrichten des Feeds"));

    Command3 = new QPushButton(QStringLiteral("Command3"), this);
    markControl(Command3, QStringLiteral("Command3"), QRect(12, 558, 130, 30));
    Command1 = new QPushButton(QStringLiteral("&Daten übernehmen"), this);
    markControl(Command1, QStringLiteral("Command1"), QRect(358, 558, 150, 30));
    Command2 = new QPushButton(QStringLiteral("&Zurück"), this);
    markControl(Command2, QStringLiteral("Command2"), QRect(518, 558, 110, 30));

    connect(pub_url, &sevText::ButtonClick, this, &auslesen::pub_url_ButtonClick);
    // Enter in the address box loads the feed, as its button does (not the window's default button).
    connect(pub_url, &sevText::KeyPress, this, [this](int *keyCode) {
        if (*keyCode != 13)
            return;
        *keyCode = 0;
        pub_url->ClickButton();
    });
    connect(Command1, &QPushButton::clicked, this, &auslesen::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &auslesen::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &auslesen::Command3_Click);
    Form_Load();
}

void auslesen::Form_Load()
{
    pub_url->SetText(QStringLiteral("http://"));
    lblStatus->hide();
    Command1->setEnabled(false);
}

bool auslesen::FileDownload(const QString &address, const QString &targetPath, bool)
{
    // Nothing to drop beforehand: the download keeps no cached copy. The window answers meanwhile and shows how much
    // has come.
    const NetworkWait *wait = m_downloadWait;
    const QLocale german(QLocale::German, QLocale::Germany);
    const HttpDownload::Result result = HttpDownload::downloadToFile(address, targetPath, [this, wait, german](qint64 received) {
        if (received > 0)
            lblStatus->setText(QStringLiteral("Bitte warten... %1 Bytes").arg(german.toString(received)));
        return !wait || !wait->cancelled();
    });
    m_downloadError = result ? QString() : result.error().message();
    return result.has_value();
}

void auslesen::pub_url_ButtonClick()
{
    if (m_downloadWait)
        return;
    const QString target = ProgramFolder::file(kDownloadFile);
    lblStatus->setText(QStringLiteral("Bitte warten..."));
    lblStatus->show();
    bool downloaded = false;
    bool cancelled = false;
    {
        NetworkWait wait(this, {pub_url, Text1, Grid1, Command1, Command2, Command3}, {}, cmdCancel);
        m_downloadWait = &wait;
        downloaded = FileDownload(pub_url->Text(), target, true);
        m_downloadWait = nullptr;
        cancelled = wait.cancelled();
        if (wait.closing())
            return;
    }
    lblStatus->hide();
    if (!downloaded && cancelled) {
        // A cancel is no error: the old state stays, the status says so.
        lblStatus->setText(QStringLiteral("Download abgebrochen."));
        lblStatus->show();
        return;
    }
    if (!downloaded) {
        QString message = QStringLiteral("Fehler beim Download: Entweder existiert die URL nicht, oder Sie haben einen "
                                         "ungültigen Dateinamen angegeben!");
        if (!m_downloadError.isEmpty())
            message += QStringLiteral("\r\r") + m_downloadError;
        Seam::message(message, Seam::Buttons::Ok, Seam::Icon::Critical);
        return;
    }
    QFile file(target);
    if (!file.open(QIODevice::ReadOnly)) {
        Seam::message(file.exists() ? QStringLiteral("Fehler: 75Fehler beim Zugriff auf Pfad/Datei")
                                    : QStringLiteral("Fehler: 53Datei nicht gefunden"));
        return;
    }
    showFeedText(FeedDecoder::decode(file.readAll()));
    ParseChannelHeader();
}

void auslesen::showFeedText(const QString &text)
{
    m_feedText = text;
    // Line ends as the box keeps them, so that a reading of the whole text finds what the box would give.
    m_feedText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_feedText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (m_feedText.size() <= kShownCharacters) {
        Text1->SetText(m_feedText);
    } else {
        qsizetype shown = kShownCharacters;
        if (m_feedText.at(shown - 1).isHighSurrogate())
            --shown;
        const QLocale german(QLocale::German, QLocale::Germany);
        Text1->SetText(m_feedText.left(shown)
                       + QStringLiteral("\n\n[Gekürzt: Angezeigt werden die ersten %1 von %2 Zeichen. Die Eigenschaften "
                                        "und die Liste der Nachrichten werden aus dem ganzen Feed gelesen, solange Sie "
                                        "diesen Text nicht ändern.]")
                             .arg(german.toString(shown), german.toString(m_feedText.size())));
    }
    m_shownText = Text1->Text();
}

QString auslesen::feedText() const
{
    const QString shown = Text1->Text();
    return shown == m_shownText ? m_feedText : shown;
}

void auslesen::ParseChannelHeader()
{
    Command1->setEnabled(true);
    const FeedImport::ChannelReading reading = FeedImport::readChannel(feedText());
    for (int field = 0; field < FeedImport::ChannelFieldCount; ++field) {
        if (reading.values[field])
            m_values[field] = *reading.values[field];
    }
    herausg[0]->setText(m_values[FeedImport::Title]);
    herausg[1]->setText(m_values[FeedImport::Description]);
    // A long title or description is cut at the label's edge; its tooltip shows it whole.
    for (QLabel *label : herausg)
        label->setToolTip(label->text());
}

void auslesen::Command1_Click()
{
    // A download file deleted by hand meanwhile is no obstacle.
    QFile::remove(ProgramFolder::file(kDownloadFile));
    ChannelProperties channel;
    channel.usrTitel = herausg[0]->text();
    channel.usrBeschreibung = herausg[1]->text();
    channel.usrLink = m_values[FeedImport::Link];
    channel.usrEmail = m_values[FeedImport::ManagingEditor];
    channel.usrCopyright = m_values[FeedImport::Copyright];
    channel.usrSprache = m_values[FeedImport::Language];
    channel.usrErscheinung = m_values[FeedImport::PubDate];
    channel.usrlast = m_values[FeedImport::LastBuildDate];
    channel.usrLogoURL = m_values[FeedImport::LogoUrl];
    MainWindow::channel().takeOverChannel(channel);
    close();
}

void auslesen::Command2_Click()
{
    close();
}

void auslesen::SetUpImportGrid()
{
    BusyCursor busy;
    Grid1->LockUpdate(true);
    // Set up once; a later listing replaces the rows.
    NewsGrid::setUpColumns(*Grid1, QLatin1StringView("rssaus_"));
    Grid1->Clear();
    NewsGrid::showRows(*Grid1, {});
    QDir().mkpath(ProgramFolder::file(QStringLiteral("\\report")));
}

void auslesen::Command3_Click()
{
    SetUpImportGrid();
    const QList<NewsItem> items = FeedImport::readItems(feedText());
    QList<QByteArray> rows;
    rows.reserve(items.size());
    for (const NewsItem &item : items)
        rows.append(item.utf8Row());
    Grid1->LockUpdate(true);
    Grid1->AddUtf8Rows(std::move(rows));
    Grid1->LockUpdate(false);
    Grid1->Refresh();
}
