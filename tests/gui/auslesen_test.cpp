#include "httpserver.h"
#include "scriptedhttppeer.h"
#include "testenv.h"
#include "windowtest.h"

#include "app/core/httpdownload.h"
#include "app/core/settingsstore.h"
#include "app/feed/feedwriter.h"
#include "app/form1.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtext.h"
#include "tools/auslesen.h"

#include <QApplication>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringEncoder>
#include <QToolButton>
#include <QtTest/QTest>

#include <memory>

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

ChannelProperties publishedChannel(bool withLogo)
{
    ChannelProperties c;
    c.usrTitel = QStringLiteral("Neues aus Köln & Bonn");
    c.usrBeschreibung = QStringLiteral("Nachrichten <rund> um den Dom");
    c.usrLink = QStringLiteral("https://www.example.de/");
    c.usrEmail = QStringLiteral("redaktion@example.de");
    c.usrName = QStringLiteral("Jürgen Beispiel");
    c.usrCopyright = QStringLiteral("Example GmbH");
    c.usrSprache = QStringLiteral("de-de");
    c.usrErscheinung = QStringLiteral("Thu, 01 Jan 2026 08:00:00 GMT");
    c.usrlast = QStringLiteral("Sat, 19 Dec 2026 10:15:08 GMT");
    if (withLogo) {
        c.usrLogoURL = QStringLiteral("https://www.example.de/logo.png");
        c.usrLogoLink = QStringLiteral("https://www.example.de/");
        c.usrLogoTitel = QStringLiteral("Logo");
    }
    c.rssISO = QStringLiteral("UTF-8");
    return c;
}

QList<NewsItem> items(int count)
{
    QList<NewsItem> list;
    for (int i = 1; i <= count; ++i) {
        NewsItem item;
        item[NewsItem::rss_titel] = QStringLiteral("Nachricht %1").arg(i);
        item[NewsItem::rss_link] = QStringLiteral("https://www.example.de/%1").arg(i);
        item[NewsItem::rss_beschreibung] = QStringLiteral("Text %1").arg(i);
        list.append(item);
    }
    return list;
}

QByteArray feed(bool withLogo, int itemCount)
{
    const Expected<QByteArray> r = FeedWriter::writeRss(publishedChannel(withLogo), items(itemCount));
    EXPECT_TRUE(r);
    return r ? *r : QByteArray();
}

const QString kDownloadFailed = QStringLiteral(
    "Fehler beim Download: Entweder existiert die URL nicht, oder Sie haben einen ungültigen Dateinamen angegeben!");

} // namespace

class AuslesenTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        HttpDownload::setLimits({4096, 5, 1});
        web = TestEnv::makeDir(QStringLiteral("web"));
        server = std::make_unique<HttpServer>(web);
        ASSERT_TRUE(server->start()) << text(server->errorString());
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        HttpDownload::setLimits({});
    }

    void serve(const QString &name, const QByteArray &bytes) { TestEnv::writeBytes(web + QLatin1Char('/') + name, bytes); }

    auslesen *openImport()
    {
        auslesen *w = auslesen::instance();
        w->show();
        return w;
    }

    void download(auslesen *w, const QString &address)
    {
        w->pub_url->SetText(address);
        w->pub_url->ClickButton();
    }

    QString downloadFile() const { return home(QStringLiteral("feed/herausgeber.dat")); }

    QString web;
    std::unique_ptr<HttpServer> server;
};

TEST_F(AuslesenTest, DownloadReadsTheChannelOfAPublishedFeed)
{
    auslesen *w = openImport();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("RSS-Newsfeed Eigenschaften auslesen"));
    EXPECT_EQ(w->pub_url->Text(), QStringLiteral("http://"));
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(w->lblStatus->isHidden());

    const QByteArray bytes = feed(true, 2);
    serve(QStringLiteral("feed.xml"), bytes);
    download(w, server->url(QStringLiteral("feed.xml")));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(TestEnv::readBytes(downloadFile()), bytes);
    EXPECT_EQ(w->Text1->Text(), QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(w->herausg[0]->text(), QStringLiteral("Neues aus Köln & Bonn"));
    EXPECT_EQ(w->herausg[1]->text(), QStringLiteral("Nachrichten <rund> um den Dom"));
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_TRUE(w->lblStatus->isHidden());

    // A second feed replaces what it has and keeps what it lacks.
    serve(QStringLiteral("second.xml"), "<rss><channel><title>Zweiter</title></channel></rss>");
    download(w, server->url(QStringLiteral("second.xml")));
    EXPECT_EQ(w->Text1->Text(), QStringLiteral("<rss><channel><title>Zweiter</title></channel></rss>"));
    EXPECT_EQ(w->herausg[0]->text(), QStringLiteral("Zweiter"));
    EXPECT_EQ(w->herausg[1]->text(), QStringLiteral("Nachrichten <rund> um den Dom"));
}

TEST_F(AuslesenTest, TagsAreFoundAsTheyStand)
{
    struct Case {
        const char *name;
        QByteArray body;
        QString title;
        QString description;
    };
    const Case cases[] = {
        {"upper case", "<RSS><CHANNEL><TITLE>Gro\xC3\x9F</TITLE><Description>B</Description></CHANNEL></RSS>",
         QStringLiteral("Groß"), QStringLiteral("B")},
        {"title with attributes", "<rss><channel><title type=\"html\">T</title><description>D</description></channel></rss>",
         QString(), QStringLiteral("D")},
        {"latin-1 with entities and character data",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><rss><channel><title>K\xF6ln &amp; &#8364;</title>"
         "<description><![CDATA[<b>fett</b>]]></description></channel></rss>",
         QStringLiteral("Köln & €"), QStringLiteral("<b>fett</b>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auslesen *w = openImport();
        serve(QStringLiteral("f.xml"), c.body);
        download(w, server->url(QStringLiteral("f.xml")));
        EXPECT_EQ(w->herausg[0]->text(), c.title);
        EXPECT_EQ(w->herausg[1]->text(), c.description);
        closeAllWindows();
    }
}

TEST_F(AuslesenTest, FailedDownloadsChangeNothingAndSayWhy)
{
    auslesen *w = openImport();
    serve(QStringLiteral("feed.xml"), feed(false, 1));
    download(w, server->url(QStringLiteral("feed.xml")));
    const QByteArray first = TestEnv::readBytes(downloadFile());
    const QString shown = w->Text1->Text();
    ASSERT_EQ(w->herausg[0]->text(), QStringLiteral("Neues aus Köln & Bonn"));

    serve(QStringLiteral("large.xml"), QByteArray("<rss><channel><title>Gross</title>") + QByteArray(5000, ' ') + "</rss>");
    ScriptedHttpPeer silent{QByteArray()};
    ASSERT_TRUE(silent.start());
    ScriptedHttpPeer elsewhere{ScriptedHttpPeer::redirectTo(QStringLiteral("ftp://127.0.0.1:9/feed.xml"))};
    ASSERT_TRUE(elsewhere.start());
    const struct {
        QString address;
        QString reason;
    } cases[] = {
        {server->url(QStringLiteral("fehlt.xml")),
         QStringLiteral("Der Server meldet den Fehler 404 für die Adresse %1.").arg(server->url(QStringLiteral("fehlt.xml")))},
        {server->url(QStringLiteral("large.xml")), QStringLiteral("Die Datei ist größer als 4096 Byte und wird nicht geladen.")},
        {silent.url(QStringLiteral("feed.xml")),
         QStringLiteral("Der Server 127.0.0.1 antwortet nicht oder sendet keine Daten mehr.")},
        {elsewhere.url(QStringLiteral("feed.xml")),
         QStringLiteral("Die Adresse %1 leitet zu einer Adresse weiter, die nicht geladen wird.")
             .arg(elsewhere.url(QStringLiteral("feed.xml")))},
        {QStringLiteral("ftp://127.0.0.1/feed.xml"),
         QStringLiteral("Die Adresse \"ftp://127.0.0.1/feed.xml\" ist keine gültige http- oder https-Adresse.")},
        {QStringLiteral("http://"), QStringLiteral("Die Adresse \"http://\" ist keine gültige http- oder https-Adresse.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(text(c.address));
        seam.clear();
        download(w, c.address);
        ASSERT_EQ(seam.messages().size(), 1);
        EXPECT_EQ(text(seam.messages().at(0).text), text(kDownloadFailed + QStringLiteral("\r\r") + c.reason));
        EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::Critical);
        EXPECT_EQ(seam.messages().at(0).title, QStringLiteral("Kuriando"));
        EXPECT_EQ(TestEnv::readBytes(downloadFile()), first);
        EXPECT_EQ(w->Text1->Text(), shown);
        EXPECT_EQ(w->herausg[0]->text(), QStringLiteral("Neues aus Köln & Bonn"));
        EXPECT_TRUE(w->lblStatus->isHidden());
    }
}

TEST_F(AuslesenTest, FeedsAreReadAsLenientReadersReadThem)
{
    const QString body = QStringLiteral(
        "<rss version=\"0.91\"><channel><title>Caf&eacute; bei 20&deg;C</title>"
        "<description>&Auml;rger &amp;amp; &uuml;ber&nbsp;alles</description>"
        "<item><title>Eins &ndash; &szlig;</title></item><item><title>Zwei</title></item></channel></rss>");
    const QString declared = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n");
    const QString rss091 = QStringLiteral(
        "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\"\n"
        " \"http://my.netscape.com/publish/formats/rss-0.91.dtd\">\n");
    auto withMark = [](QStringConverter::Encoding encoding, const QString &t) {
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        return QByteArray(encoder.encode(t));
    };
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"document type of RSS 0.91", (declared.arg(QStringLiteral("ISO-8859-1")) + rss091 + body).toLatin1()},
        {"internal subset",
         (declared.arg(QStringLiteral("UTF-8")) + QStringLiteral("<!DOCTYPE rss [<!ELEMENT rss ANY>]>") + body).toUtf8()},
        {"blank lines before the declaration", (QStringLiteral("\r\n\r\n  ") + declared.arg(QStringLiteral("UTF-8")) + body).toUtf8()},
        {"utf-32", withMark(QStringConverter::Utf32LE, declared.arg(QStringLiteral("UTF-32")) + body)},
        {"utf-32 big-endian", withMark(QStringConverter::Utf32BE, body)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auslesen *w = openImport();
        serve(QStringLiteral("f.xml"), c.bytes);
        download(w, server->url(QStringLiteral("f.xml")));
        EXPECT_TRUE(seam.messages().isEmpty());
        EXPECT_EQ(text(w->herausg[0]->text()), "Café bei 20°C");
        EXPECT_EQ(text(w->herausg[1]->text()), "Ärger &amp; über\u00A0alles");
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        ASSERT_EQ(w->Grid1->RowCount(), 2);
        EXPECT_EQ(text(w->Grid1->CellByKey(1, QStringLiteral("rssaus_titel"))), "Eins – ß");
        EXPECT_EQ(text(w->Grid1->CellByKey(2, QStringLiteral("rssaus_titel"))), "Zwei");
        closeAllWindows();
    }
}

TEST_F(AuslesenTest, HtmlEntitiesAreTakenOverAsCharacters)
{
    Form1 *f = openMainWindow();
    auslesen *w = openImport();
    serve(QStringLiteral("feed.xml"),
          "<rss><channel><title>Caf&eacute; 20&deg;C</title><copyright>&copy; 2026 M&uuml;ller</copyright></channel></rss>");
    download(w, server->url(QStringLiteral("feed.xml")));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(text(f->usrTitel->Text()), "Café 20°C");
    EXPECT_EQ(text(f->usrCopyright->Text()), "© 2026 Müller");
}

TEST_F(AuslesenTest, LongOneLineFeedIsShownShortenedAndListedWhole)
{
    HttpDownload::setLimits({4 * 1024 * 1024, 5, 5});
    QByteArray oneLine = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>Lang</title>";
    const int count = 3000;
    for (int i = 1; i <= count; ++i)
        oneLine += QStringLiteral("<item><title>Nachricht %1 über Köln</title><link>https://www.example.de/%1</link>"
                                  "<description>Text %1</description></item>")
                       .arg(i)
                       .toUtf8();
    oneLine += "<copyright>Ganz am Ende</copyright></channel></rss>";
    ASSERT_GT(oneLine.size(), 200000);
    serve(QStringLiteral("long.xml"), oneLine);

    Form1 *f = openMainWindow();
    auslesen *w = openImport();
    auto *box = qobject_cast<QPlainTextEdit *>(w->Text1->editor());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->lineWrapMode(), QPlainTextEdit::NoWrap);
    download(w, server->url(QStringLiteral("long.xml")));
    EXPECT_TRUE(seam.messages().isEmpty());
    const QString whole = QString::fromUtf8(oneLine);
    const QString shown = w->Text1->Text();
    EXPECT_TRUE(shown.startsWith(whole.left(65536)));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("\n\n[Gekürzt: Angezeigt werden die ersten 65.536 von %1 Zeichen. Die "
                                              "Eigenschaften und die Liste der Nachrichten werden aus dem ganzen Feed "
                                              "gelesen, solange Sie diesen Text nicht ändern.]")
                                   .arg(QLocale(QLocale::German).toString(whole.size()))))
        << text(shown.right(300));
    EXPECT_EQ(w->herausg[0]->text(), QStringLiteral("Lang"));
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    ASSERT_EQ(w->Grid1->RowCount(), count);
    EXPECT_EQ(w->Grid1->CellByKey(count, QStringLiteral("rssaus_titel")), QStringLiteral("Nachricht 3000 über Köln"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    // The copyright stands past the part shown.
    EXPECT_EQ(f->usrCopyright->Text(), QStringLiteral("Ganz am Ende"));
}

TEST_F(AuslesenTest, TextTypedOverAShortenedFeedIsWhatIsListed)
{
    HttpDownload::setLimits({4 * 1024 * 1024, 5, 5});
    QByteArray oneLine = "<rss><channel>";
    for (int i = 1; i <= 2000; ++i)
        oneLine += "<item><title>Lang</title><description>" + QByteArray(40, 'x') + "</description></item>";
    oneLine += "</channel></rss>";
    serve(QStringLiteral("long.xml"), oneLine);
    auslesen *w = openImport();
    download(w, server->url(QStringLiteral("long.xml")));
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    ASSERT_EQ(w->Grid1->RowCount(), 2000);

    QWidget *box = w->Text1->editor();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("<rss><item><title>Getippt</title></item></rss>"));
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    ASSERT_EQ(w->Grid1->RowCount(), 1);
    EXPECT_EQ(w->Grid1->CellByKey(1, QStringLiteral("rssaus_titel")), QStringLiteral("Getippt"));
}

TEST_F(AuslesenTest, TakeOverFillsNineBoxesThatStayAfterTheWindowCloses)
{
    for (const auto &[key, value] : {std::pair{"Titel", "Alt"}, {"Name", "Max"}, {"Copyright", "Alt GmbH"},
                                     {"LogoLink", "https://alt.de/"}, {"LogoTitel", "Altes Logo"}, {"GUID", "{G}"},
                                     {"ISO", "UTF-8"}, {"LogoURL", "https://alt.de/logo.png"}})
        SettingsStore::set(QStringLiteral("Feed_Eigenschaft"), QString::fromLatin1(key), QString::fromUtf8(value));
    Form1 *f = openMainWindow();
    ASSERT_EQ(f->usrTitel->Text(), QStringLiteral("Alt"));

    // A feed without copyright and logo: those boxes are emptied too.
    ChannelProperties c = publishedChannel(false);
    c.usrCopyright.clear();
    const Expected<QByteArray> written = FeedWriter::writeRss(c, items(1));
    ASSERT_TRUE(written);
    serve(QStringLiteral("feed.xml"), *written);

    auslesen *w = openImport();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    download(w, server->url(QStringLiteral("feed.xml")));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(downloadFile()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(auslesen::exists());
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();

    EXPECT_EQ(f->usrTitel->Text(), QStringLiteral("Neues aus Köln & Bonn"));
    EXPECT_EQ(f->usrBeschreibung->Text(), QStringLiteral("Nachrichten <rund> um den Dom"));
    EXPECT_EQ(f->usrLink->Text(), QStringLiteral("https://www.example.de/"));
    EXPECT_EQ(f->usrEmail->Text(), QStringLiteral("redaktion@example.de (Jürgen Beispiel)"));
    EXPECT_EQ(f->usrCopyright->Text(), QString());
    EXPECT_EQ(f->usrSprache->Text(), QStringLiteral("de-de"));
    EXPECT_EQ(f->usrErscheinung->Text(), QStringLiteral("Thu, 01 Jan 2026 08:00:00 GMT"));
    EXPECT_EQ(f->usrlast->Text(), QStringLiteral("Sat, 19 Dec 2026 10:15:08 GMT"));
    EXPECT_EQ(f->usrLogoURL->Text(), QString());
    EXPECT_EQ(f->usrName->Text(), QStringLiteral("Max"));
    EXPECT_EQ(f->usrLogoLink->Text(), QStringLiteral("https://alt.de/"));
    EXPECT_EQ(f->usrLogoTitel->Text(), QStringLiteral("Altes Logo"));
    EXPECT_EQ(f->usrGUID->Text(), QStringLiteral("{G}"));
    EXPECT_EQ(f->rssISO->Text(), QStringLiteral("UTF-8"));
    // Nothing was saved.
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Feed_Eigenschaft"), QStringLiteral("Titel")), QStringLiteral("Alt"));
}

TEST_F(AuslesenTest, TakeOverWithoutItsDownloadFileGoesOn)
{
    Form1 *f = openMainWindow();
    auslesen *w = openImport();
    serve(QStringLiteral("feed.xml"), feed(true, 1));
    download(w, server->url(QStringLiteral("feed.xml")));
    ASSERT_TRUE(QFile::remove(downloadFile()));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_EQ(f->usrLogoURL->Text(), QStringLiteral("https://www.example.de/logo.png"));
}

TEST_F(AuslesenTest, ListingShowsEachItemOnce)
{
    auslesen *w = openImport();
    serve(QStringLiteral("feed.xml"), feed(true, 3));
    download(w, server->url(QStringLiteral("feed.xml")));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        ASSERT_EQ(w->Grid1->ColumnCount(), 13);
        ASSERT_EQ(w->Grid1->RowCount(), 3);
        for (int row = 1; row <= 3; ++row) {
            EXPECT_EQ(w->Grid1->CellByKey(row, QStringLiteral("rssaus_titel")), QStringLiteral("Nachricht %1").arg(row));
            EXPECT_EQ(w->Grid1->CellByKey(row, QStringLiteral("rssaus_beschreibung")), QStringLiteral("Text %1").arg(row));
        }
    }
    EXPECT_EQ(w->Grid1->ColumnCaption(10), QStringLiteral("Anhang"));
    EXPECT_EQ(w->Grid1->ColumnKey(13), QStringLiteral("rssaus_kategorie"));
    EXPECT_FALSE(w->Grid1->AllowEdit());
    EXPECT_TRUE(QFileInfo(home(QStringLiteral("report"))).isDir());

    // Whatever the box holds is listed: no items, text that is no XML, an entity bomb.
    const QString texts[] = {QString::fromUtf8(feed(false, 0)), QStringLiteral("<rss><item><title>A</rss>"),
                             QStringLiteral("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
                                            "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                                            "<rss><channel><item><title>&d;&d;&d;&d;&d;&d;&d;&d;</title></item></channel></rss>")};
    for (const QString &t : texts) {
        w->Text1->SetText(t);
        QTest::mouseClick(w->Command3, Qt::LeftButton);
        EXPECT_EQ(w->Grid1->RowCount(), 0);
        EXPECT_EQ(w->Grid1->ColumnCount(), 13);
    }
}

TEST_F(AuslesenTest, EnterInTheAddressBoxLoadsTheFeed)
{
    auslesen *w = openImport();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->pub_url->editor()->accessibleName(), QStringLiteral("Adresse des Feeds"));
    const QToolButton *button = w->pub_url->findChild<QToolButton *>(QStringLiteral("button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Feed laden"));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Feed laden"));

    serve(QStringLiteral("feed.xml"), feed(false, 2));
    w->pub_url->setFocus(Qt::TabFocusReason);
    w->pub_url->SetText(server->url(QStringLiteral("feed.xml")));
    QTest::keyClick(w->pub_url->editor(), Qt::Key_Return);
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(w->herausg[0]->text(), QStringLiteral("Neues aus Köln & Bonn"));
    EXPECT_TRUE(w->Command1->isEnabled());
    // The items are listed only by their own button.
    EXPECT_EQ(w->Grid1->RowCount(), 0);

    // A failing address is told as from the button.
    seam.answerMessage(Seam::Button::Ok);
    w->pub_url->SetText(server->url(QStringLiteral("fehlt.xml")));
    QTest::keyClick(w->pub_url->editor(), Qt::Key_Enter);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.startsWith(kDownloadFailed)) << text(seam.messages().at(0).text);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(AuslesenTest, ADownloadFromASilentOrTricklingServerIsCancelledAndKeepsWhatWasThere)
{
    HttpDownload::setLimits({4096, 30, 30, 30});
    const QByteArray bytes = feed(true, 1);
    serve(QStringLiteral("feed.xml"), bytes);
    auslesen *w = openImport();
    download(w, server->url(QStringLiteral("feed.xml")));
    ASSERT_EQ(TestEnv::readBytes(downloadFile()), bytes);
    const QString shown = w->Text1->Text();

    struct Case {
        const char *name;
        QByteArray reply;
        int byteIntervalMs;
        bool bytesShown;
    };
    for (const Case &c : {Case{"silent", QByteArray(), 0, false},
                          Case{"trickling", ScriptedHttpPeer::unannouncedBody(QByteArray(3000, 'y')), 2, true}}) {
        SCOPED_TRACE(c.name);
        ScriptedHttpPeer peer(c.reply, c.byteIntervalMs);
        ASSERT_TRUE(peer.start());
        int ticks = 0;
        bool offered = false;
        bool commandsOff = false;
        QString status;
        QTimer timer;
        bool clicked = false;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            ++ticks;
            status = w->lblStatus->text();
            // The trickling body is cancelled once its first bytes are shown.
            if (clicked || ticks < 20 || (c.bytesShown && !status.contains(QStringLiteral(" Bytes"))))
                return;
            clicked = true;
            offered = w->cmdCancel->isVisible() && w->cmdCancel->isEnabled();
            commandsOff = !w->Command2->isEnabled() && !w->pub_url->isEnabled();
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        });
        timer.start(5);
        download(w, peer.url(QStringLiteral("feed.xml")));
        EXPECT_GE(ticks, 20);
        EXPECT_TRUE(offered);
        EXPECT_TRUE(commandsOff);
        EXPECT_EQ(status.contains(QStringLiteral(" Bytes")), c.bytesShown) << text(status);
        EXPECT_TRUE(seam.messages().isEmpty()) << "a cancel is no error";
        EXPECT_EQ(w->lblStatus->text(), QStringLiteral("Download abgebrochen."));
        EXPECT_TRUE(w->cmdCancel->isHidden());
        EXPECT_TRUE(w->Command2->isEnabled());
        EXPECT_EQ(TestEnv::readBytes(downloadFile()), bytes);
        EXPECT_EQ(w->Text1->Text(), shown);
        EXPECT_EQ(QDir(home(QStringLiteral("feed"))).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("herausgeber.dat")});
    }
}
