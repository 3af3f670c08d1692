#include "modalwindows.h"
#include "windowtest.h"
#include "testenv.h"

#include "app/anzeigen.h"
#include "app/form1.h"
#include "app/html0.h"
#include "app/rss1.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/core/settingsstore.h"
#include "app/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QXmlStreamReader>

namespace {
const QString kTitle = QString::fromUtf8("Müller & <Söhne>");
const QString kTitleOnPage = QString::fromUtf8("Müller &amp; &lt;Söhne&gt;");
const QString kLast = QStringLiteral("Wed, 04 Mar 2026 10:00:00 GMT");

// Two items: one with category and enclosure, one with nothing but title, link and description.
QByteArray twoItems()
{
    return QByteArray("Erste <Nachricht>~http://example.org/1~<p>Hallo &amp; \"Welt\"</p>~Anna~anna@example.org~~"
                      "Tue, 03 Mar 2026 09:05:03 GMT~{1}~~http://example.org/a.zip~1234~application/zip~Neues\r\n"
                      "Zweite~http://example.org/2~zwei~~~~~{2}~~~~~\r\n");
}

QByteArray expectedPage()
{
    const QStringList lines = {
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">"),
        QStringLiteral("<html>"),
        QStringLiteral(" <head>"),
        QStringLiteral(" <meta name=\"generator\" content=\"Kuriando V3.1.0 (https://www.kuriando.de/)\">"),
        QStringLiteral("  <title>") + kTitleOnPage + QStringLiteral("</title>"),
        QStringLiteral(" </head>"),
        QStringLiteral(" <body>"),
        QStringLiteral("<table style=\"text-align: left; width: 100%;\" border=\"0\" cellpadding=\"2\" cellspacing=\"2\">"),
        QStringLiteral("<tbody><tr><td style=\"vertical-align: top;\">"),
        QStringLiteral("<big><big><big><b>") + kTitleOnPage
            + QStringLiteral("</big></big></big></b><br><small>Beschreibung</small><br><small>Erstmals erschienen am: "
                             "Mon, 02 Mar 2026 08:00:00 GMT&nbsp; &nbsp; &nbsp; &nbsp;Sprache: de<br>Letzte Änderung am: ")
            + kLast + QStringLiteral("</small>"),
        QStringLiteral("</td>"),
        QStringLiteral("<td style=\"text-align: right; vertical-align: top;\">"),
        QStringLiteral("<a href=\"http://example.org/\"><img style=\"border: 0px solid ;\" alt=\"Logo\" src=\"\"></a>"),
        QStringLiteral("</td></tr></tbody></table>"),
        QStringLiteral("<br>"),
        QStringLiteral("Hier die Nachrichten:<br>"),
        QStringLiteral("<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" cellspacing=\"2\">"),
        QStringLiteral("<tbody><tr><td style=\"background-color: rgb(255, 153, 0);\">"),
        QStringLiteral("<b><a href=\"http://example.org/1\">Erste &lt;Nachricht&gt;</a></b><br>"),
        QStringLiteral("<small>Erschienen am: Tue, 03 Mar 2026 09:05:03 GMT&nbsp; &nbsp; &nbsp; &nbsp;Autor: "
                       "<a href=\"mailto:anna@example.org\">Anna</small></a></td></tr>"),
        QStringLiteral("<tr><td><p>Hallo &amp; \"Welt\"</p>"),
        QStringLiteral("<hr>"),
        QStringLiteral("Anhang: <b><a href=\"http://example.org/a.zip\"> http://example.org/a.zip</a></b><br>"),
        QStringLiteral("<small>Größe: <i>1234</i><br>"),
        QStringLiteral("Typ: <i>application/zip</i></small>"),
        QStringLiteral("</td></tr></tbody></table>"),
        QStringLiteral("<br><br>"),
        QStringLiteral("<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" cellspacing=\"2\">"),
        QStringLiteral("<tbody><tr><td style=\"background-color: rgb(255, 153, 0);\">"),
        QStringLiteral("<b><a href=\"http://example.org/2\">Zweite</a></b><br>"),
        QStringLiteral("<small>Erschienen am: &nbsp; &nbsp; &nbsp; &nbsp;Autor: <a href=\"mailto:\"></small></a></td></tr>"),
        QStringLiteral("<tr><td>zwei"),
        QStringLiteral("</td></tr></tbody></table>"),
        QStringLiteral("<br><br>"),
        QStringLiteral(" </body>"),
        QStringLiteral("</html>"),
    };
    return TextFile::encodeWindows1252(TextFile::joinLines(lines));
}

/** Closes a notice with its "&Okay" after noting its four texts. */
ModalWindows::Action closeNotice(QStringList *texts)
{
    return [texts](QDialog *d) {
        auto *notice = qobject_cast<NoticeWindow *>(d);
        ASSERT_NE(notice, nullptr) << d->objectName().toStdString();
        if (texts)
            *texts = {notice->windowTitle(), notice->Label1->text(), notice->Label2->text(), notice->Label3->text(),
                      notice->Label4->text()};
        notice->Command1->click();
    };
}

/** A file's text as a multi-line box holds it (LF line ends). */
std::string shownText(const QString &path)
{
    const TextFile::ReadResult read = TextFile::read(path);
    return QString(read ? *read : QString()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString();
}

struct ViewerState {
    QString caption;
    bool browserButton = false;
    QString text;
};

ModalWindows::Action closeViewer(ViewerState *state)
{
    return [state](QDialog *d) {
        auto *viewer = qobject_cast<anzeigen *>(d);
        ASSERT_NE(viewer, nullptr) << d->objectName().toStdString();
        *state = {viewer->windowTitle(), viewer->Command2->isVisible(), viewer->sevText1->Text()};
        EXPECT_TRUE(viewer->sevText1->ReadOnly());
        viewer->Command1->click();
    };
}
} // namespace

class WritersTest : public WindowTest
{
protected:
    Form1 *open()
    {
        const QString section = QStringLiteral("Feed_Eigenschaft");
        SettingsStore::set(section, QStringLiteral("Titel"), kTitle);
        SettingsStore::set(section, QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung"));
        SettingsStore::set(section, QStringLiteral("Link"), QStringLiteral("http://example.org/"));
        SettingsStore::set(section, QStringLiteral("Sprache"), QStringLiteral("de"));
        SettingsStore::set(section, QStringLiteral("Erscheinung"), QStringLiteral("Mon, 02 Mar 2026 08:00:00 GMT"));
        SettingsStore::set(section, QStringLiteral("LogoTitel"), QStringLiteral("Logo"));
        TestEnv::writeBytes(home(QStringLiteral("news.txt")), twoItems());
        Form1 *f = Form1::instance();
        f->show();
        f->Form_Activate();
        // The last-change stamp is the caller's step; the tests set it themselves.
        f->usrlast->SetText(kLast);
        return f;
    }

    QString feedPath() const { return home(QStringLiteral("feed/feed.xml")); }
    QString pagePath() const { return home(QStringLiteral("feed/feed.html")); }
};

TEST_F(WritersTest, PageIsWrittenWithItsExactBytesAndSavedAsTheSameBytes)
{
    Form1 *f = open();
    ModalWindows modal;
    QStringList notice;
    modal.then(closeNotice(&notice));
    f->HtmlMode = QStringLiteral("leer");
    f->GenerateHtmlPage();
    EXPECT_EQ(TestEnv::readBytes(pagePath()), expectedPage());
    EXPECT_EQ(notice, (QStringList{QStringLiteral("Hinweis"), QStringLiteral("HTML-Datei erzeugen..."),
                                   QStringLiteral("Soeben wurde folgender RSS-Newsfeed als HTML-Datei erzeugt:"),
                                   QStringLiteral("<") + kTitle + QStringLiteral(">"),
                                   QString::fromUtf8("Bitte bedenken Sie, dass die HTML-Datei nur lokal in das "
                                                     "Feed-Verzeichnis gespeichert wurde. Mit dem Direkt-FTP können Sie "
                                                     "die HTML-Datei auf Ihren Webserver laden.")}));
    EXPECT_TRUE(seam.calls().isEmpty());

    // The chosen file is written anew, an existing one replaced without a question.
    const QString target = TestEnv::makeDir(QStringLiteral("out")) + QStringLiteral("/seite.html");
    TestEnv::writeBytes(target, "alt");
    seam.answerFile(target);
    f->SaveHtmlPageAs();
    ASSERT_EQ(seam.calls().size(), 1);
    const Seam::FileRequest &req = seam.calls().at(0).file;
    EXPECT_TRUE(req.save);
    EXPECT_EQ(req.title, QStringLiteral("HTML-Datei speichern unter..."));
    EXPECT_EQ(req.filter, QStringLiteral("HTML-Datei (*.html)|*.html"));
    EXPECT_EQ(req.defaultExt, QStringLiteral(".html"));
    EXPECT_EQ(req.filterIndex, 1);
    EXPECT_EQ(req.initDir, home(QString()));
    EXPECT_EQ(TestEnv::readBytes(target), expectedPage());

    seam.answerFile(std::nullopt);
    f->SaveHtmlPageAs();
    EXPECT_EQ(seam.messages().size(), 0);
}

TEST_F(WritersTest, FeedWrittenFromTheWindowParsesWithTheBoxTitle)
{
    Form1 *f = open();
    ModalWindows modal;
    QStringList notice;
    modal.then(closeNotice(&notice));
    f->RssMode = QStringLiteral("leer");
    f->GenerateRssFeed();

    QFile file(feedPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</rss>\r\n"));
    QXmlStreamReader xml(bytes);
    QString channelTitle;
    QStringList itemTitles;
    QString lastBuildDate;
    QStringList path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path.append(xml.name().toString());
            const QString where = path.join(QLatin1Char('/'));
            if (where == QLatin1String("rss/channel/title"))
                channelTitle = xml.readElementText();
            else if (where == QLatin1String("rss/channel/item/title"))
                itemTitles.append(xml.readElementText());
            else if (where == QLatin1String("rss/channel/lastBuildDate"))
                lastBuildDate = xml.readElementText();
            else
                continue;
            path.removeLast();
        } else if (xml.isEndElement()) {
            path.removeLast();
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(channelTitle, f->usrTitel->Text());
    EXPECT_EQ(channelTitle, kTitle);
    EXPECT_EQ(lastBuildDate, kLast);
    EXPECT_EQ(itemTitles, (QStringList{QStringLiteral("Erste <Nachricht>"), QStringLiteral("Zweite")}));

    EXPECT_EQ(notice.value(1), QStringLiteral("RSS-Feed erzeugen..."));
    EXPECT_EQ(notice.value(2), QStringLiteral("Soeben wurde folgender RSS-Newsfeed erzeugt:"));
    EXPECT_EQ(notice.value(3), QStringLiteral("<") + kTitle + QStringLiteral(">"));
}

TEST_F(WritersTest, NoticesAreWordedByMode)
{
    struct Case {
        const char *mode;
        const char *rssTitle;
        const char *htmlTitle;
    };
    const Case cases[] = {
        {"anzeigen", "RSS-Feed erzeugen und anzeigen", "HTML-Datei erzeugen und anzeigen"},
        {"speichern", "RSS-Feed erzeugen und separat speichern", "HTML-Datei erzeugen und separat speichern"},
        {"veroeffentlichen", "RSS-Feed erzeugen und direkt per FTP veröffentlichen",
         "HTML-Datei erzeugen und direkt per FTP veröffentlichen"},
    };
    Form1 *f = open();
    for (const Case &c : cases) {
        ModalWindows modal;
        QStringList rssTexts;
        QStringList htmlTexts;
        modal.then(closeNotice(&rssTexts));
        modal.then(closeNotice(&htmlTexts));
        f->RssMode = QString::fromLatin1(c.mode);
        f->HtmlMode = QString::fromLatin1(c.mode);
        f->GenerateRssFeed();
        f->GenerateHtmlPage();
        EXPECT_EQ(modal.seen, (QStringList{QStringLiteral("rss1"), QStringLiteral("html0")})) << c.mode;
        EXPECT_EQ(rssTexts.value(1), QString::fromUtf8(c.rssTitle));
        EXPECT_EQ(htmlTexts.value(1), QString::fromUtf8(c.htmlTitle));
    }
    ModalWindows modal;
    QStringList texts;
    modal.then(closeNotice(&texts));
    f->RssMode = QStringLiteral("anzeigen");
    f->GenerateRssFeed();
    EXPECT_EQ(texts.value(4), QStringLiteral("Sobald Sie auf den Button \"Okay\" klicken, wird der von Ihnen erzeugte "
                                             "RSS-Newsfeed, im XML-Code, in einem separaten Fenster angezeigt.\r\n\r\n")
                                  + QString::fromUtf8("Änderungen am Code sind nicht möglich!"));

    // Any other mode writes the file and shows no notice.
    QFile::remove(feedPath());
    f->RssMode = QStringLiteral("sonst");
    f->GenerateRssFeed();
    EXPECT_TRUE(QFile::exists(feedPath()));
    EXPECT_EQ(modal.seen.size(), 1);
}

TEST_F(WritersTest, EmptyLastChangeWritesNothing)
{
    Form1 *f = open();
    f->usrlast->SetText(QString());
    f->sevTabStrip1->SetSelectedItem(3);
    f->RssMode = QStringLiteral("leer");
    f->GenerateRssFeed();
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest m = seam.messages().at(0);
    EXPECT_EQ(m.title, QString::fromUtf8("Letzte Änderung"));
    EXPECT_EQ(m.icon, Seam::Icon::Warning);
    EXPECT_EQ(m.buttons, Seam::Buttons::OkHelp);
    EXPECT_EQ(m.text, QString::fromUtf8("Bevor Ihr RSS-Feed erstellt wird, müssen Sie noch\rdas Datum der letzten Änderung "
                                        "eingeben.\r\rBitte klicken Sie auf den 1. Reiter mit der Aufschrift\r"
                                        "<Eigenschaften> und nehmen Sie die fehlende \rEinstellung vor."));
    EXPECT_EQ(f->sevTabStrip1->SelectedItem(), 1);
    EXPECT_FALSE(QFile::exists(feedPath()));

    f->sevTabStrip1->SetSelectedItem(3);
    f->GenerateHtmlPage();
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_TRUE(seam.messages().at(1).text.startsWith(QStringLiteral("Bevor Ihr RSS-Feed als HTML-Datei erstellt wird")));
    EXPECT_EQ(f->sevTabStrip1->SelectedItem(), 1);
    EXPECT_FALSE(QFile::exists(pagePath()));
}

TEST_F(WritersTest, UnknownCharacterSetIsReportedAndLeavesTheFeedAlone)
{
    Form1 *f = open();
    TestEnv::writeBytes(feedPath(), "alter Feed");
    ModalWindows modal; // no notice and no viewer may open
    f->rssISO->SetText(QStringLiteral("X-GIBT-ES-NICHT"));
    f->Coolbar2->ChooseMenuItem(QStringLiteral("rssmachen"), QStringLiteral("rssanzeigen"));
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest m = seam.messages().at(0);
    EXPECT_EQ(m.title, QStringLiteral("Fehler"));
    const QString prefix = QStringLiteral("Die Datei ") + feedPath()
        + QStringLiteral(" konnte nicht erfolgreich gespeichert werden! ");
    EXPECT_TRUE(m.text.startsWith(prefix)) << m.text.toStdString();
    EXPECT_GT(m.text.size(), prefix.size());
    EXPECT_EQ(TestEnv::readBytes(feedPath()), QByteArray("alter Feed"));
    EXPECT_TRUE(modal.seen.isEmpty());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(WritersTest, UnwritableFeedFolderOffersRetry)
{
    Form1 *f = open();
    ASSERT_TRUE(QDir(home(QStringLiteral("feed"))).removeRecursively());
    ModalWindows modal;
    QStringList notice;
    modal.then(closeNotice(&notice));
    seam.onNextMessage([this](const Seam::MessageRequest &) { QDir().mkpath(home(QStringLiteral("feed"))); });
    seam.answerMessage(Seam::Button::Retry);
    f->RssMode = QStringLiteral("leer");
    f->GenerateRssFeed();
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest m = seam.messages().at(0);
    EXPECT_EQ(m.text, QStringLiteral("Die Datei ") + feedPath()
                          + QStringLiteral(" konnte nicht erfolgreich gespeichert werden!  Das Zielverzeichnis existiert nicht!"));
    EXPECT_EQ(m.buttons, Seam::Buttons::AbortRetryIgnore);
    EXPECT_TRUE(QFile::exists(feedPath()));
    EXPECT_EQ(modal.seen, QStringList{QStringLiteral("rss1")});

    // Abort: nothing written, no notice, the program goes on.
    ASSERT_TRUE(QDir(home(QStringLiteral("feed"))).removeRecursively());
    seam.answerMessage(Seam::Button::Abort);
    f->GenerateHtmlPage();
    EXPECT_EQ(seam.messages().size(), 2);
    EXPECT_FALSE(QFile::exists(pagePath()));
    EXPECT_EQ(modal.seen.size(), 1);
}

class SaveFeedAsTest : public WritersTest
{
protected:
    Form1 *openWithFeed()
    {
        Form1 *f = open();
        f->RssMode.clear();
        f->GenerateRssFeed();
        feed = TestEnv::readBytes(feedPath());
        EXPECT_FALSE(feed.isEmpty());
        return f;
    }

    static QString failure(const QString &target, const QString &reason)
    {
        return QStringLiteral("Die Datei ") + target + QStringLiteral(" konnte nicht erfolgreich gespeichert werden! ") + reason;
    }

    QByteArray feed;
};

TEST_F(SaveFeedAsTest, CopiesTheFeedToANewFile)
{
    Form1 *f = openWithFeed();
    const QString target = TestEnv::makeDir(QStringLiteral("out")) + QStringLiteral("/kopie");
    seam.answerFile(target);
    f->SaveFeedAs();
    ASSERT_EQ(seam.calls().size(), 1);
    const Seam::FileRequest &req = seam.calls().at(0).file;
    EXPECT_TRUE(req.save);
    EXPECT_EQ(req.title, QStringLiteral("RSS-Newsfeed speichern unter..."));
    EXPECT_EQ(req.filter, QStringLiteral("XML-Newsfeed (*.xml)|*.xml"));
    EXPECT_TRUE(req.defaultExt.isEmpty());
    EXPECT_EQ(req.initDir, home(QString()));
    EXPECT_EQ(TestEnv::readBytes(target), feed);

    seam.answerFile(std::nullopt);
    f->SaveFeedAs();
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(SaveFeedAsTest, ExistingTargetIsReplacedOnlyOnIgnore)
{
    Form1 *f = openWithFeed();
    const QString target = TestEnv::makeDir(QStringLiteral("out")) + QStringLiteral("/feed.xml");
    TestEnv::writeBytes(target, "alt");

    seam.answerFile(target);
    seam.answerMessage(Seam::Button::Abort);
    f->SaveFeedAs();
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest m = seam.messages().at(0);
    EXPECT_EQ(m.text, failure(target, QStringLiteral("Die Zieldatei existiert bereits!")));
    EXPECT_EQ(m.title, QStringLiteral("Fehler"));
    EXPECT_EQ(m.icon, Seam::Icon::Question);
    EXPECT_EQ(m.buttons, Seam::Buttons::AbortRetryIgnore);
    EXPECT_EQ(TestEnv::readBytes(target), QByteArray("alt"));

    seam.clear();
    seam.answerFile(target);
    seam.answerMessage(Seam::Button::Retry);
    seam.answerMessage(Seam::Button::Ignore);
    f->SaveFeedAs();
    EXPECT_EQ(seam.messageTexts(), QStringList(2, m.text));
    EXPECT_EQ(TestEnv::readBytes(target), feed);
}

TEST_F(SaveFeedAsTest, TheFeedItselfIsRefused)
{
    Form1 *f = openWithFeed();
    seam.answerFile(feedPath());
    seam.answerMessage(Seam::Button::Abort);
    f->SaveFeedAs();
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text,
              failure(feedPath(), QStringLiteral("Quell- und Zielverzeichnis sind identisch! Die Funktion wird abgebrochen!")));

    // Ignoring both refusals copies the file onto itself, which leaves it whole.
    seam.clear();
    seam.answerFile(feedPath());
    seam.answerMessage(Seam::Button::Ignore);
    seam.answerMessage(Seam::Button::Ignore);
    f->SaveFeedAs();
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(seam.messages().at(1).text, failure(feedPath(), QStringLiteral("Die Zieldatei existiert bereits!")));
    EXPECT_EQ(TestEnv::readBytes(feedPath()), feed);
}

TEST_F(SaveFeedAsTest, MissingFolderIsReported)
{
    Form1 *f = openWithFeed();
    const QString target = TestEnv::root() + QStringLiteral("/fehlt/feed.xml");
    seam.answerFile(target);
    seam.answerMessage(Seam::Button::Retry);
    seam.answerMessage(Seam::Button::Abort);
    f->SaveFeedAs();
    EXPECT_EQ(seam.messageTexts(), QStringList(2, failure(target, QStringLiteral(" Das Zielverzeichnis existiert nicht!"))));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(WritersTest, ViewerShowsTheFeedInItsDeclaredCharacterSet)
{
    Form1 *f = open();
    struct Case {
        const char *charset;
        const char *title;
    };
    const Case cases[] = {
        {"ISO-8859-5", "Привет, мир"},
        {"ISO-8859-15", "5 € für Œuvre"},
        {"windows-1250", "Łódź"},
        {"UTF-8", "Grüße 日本"},
    };
    for (const Case &tc : cases) {
        f->rssISO->SetText(QString::fromLatin1(tc.charset));
        f->usrTitel->SetText(QString::fromUtf8(tc.title));
        ModalWindows modal;
        ViewerState viewer;
        modal.then([](QDialog *d) { qobject_cast<NoticeWindow *>(d)->Command1->click(); });
        modal.then(closeViewer(&viewer));
        f->Coolbar2->ChooseMenuItem(QStringLiteral("rssmachen"), QStringLiteral("rssanzeigen"));
        EXPECT_TRUE(viewer.text.contains(QStringLiteral("<title>") + QString::fromUtf8(tc.title) + QStringLiteral("</title>")))
            << tc.charset;
        EXPECT_TRUE(viewer.text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>")
                                               .arg(QString::fromLatin1(tc.charset))))
            << tc.charset;
    }
}

TEST_F(WritersTest, DropDownItemsRunTheirStepsInOrder)
{
    Form1 *f = open();
    // Each step notes how many seam calls came before it.
    QStringList steps;
    auto noteNotice = [&](QDialog *d) {
        steps.append(d->objectName() + QLatin1Char('@') + QString::number(seam.calls().size()));
        qobject_cast<NoticeWindow *>(d)->Command1->click();
    };
    ViewerState viewer;
    auto noteViewer = [&](QDialog *d) {
        steps.append(d->objectName() + QLatin1Char('@') + QString::number(seam.calls().size()));
        closeViewer(&viewer)(d);
    };

    // The feed's viewer comes back in its designed state right after the page.
    const struct {
        const char *button;
        const char *item;
        const char *notice;
        QString Form1::*mode;
        const char *caption;
        bool page;
    } views[] = {
        {"rssmachen", "rssanzeigen", "rss1", &Form1::RssMode, "RSS-Newsfeed im XML-Code", false},
        {"htmlmachen", "htmlanzeigen", "html0", &Form1::HtmlMode, "RSS-Newsfeed im HTML-Code", true},
        {"rssmachen", "rssanzeigen", "rss1", &Form1::RssMode, "RSS-Newsfeed im XML-Code", false},
    };
    for (const auto &c : views) {
        steps.clear();
        seam.clear();
        ModalWindows modal;
        modal.then(noteNotice);
        modal.then(noteViewer);
        f->Coolbar2->ChooseMenuItem(QString::fromLatin1(c.button), QString::fromLatin1(c.item));
        EXPECT_EQ(steps, (QStringList{QString::fromLatin1(c.notice) + QStringLiteral("@0"), QStringLiteral("anzeigen@0")}))
            << c.item;
        EXPECT_EQ(f->*c.mode, QStringLiteral("anzeigen")) << c.item;
        EXPECT_EQ(viewer.caption, QString::fromUtf8(c.caption)) << c.item;
        // Only the page's viewer offers the browser.
        EXPECT_EQ(viewer.browserButton, c.page) << c.item;
        EXPECT_EQ(viewer.text.toStdString(), shownText(c.page ? pagePath() : feedPath())) << c.item;
    }

    const struct {
        const char *button;
        const char *item;
        const char *notice;
        QString Form1::*mode;
        const char *dir;
        const char *file;
        const char *title;
        bool page;
    } saves[] = {
        {"rssmachen", "rssspeichern", "rss1", &Form1::RssMode, "out", "neu.xml", "RSS-Newsfeed speichern unter...", false},
        {"htmlmachen", "htmlspeichern", "html0", &Form1::HtmlMode, "out2", "neu.html",
         "HTML-Datei speichern unter...", true},
    };
    for (const auto &c : saves) {
        steps.clear();
        seam.clear();
        ModalWindows modal;
        modal.then(noteNotice);
        const QString target = TestEnv::makeDir(QString::fromLatin1(c.dir)) + QLatin1Char('/') + QString::fromLatin1(c.file);
        seam.answerFile(target);
        f->Coolbar2->ChooseMenuItem(QString::fromLatin1(c.button), QString::fromLatin1(c.item));
        EXPECT_EQ(steps, QStringList{QString::fromLatin1(c.notice) + QStringLiteral("@0")}) << c.item;
        ASSERT_EQ(seam.calls().size(), 1) << c.item;
        EXPECT_EQ(seam.calls().at(0).file.title, QString::fromLatin1(c.title)) << c.item;
        EXPECT_EQ(TestEnv::readBytes(target), TestEnv::readBytes(c.page ? pagePath() : feedPath())) << c.item;
        EXPECT_EQ(f->*c.mode, QStringLiteral("speichern")) << c.item;
    }
}

TEST_F(WritersTest, PublishItemsShowTheirNoticeBeforeTheUpload)
{
    Form1 *f = open();
    struct Case {
        const char *button;
        const char *item;
        const char *notice;
        const char *title;
    };
    const Case cases[] = {
        {"rssmachen", "rssveroeffentlichen", "rss1", "RSS-Feed erzeugen und direkt per FTP veröffentlichen"},
        {"htmlmachen", "htmlveroeffentlichen", "html0", "HTML-Datei erzeugen und direkt per FTP veröffentlichen"},
    };
    for (const Case &c : cases) {
        seam.clear();
        ModalWindows modal;
        QStringList texts;
        qsizetype callsBeforeNotice = -1;
        modal.then([&](QDialog *d) {
            callsBeforeNotice = seam.calls().size();
            closeNotice(&texts)(d);
        });
        // The upload's own report, once the direct publish is in place.
        seam.answerMessage(Seam::Button::Cancel);
        f->Coolbar2->ChooseMenuItem(QString::fromLatin1(c.button), QString::fromLatin1(c.item));
        EXPECT_EQ(modal.seen.value(0), QString::fromLatin1(c.notice));
        EXPECT_EQ(callsBeforeNotice, 0) << c.item;
        EXPECT_EQ(texts.value(1), QString::fromUtf8(c.title));
    }
}

TEST_F(WritersTest, BrowserButtonOpensThePage)
{
    open();
    anzeigen *viewer = anzeigen::instance();
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("RSS-Newsfeed im XML-Code"));
    EXPECT_TRUE(viewer->Command2->isHidden());
    EXPECT_EQ(viewer->Command1->text(), QString::fromUtf8("&Schließen"));
    EXPECT_EQ(viewer->Command2->text(), QStringLiteral("Im Browser anzeigen"));
    viewer->Command2->click();
    EXPECT_EQ(seam.openedUrls(), QStringList{home(QStringLiteral("feed/feed.html"))});
    viewer->close();
}
