#include "app/form1.h"

#include "app/anzeigen.h"
#include "app/ui/busycursor.h"
#include "app/html0.h"
#include "app/rss1.h"
#include "app/ui/seam.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/core/programfolder.h"
#include "app/core/textfile.h"
#include "app/feed/feedcopy.h"
#include "app/feed/feeddecoder.h"
#include "app/feed/feedwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <optional>
#include <span>

namespace {
const QString kFeedFile = QStringLiteral("\\feed\\feed.xml");
const QString kPageFile = QStringLiteral("\\feed\\feed.html");
const QString kCrLf = QStringLiteral("\r\n");

ChannelProperties channelFrom(const Form1 &f)
{
    ChannelProperties c;
    c.usrTitel = f.usrTitel->Text();
    c.usrBeschreibung = f.usrBeschreibung->Text();
    c.usrLink = f.usrLink->Text();
    c.usrEmail = f.usrEmail->Text();
    c.usrName = f.usrName->Text();
    c.usrCopyright = f.usrCopyright->Text();
    c.usrSprache = f.usrSprache->Text();
    c.usrErscheinung = f.usrErscheinung->Text();
    c.usrlast = f.usrlast->Text();
    c.usrLogoURL = f.usrLogoURL->Text();
    c.usrLogoLink = f.usrLogoLink->Text();
    c.usrLogoTitel = f.usrLogoTitel->Text();
    c.usrGUID = f.usrGUID->Text();
    c.rssISO = f.rssISO->Text();
    return c;
}

QList<NewsItem> itemsFrom(const Grid &grid)
{
    QList<NewsItem> items;
    const int rows = grid.RowCount();
    items.reserve(rows);
    for (int row = 1; row <= rows; ++row)
        items.append(NewsItem::fromUtf8Row(grid.RowUtf8(row)));
    return items;
}

QString reasonFor(Error::Cause cause)
{
    switch (cause) {
    case Error::Cause::DriveNotReady: return QStringLiteral(" Das Laufwerk ist nicht bereit!");
    case Error::Cause::DeviceError: return QStringLiteral(" Interner Laufwerksfehler!");
    case Error::Cause::DiskFull: return QStringLiteral(" Es ist kein freier Speicherplatz auf dem Ziellaufwerk verfügbar!");
    case Error::Cause::PathNotFound: return QStringLiteral(" Das Zielverzeichnis existiert nicht!");
    case Error::Cause::SameFile: return QStringLiteral("Quell- und Zielverzeichnis sind identisch! Die Funktion wird abgebrochen!");
    case Error::Cause::TargetExists: return QStringLiteral("Die Zieldatei existiert bereits!");
    default: return QString();
    }
}

QString notSavedText(const QString &target)
{
    return QStringLiteral("Die Datei ") + target + QStringLiteral(" konnte nicht erfolgreich gespeichert werden! ");
}

Seam::Button failureBox(const QString &target, const Error &error)
{
    return Seam::message(notSavedText(target) + reasonFor(error.cause()), Seam::Buttons::AbortRetryIgnore, Seam::Icon::Question,
                         QStringLiteral("Fehler"));
}

/** A writer that could not build its bytes (an unknown character set): its own reason, nothing written. */
void reportNotBuilt(const QString &target, const Error &reason)
{
    Seam::message(notSavedText(target) + reason.message(), Seam::Buttons::Ok, Seam::Icon::Critical, QStringLiteral("Fehler"));
}

/** Writes the file whole; a failure offers Retry. False when the file was not written. */
bool writeOrAsk(const QString &target, const QByteArray &bytes)
{
    for (;;) {
        TextFile::WriteResult result;
        {
            BusyCursor busy;
            result = TextFile::writeBytes(target, bytes);
        }
        if (result)
            return true;
        if (failureBox(target, result.error()) != Seam::Button::Retry)
            return false;
    }
}

struct NoticeText {
    QString title;
    QString note;
};

std::optional<NoticeText> rssNotice(const QString &mode)
{
    if (mode == QLatin1String("leer"))
        return NoticeText{QStringLiteral("RSS-Feed erzeugen..."),
                          QStringLiteral("Bitte bedenken Sie, dass der RSS-Feed nur lokal in das Feed-Verzeichnis gespeichert "
                                         "wurde. Mit dem Direkt-FTP können Sie den RSS-Feed auf Ihren Webserver laden.")};
    if (mode == QLatin1String("anzeigen"))
        return NoticeText{QStringLiteral("RSS-Feed erzeugen und anzeigen"),
                          QStringLiteral("Sobald Sie auf den Button \"Okay\" klicken, wird der von Ihnen erzeugte "
                                         "RSS-Newsfeed, im XML-Code, in einem separaten Fenster angezeigt.")
                              + kCrLf + kCrLf + QStringLiteral("Änderungen am Code sind nicht möglich!")};
    if (mode == QLatin1String("speichern"))
        return NoticeText{QStringLiteral("RSS-Feed erzeugen und separat speichern"),
                          QStringLiteral("Sobald Sie auf den Button \"Okay\" klicken, wird der \"Datei speichern\"-Dialog "
                                         "geöffnet. Dort geben Sie dann bitte den Namen der Datei und den Pfad an, wo die "
                                         "Datei gespeichert werden soll.")};
    if (mode == QLatin1String("veroeffentlichen"))
        return NoticeText{QStringLiteral("RSS-Feed erzeugen und direkt per FTP veröffentlichen"),
                          QStringLiteral("Sobald Sie nun auf den Button \"Okay\" klicken, wird der von Ihnen erzeugte "
                                         "RSS-Newsfeed auf den Webserver übertragen.")
                              + kCrLf + kCrLf
                              + QStringLiteral("Die Verbindungsdaten werden aus dem \"Direkt-FTP\" bezogen.")};
    return std::nullopt;
}

std::optional<NoticeText> htmlNotice(const QString &mode)
{
    if (mode == QLatin1String("leer"))
        return NoticeText{QStringLiteral("HTML-Datei erzeugen..."),
                          QStringLiteral("Bitte bedenken Sie, dass die HTML-Datei nur lokal in das Feed-Verzeichnis "
                                         "gespeichert wurde. Mit dem Direkt-FTP können Sie die HTML-Datei auf Ihren "
                                         "Webserver laden.")};
    if (mode == QLatin1String("anzeigen"))
        return NoticeText{QStringLiteral("HTML-Datei erzeugen und anzeigen"),
                          QStringLiteral("Sobald Sie auf den Button \"Okay\" klicken, wird die von Ihnen erzeugte "
                                         "HTML-Datei, in einem separaten Fenster angezeigt.")
                              + kCrLf + kCrLf + QStringLiteral("Änderungen am Code sind nicht möglich!")};
    if (mode == QLatin1String("speichern"))
        return NoticeText{QStringLiteral("HTML-Datei erzeugen und separat speichern"),
                          QStringLiteral("Sobald Sie auf den Button \"Okay\" klicken, wird der \"Datei speichern\"-Dialog "
                                         "geöffnet. Dort geben Sie dann bitte den Namen der Datei und den Pfad an, wo die "
                                         "Datei gespeichert werden soll.")};
    if (mode == QLatin1String("veroeffentlichen"))
        return NoticeText{QStringLiteral("HTML-Datei erzeugen und direkt per FTP veröffentlichen"),
                          QStringLiteral("Sobald Sie nun auf den Button \"Okay\" klicken, wird die von Ihnen erzeugte "
                                         "HTML-Datei auf den Webserver übertragen.")
                              + kCrLf + kCrLf
                              + QStringLiteral("Die Verbindungsdaten werden aus dem \"Direkt-FTP\" bezogen.")};
    return std::nullopt;
}

void showNotice(NoticeWindow *notice, const NoticeText &text, const QString &heading, const QString &feedTitle)
{
    notice->Label1->setText(text.title);
    notice->Label2->setText(heading);
    notice->Label3->setText(QStringLiteral("<") + feedTitle + QStringLiteral(">"));
    notice->Label4->setText(text.note);
    notice->exec();
}

QString missingDateText(const QString &what)
{
    return QStringLiteral("Bevor Ihr ") + what + QStringLiteral(" erstellt wird, müssen Sie noch\r"
                                                                "das Datum der letzten Änderung eingeben.\r\r"
                                                                "Bitte klicken Sie auf den 1. Reiter mit der Aufschrift\r"
                                                                "<Eigenschaften> und nehmen Sie die fehlende \r"
                                                                "Einstellung vor.");
}

void showViewer(const QString &relative, bool page)
{
    anzeigen *viewer = anzeigen::instance();
    viewer->setWindowTitle(page ? QStringLiteral("RSS-Newsfeed im HTML-Code") : QStringLiteral("RSS-Newsfeed im XML-Code"));
    viewer->Command2->setVisible(page);
    if (page) {
        viewer->sevText1->LoadFile(ProgramFolder::file(relative));
    } else {
        // The feed is shown in the character set its declaration names, not in the program's own.
        QFile file(ProgramFolder::file(relative));
        if (file.open(QIODevice::ReadOnly))
            viewer->sevText1->SetText(FeedDecoder::decode(file.readAll()));
    }
    viewer->exec();
}
} // namespace

void Form1::wireWriters()
{
    connect(Coolbar2, &Coolbar::ButtonMenuClick, this, &Form1::Coolbar2_ButtonMenuClick);
}

void Form1::GenerateRssFeed()
{
    m_lastWriteOk = false;
    if (usrlast->Text().isEmpty()) {
        Seam::message(missingDateText(QStringLiteral("RSS-Feed")), Seam::Buttons::OkHelp, Seam::Icon::Warning,
                      QStringLiteral("Letzte Änderung"));
        sevTabStrip1->SetSelectedItem(1);
        return;
    }
    const QString target = ProgramFolder::file(kFeedFile);
    const Expected<QByteArray> feed = [this] {
        BusyCursor busy;
        return FeedWriter::writeRss(channelFrom(*this), itemsFrom(*Grid1));
    }();
    if (!feed) {
        reportNotBuilt(target, feed.error());
        return;
    }
    if (!writeOrAsk(target, *feed))
        return;
    m_lastWriteOk = true;
    if (const std::optional<NoticeText> text = rssNotice(RssMode))
        showNotice(rss1::instance(), *text, QStringLiteral("Soeben wurde folgender RSS-Newsfeed erzeugt:"), usrTitel->Text());
}

void Form1::SaveFeedAs()
{
    Dialog1.save = true;
    Dialog1.title = QStringLiteral("RSS-Newsfeed speichern unter...");
    Dialog1.filter = QStringLiteral("XML-Newsfeed (*.xml)|*.xml");
    Dialog1.initDir = ProgramFolder::path();
    // A name typed without ".xml" is used as typed, whatever an earlier command left here.
    Dialog1.defaultExt.clear();
    const std::optional<QString> chosen = Seam::ui().file(Dialog1);
    if (!chosen || QFileInfo(*chosen).fileName().isEmpty())
        return;
    const QString source = ProgramFolder::file(kFeedFile);
    const QString &target = *chosen;

    const std::span<const FeedCopy::Step> steps(FeedCopy::kSteps);
    for (auto step = steps.begin(); step != steps.end();) {
        Result done;
        {
            std::optional<BusyCursor> busy;
            if (*step == FeedCopy::Step::Copy)
                busy.emplace();
            done = FeedCopy::run(*step, source, target);
        }
        if (done) {
            ++step;
            continue;
        }
        const Seam::Button answer = failureBox(target, done.error());
        if (answer == Seam::Button::Abort)
            return;
        if (answer == Seam::Button::Ignore)
            ++step;
    }
}

// GenerateRssFeed's steps with the page's writer, texts and notice window.
void Form1::GenerateHtmlPage()
{
    m_lastWriteOk = false;
    if (usrlast->Text().isEmpty()) {
        Seam::message(missingDateText(QStringLiteral("RSS-Feed als HTML-Datei")), Seam::Buttons::OkHelp, Seam::Icon::Warning,
                      QStringLiteral("Letzte Änderung"));
        sevTabStrip1->SetSelectedItem(1);
        return;
    }
    const QString target = ProgramFolder::file(kPageFile);
    const Expected<QByteArray> page = [this] {
        BusyCursor busy;
        return FeedWriter::writeHtml(channelFrom(*this), itemsFrom(*Grid1));
    }();
    if (!page) {
        reportNotBuilt(target, page.error());
        return;
    }
    if (!writeOrAsk(target, *page))
        return;
    m_lastWriteOk = true;
    if (const std::optional<NoticeText> text = htmlNotice(HtmlMode))
        showNotice(html0::instance(), *text, QStringLiteral("Soeben wurde folgender RSS-Newsfeed als HTML-Datei erzeugt:"),
                   usrTitel->Text());
}

void Form1::SaveHtmlPageAs()
{
    Dialog1.save = true;
    Dialog1.title = QStringLiteral("HTML-Datei speichern unter...");
    Dialog1.defaultExt = QStringLiteral(".html");
    Dialog1.initDir = ProgramFolder::path();
    Dialog1.filterIndex = 1;
    Dialog1.filter = QStringLiteral("HTML-Datei (*.html)|*.html");
    const std::optional<QString> chosen = Seam::ui().file(Dialog1);
    if (!chosen || chosen->isEmpty())
        return;
    const Expected<QByteArray> page = [this] {
        BusyCursor busy;
        return FeedWriter::writeHtml(channelFrom(*this), itemsFrom(*Grid1));
    }();
    if (!page) {
        reportNotBuilt(*chosen, page.error());
        return;
    }
    writeOrAsk(*chosen, *page);
}

void Form1::Coolbar2_ButtonMenuClick(int, const QString &, const QString &itemKey)
{
    // A writer that wrote nothing (and said why) ends the command: no stale file is shown, saved or uploaded.
    if (itemKey == QLatin1String("rssanzeigen")) {
        RssMode = QStringLiteral("anzeigen");
        StampLastChange();
        GenerateRssFeed();
        if (m_lastWriteOk)
            showViewer(kFeedFile, false);
    } else if (itemKey == QLatin1String("rssspeichern")) {
        RssMode = QStringLiteral("speichern");
        StampLastChange();
        GenerateRssFeed();
        if (m_lastWriteOk)
            SaveFeedAs();
    } else if (itemKey == QLatin1String("rssveroeffentlichen")) {
        RssMode = QStringLiteral("veroeffentlichen");
        StampLastChange();
        GenerateRssFeed();
        if (m_lastWriteOk)
            Command4_Click();
    } else if (itemKey == QLatin1String("htmlanzeigen")) {
        HtmlMode = QStringLiteral("anzeigen");
        StampLastChange();
        GenerateHtmlPage();
        if (m_lastWriteOk)
            showViewer(kPageFile, true);
    } else if (itemKey == QLatin1String("htmlspeichern")) {
        HtmlMode = QStringLiteral("speichern");
        StampLastChange();
        GenerateHtmlPage();
        if (m_lastWriteOk)
            SaveHtmlPageAs();
    } else if (itemKey == QLatin1String("htmlveroeffentlichen")) {
        HtmlMode = QStringLiteral("veroeffentlichen");
        StampLastChange();
        GenerateHtmlPage();
        if (m_lastWriteOk)
            UploadHtmlPage();
    }
}
