#include "ftpserver.h"
#include "silentpeer.h"
#include "htmleddriver.h"
#include "httpserver.h"
#include "scriptedseam.h"
#include "testenv.h"

#include "app/widgets/coolbar.h"
#include "app/ftplib/ftplib.h"
#include "app/feed/feedwriter.h"
#include "editor/htmled.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QXmlStreamReader>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace HtmledDriver;

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

QString writePicture(const QString &folder, const QString &name, const QColor &color)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder + QLatin1Char('/') + name;
    EXPECT_TRUE(image.save(path));
    return path;
}

class HTMLedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        imageFolder = TestEnv::makeDir(QStringLiteral("images"));
        QDir(imageFolder).removeRecursively();
        ed.SetImageFolder(imageFolder);
        ed.resize(600, 400);
        ed.show();
        ASSERT_TRUE(waitReady(&ed));
    }
    ScriptedSeam seam;
    HTMLed ed;
    QString imageFolder;
};

} // namespace

TEST_F(HTMLedTest, AnUneditedDescriptionComesBackByteForByte)
{
    const QStringList cases = {
        QStringLiteral("<b>Neu</b> im Shop: Äpfel &amp; Birnen<br />mit <a href=\"http://x.de/?a=1&amp;b=2\" target=\"_blank\">Link</a> "
                       "und <img src=\"http://x.de/p.png\" title=\"T\" alt=\"A\" border=0>&nbsp;<span style=\"color:red\">rot</span>\r\n"),
        QStringLiteral("<TABLE border=1><tr><td>Zelle<td>offen</table>&euro; &#8364; &copy; <br><br/>"),
        QStringLiteral("<script>if (a<b) x();</script><!-- Hinweis <b> -->t<p title='einfach'>x</P>"),
        QStringLiteral("<div contenteditable=\"false\">fest</div><p style=\"\">leer</p>"),
        QString(),
    };
    for (const QString &html : cases) {
        ASSERT_TRUE(load(&ed, html));
        EXPECT_EQ(text(ed.DocumentHTML()), text(html));
    }
    // A click that changes no text (bold for the next typing) is no edit, nor is a word typed and taken back.
    click(&ed, QStringLiteral("fett"), false);
    EXPECT_EQ(text(ed.DocumentHTML()), text(cases.last()));
    ASSERT_TRUE(load(&ed, cases.first()));
    typeAtStart(&ed, QStringLiteral("x"));
    EXPECT_NE(ed.DocumentHTML(), cases.first());
    keys(&ed, [](QWidget *w) { QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier); }, 1);
    EXPECT_EQ(text(ed.DocumentHTML()), text(cases.first()));
}

TEST_F(HTMLedTest, TypingAndBoldKeepEveryPartOfTheDescription)
{
    struct Case {
        QString in;
        QString out; // after "Neu " typed at the start and the first word made bold
    };
    const QList<Case> cases = {
        // Paragraphs and blocks stay apart.
        {QStringLiteral("<p>a</p><img src=\"x.png\">b"), QStringLiteral("<p><b>Neu</b> a</p><img src=\"x.png\" />b")},
        {QStringLiteral("<section>A</section><section>B</section>"), QStringLiteral("<section><b>Neu</b> A</section><section>B</section>")},
        // A link in a block with an id stays whole.
        {QStringLiteral("<p id=\"a\"><a href=\"u\">Minecraft</a></p>"), QStringLiteral("<p id=\"a\"><b>Neu</b>&#160;<a href=\"u\">Minecraft</a></p>")},
        // A stray "<" is text.
        {QStringLiteral("Temperaturen < 0 Grad, if a < b then"), QStringLiteral("<b>Neu</b> Temperaturen &lt; 0 Grad, if a &lt; b then")},
        // A list item with two paragraphs, and what follows the list.
        {QStringLiteral("<ul><li><p>a</p><p>b</p></li></ul>nach der Liste"),
         QStringLiteral("<ul><li><p><b>Neu</b> a</p><p>b</p></li></ul>nach der Liste")},
        {QStringLiteral("<p>Code:</p><pre><code>int main() {\n    return 0;\n}</code></pre><blockquote><p>Zitat</p></blockquote>"),
         QStringLiteral("<p><b>Neu</b> Code:</p><pre><code>int main() {\n    return 0;\n}</code></pre><blockquote><p>Zitat</p></blockquote>")},
        {QStringLiteral("<figure><img src=\"f.png\" alt=\"F\"><figcaption>Bild</figcaption></figure><p>E=mc<sup>2</sup>, H<sub>2</sub>O, "
                        "<s>alt</s> <strike>weg</strike></p>"),
         QStringLiteral("<figure><b>Neu</b>&#160;<img src=\"f.png\" alt=\"F\" /><figcaption>Bild</figcaption></figure><p>E=mc<sup>2</sup>, "
                        "H<sub>2</sub>O, <s>alt</s> <strike>weg</strike></p>")},
        {QStringLiteral("<p>Formel <math><mi>x</mi><mo>=</mo><msup><mi>a</mi><mn>2</mn></msup></math> ende</p>"),
         QStringLiteral("<p><b>Neu</b> Formel <math><mi>x</mi><mo>=</mo><msup><mi>a</mi><mn>2</mn></msup></math> ende</p>")},
        // Attributes the toolbar knows nothing of.
        {QStringLiteral("<font face=\"Arial\" size=\"4\">Schrift</font> <a href=\"http://x.de/\" title=\"T\" target=\"_blank\" rel=\"nofollow\">Link</a> "
                        "<img src=\"p.png\" align=\"left\" border=\"0\" width=\"100\"><ol start=\"3\" type=\"a\"><li>drei</li></ol>"),
         QStringLiteral("<font face=\"Arial\" size=\"4\"><b>Neu</b> Schrift</font> <a href=\"http://x.de/\" title=\"T\" target=\"_blank\" rel=\"nofollow\">"
                        "Link</a> <img src=\"p.png\" align=\"left\" border=\"0\" width=\"100\" /><ol start=\"3\" type=\"a\"><li>drei</li></ol>")},
        // Markup inside attribute values is text of the value.
        {QStringLiteral("<p title=\"<table>\">Tabelle</p><p title=\"<hr>\">Linie</p><p title=\"<!--\">Kommentar</p>"),
         QStringLiteral("<p title=\"&lt;table&gt;\"><b>Neu</b> Tabelle</p><p title=\"&lt;hr&gt;\">Linie</p><p title=\"&lt;!--\">Kommentar</p>")},
        {QStringLiteral("Ä &amp; ö&nbsp;€ <br />zweite Zeile<!-- Hinweis --><script>if (a<b) x();</script>"),
         QStringLiteral("<b>Neu</b> Ä &amp; ö&#160;€ <br />zweite Zeile<!-- Hinweis --><script>if (a<b) x();</script>")},
        // Ids, classes, styles and an editable state of the description's own come back as they were.
        {QStringLiteral("<p class=\"intro\" id=\"i1\" style=\"color: red\">Rot</p><div contenteditable=\"false\">fest</div>"),
         QStringLiteral("<p class=\"intro\" id=\"i1\" style=\"color: red\"><b>Neu</b> Rot</p><div contenteditable=\"false\">fest</div>")},
        {QStringLiteral("<table border=\"1\"><tr><td>Zelle</td></tr></table>"),
         QStringLiteral("<b>Neu</b>&#160;<table border=\"1\"><tbody><tr><td>Zelle</td></tr></tbody></table>")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(text(c.in));
        ASSERT_TRUE(load(&ed, c.in));
        typeAtStart(&ed, QStringLiteral("Neu "));
        boldFirstWord(&ed);
        EXPECT_EQ(text(ed.DocumentHTML()), text(c.out));
    }
}

TEST_F(HTMLedTest, TheEngineKeepsNothingOfItsOwnInTheFragment)
{
    // A paragraph split by Enter keeps its id on one half; an empty style left by un-formatting goes.
    ASSERT_TRUE(load(&ed, QStringLiteral("<p id=\"x\">ab cd</p><p><span style=\"font-weight: bold\">fett</span></p>")));
    selectText(&ed, QStringLiteral("cd"));
    keys(&ed, [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_Left);
        QTest::keyClick(w, Qt::Key_Return);
    }, 1);
    selectText(&ed, QStringLiteral("fett"));
    click(&ed, QStringLiteral("fett"));
    const QString out = ed.DocumentHTML();
    EXPECT_EQ(out.count(QStringLiteral("id=\"x\"")), 1) << text(out);
    EXPECT_FALSE(out.contains(QStringLiteral("style=\"\""))) << text(out);
    EXPECT_TRUE(out.startsWith(QStringLiteral("<p id=\"x\">ab&#160;</p><p>cd</p>"))) << text(out);

    // A part the description made read-only is edited all the same, and keeps its attribute.
    ASSERT_TRUE(load(&ed, QStringLiteral("<div contenteditable=\"false\">fest</div>")));
    selectText(&ed, QStringLiteral("fest"));
    click(&ed, QStringLiteral("fett"));
    EXPECT_EQ(text(ed.DocumentHTML()), "<div contenteditable=\"false\"><b>fest</b></div>");

    // Un-bolding inside a heading needs the engine's span: it stays.
    ASSERT_TRUE(load(&ed, QStringLiteral("<h1>Kopf zeile</h1>")));
    selectText(&ed, QStringLiteral("zeile"));
    click(&ed, QStringLiteral("fett"));
    EXPECT_EQ(text(ed.DocumentHTML()), "<h1>Kopf <span style=\"font-weight: normal;\">zeile</span></h1>");
}

TEST_F(HTMLedTest, ToolbarFormatsTheSelection)
{
    struct Case {
        const char *key;
        QString out;
    };
    const QList<Case> cases = {
        {"fett", QStringLiteral("eins <b>zwei</b> drei")},
        {"kursiv", QStringLiteral("eins <i>zwei</i> drei")},
        {"unterstr", QStringLiteral("eins <u>zwei</u> drei")},
        {"mitte", QStringLiteral("<p style=\"text-align: center;\">eins zwei drei</p>")},
        {"rechts", QStringLiteral("<p style=\"text-align: right;\">eins zwei drei</p>")},
        {"liste", QStringLiteral("<ul><li>eins zwei drei</li></ul>")},
        {"nummern", QStringLiteral("<ol><li>eins zwei drei</li></ol>")},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(load(&ed, QStringLiteral("eins zwei drei")));
        selectText(&ed, QStringLiteral("zwei"));
        click(&ed, QString::fromLatin1(c.key));
        EXPECT_EQ(text(ed.DocumentHTML()), text(c.out)) << c.key;
    }

    // A second click takes the list and the bold back; undo and redo; the toggles show the selection's state.
    ASSERT_TRUE(load(&ed, QStringLiteral("eins")));
    click(&ed, QStringLiteral("liste"));
    click(&ed, QStringLiteral("liste"));
    EXPECT_FALSE(ed.DocumentHTML().contains(QStringLiteral("<ul>"))) << text(ed.DocumentHTML());
    ASSERT_TRUE(load(&ed, QStringLiteral("eins")));
    selectText(&ed, QStringLiteral("eins"));
    click(&ed, QStringLiteral("fett"));
    EXPECT_EQ(text(ed.DocumentHTML()), "<b>eins</b>");
    EXPECT_TRUE(ed.Toolbar->ButtonByKey(QStringLiteral("fett"))->isChecked());
    click(&ed, QStringLiteral("fett"));
    EXPECT_EQ(text(ed.DocumentHTML()), "eins");
    EXPECT_FALSE(ed.Toolbar->ButtonByKey(QStringLiteral("fett"))->isChecked());
    click(&ed, QStringLiteral("undo"));
    EXPECT_EQ(text(ed.DocumentHTML()), "<b>eins</b>");
    click(&ed, QStringLiteral("redo"));
    EXPECT_EQ(text(ed.DocumentHTML()), "eins");

    ASSERT_TRUE(load(&ed, QStringLiteral("eins")));
    selectText(&ed, QStringLiteral("eins"));
    seam.answerColor(QColor(0x12, 0x34, 0x56));
    click(&ed, QStringLiteral("farbe"));
    EXPECT_EQ(text(ed.DocumentHTML()), "<font color=\"#123456\">eins</font>");

    // Ctrl+B, Ctrl+I and Ctrl+U as in any editor.
    ASSERT_TRUE(load(&ed, QStringLiteral("eins zwei")));
    keys(&ed, [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(w, Qt::Key_I, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_U, Qt::ControlModifier);
    }, 2);
    EXPECT_EQ(text(ed.DocumentHTML()), "<i><u>eins</u></i> zwei");
    ASSERT_TRUE(load(&ed, QStringLiteral("drei vier")));
    keys(&ed, [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(w, Qt::Key_B, Qt::ControlModifier);
    }, 1);
    EXPECT_EQ(text(ed.DocumentHTML()), "drei <b>vier</b>");
}

TEST_F(HTMLedTest, LinkFromTheSeamWrapsTheSelectionOrIsInsertedAtTheCaret)
{
    ASSERT_TRUE(load(&ed, QStringLiteral("hier lesen")));
    selectText(&ed, QStringLiteral("hier"));
    seam.answerInput(QStringLiteral("http://x.de/a?b=1&c=2"));
    click(&ed, QStringLiteral("link"));
    EXPECT_EQ(text(ed.DocumentHTML()), "<a href=\"http://x.de/a?b=1&amp;c=2\">hier</a> lesen");
    ASSERT_EQ(seam.calls().size(), 1);
    EXPECT_EQ(seam.calls().at(0).input.title, QStringLiteral("Link einfügen"));

    caretToEnd(&ed);
    seam.answerInput(QStringLiteral("http://y.de/\"x"));
    click(&ed, QStringLiteral("link"));
    EXPECT_EQ(text(ed.DocumentHTML()), "<a href=\"http://x.de/a?b=1&amp;c=2\">hier</a> lesen<a href=\"http://y.de/&quot;x\">http://y.de/\"x</a>");

    seam.answerInput(std::nullopt);
    click(&ed, QStringLiteral("link"), false);
    EXPECT_TRUE(seam.allAnswersUsed());
}

TEST_F(HTMLedTest, APictureFromAFileIsCopiedIntoTheImageFolderShownAndCounted)
{
    const QString source = TestEnv::makeDir(QStringLiteral("quelle"));
    const QString red = writePicture(source, QStringLiteral("mein bild.png"), Qt::red);
    ASSERT_TRUE(load(&ed, QStringLiteral("Text <img src=\"http://x.de/fern.png\">")));
    EXPECT_EQ(ed.PictureCount(), 0);

    caretToEnd(&ed);
    seam.answerFile(red);
    click(&ed, QStringLiteral("bild"));
    const QString copy = imageFolder + QStringLiteral("/mein_bild.png");
    EXPECT_EQ(TestEnv::readBytes(copy), TestEnv::readBytes(red));
    EXPECT_EQ(ed.PictureCount(), 1);
    EXPECT_TRUE(ed.DocumentHTML().endsWith(QStringLiteral("<img src=\"") + QUrl::fromLocalFile(copy).toString() + QStringLiteral("\" />")))
        << text(ed.DocumentHTML());
    // The page shows it: the picture folder is let through.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return evaluate(&ed, QStringLiteral("Array.from(document.images).pop().naturalWidth")).toInt() == 8; }, kWaitMs));

    // The same picture again is kept once; another picture of the same name gets a name of its own.
    EXPECT_TRUE(ed.InsertPictureFile(red));
    settle(&ed);
    EXPECT_EQ(ed.PictureCount(), 1);
    const QString other = TestEnv::makeDir(QStringLiteral("anders"));
    EXPECT_TRUE(ed.InsertPictureFile(writePicture(other, QStringLiteral("mein bild.png"), Qt::blue)));
    settle(&ed);
    EXPECT_TRUE(QFileInfo::exists(imageFolder + QStringLiteral("/mein_bild_1.png")));
    EXPECT_EQ(ed.PictureCount(), 2);

    // A file that is no picture is refused with a message.
    const QString notPicture = source + QStringLiteral("/text.png");
    TestEnv::writeBytes(notPicture, "kein Bild");
    EXPECT_FALSE(ed.InsertPictureFile(notPicture));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.endsWith(QStringLiteral("ist kein Bild, das eingefügt werden kann."))) << text(seam.messages().at(0).text);
    settle(&ed);
    EXPECT_EQ(ed.PictureCount(), 2);
}

TEST_F(HTMLedTest, NothingOfTheDescriptionRunsLoadsOrNavigates)
{
    const QString served = TestEnv::makeDir(QStringLiteral("web"));
    writePicture(served, QStringLiteral("p.png"), Qt::green);
    for (const char *name : {"s.css", "f.html", "x.js", "i.css", "bg.png", "refresh.html"})
        TestEnv::writeBytes(served + QLatin1Char('/') + QString::fromLatin1(name), "x");
    HttpServer server(served);
    const QString log = TestEnv::root() + QStringLiteral("/http.log");
    server.setRequestLog(log);
    ASSERT_TRUE(server.start()) << text(server.errorString());
    const QString u = server.url();
    const QString html = QStringLiteral("<p>Text <img src=\"%1p.png\" onerror=\"this.alt='lief'\" onload=\"this.alt='lief'\"></p>"
                                        "<link rel=\"stylesheet\" href=\"%1s.css\"><style>@import url(%1i.css); p { background: url(%1bg.png) }</style>"
                                        "<iframe src=\"%1f.html\"></iframe><script src=\"%1x.js\"></script>"
                                        "<img src=\"nirgends.png\" onerror=\"this.alt='lief'\" alt=\"ok\">"
                                        "<meta http-equiv=\"refresh\" content=\"0; url=%1refresh.html\"><a id=\"l\" href=\"%1f.html\">Link</a>")
                             .arg(u);
    ASSERT_TRUE(load(&ed, html));
    typeAtStart(&ed, QStringLiteral("Neu "));
    // Clicking the link as a user would: the page stays.
    const QUrl page = ed.View->url();
    ed.View->setFocus();
    runAndSettle(&ed, QStringLiteral("document.getElementById('l').click()"));
    settle(&ed);
    EXPECT_EQ(ed.View->url(), page);
    EXPECT_EQ(evaluate(&ed, QStringLiteral("document.body.isContentEditable && !!window.kuriando")).toBool(), true);
    const QString out = ed.DocumentHTML();
    EXPECT_TRUE(out.startsWith(QStringLiteral("<p>Neu Text <img src=\"") + u + QStringLiteral("p.png\" onerror=\"this.alt='lief'\""))) << text(out);
    EXPECT_FALSE(out.contains(QStringLiteral("alt=\"lief\""))) << text(out);
    EXPECT_TRUE(out.contains(QStringLiteral("alt=\"ok\""))) << text(out);
    EXPECT_TRUE(out.contains(QStringLiteral("<meta http-equiv=\"refresh\""))) << text(out);

    // The same description in a page without the editor's guards makes requests that reach the server, so the
    // empty log above is the guard's doing.
    EXPECT_EQ(TestEnv::readBytes(log), QByteArray());
    QWebEnginePage plain(QWebEngineProfile::defaultProfile());
    bool loaded = false;
    QObject::connect(&plain, &QWebEnginePage::loadFinished, &plain, [&] { loaded = true; });
    plain.setHtml(html, QUrl(u));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded && TestEnv::readBytes(log).contains("GET /p.png"); }, kWaitMs));
}

TEST_F(HTMLedTest, AnEditedDescriptionMakesAValidFeed)
{
    ASSERT_TRUE(load(&ed, QStringLiteral("Äpfel &amp; <a href=\"http://x.de/?a=1&amp;b=2\">Birnen</a><br />"
                                         "<img src=\"p.png\" alt=\"&quot;Bild&quot;\"><script>if (a<b) x();</script>")));
    boldFirstWord(&ed);
    const QString fragment = ed.DocumentHTML();
    EXPECT_TRUE(fragment.startsWith(QStringLiteral("<b>Äpfel</b> &amp; <a href=\"http://x.de/?a=1&amp;b=2\">Birnen</a><br />")))
        << text(fragment);

    ChannelProperties channel;
    channel.usrTitel = QStringLiteral("Kanal");
    channel.usrLink = QStringLiteral("http://x.de/");
    channel.usrBeschreibung = QStringLiteral("Neues");
    NewsItem item;
    item[NewsItem::rss_titel] = QStringLiteral("Eins");
    item[NewsItem::rss_beschreibung] = fragment;
    const Expected<QByteArray> feed = FeedWriter::writeRss(channel, {item});
    ASSERT_TRUE(feed) << text(feed.error().message());

    QXmlStreamReader reader(*feed);
    QString description;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("item")) {
            while (reader.readNextStartElement()) {
                if (reader.name() == QLatin1String("description"))
                    description = reader.readElementText();
                else
                    reader.skipCurrentElement();
            }
        }
    }
    EXPECT_FALSE(reader.hasError()) << text(reader.errorString());
    EXPECT_EQ(description, fragment);
}

class HTMLedUploadTest : public HTMLedTest
{
protected:
    void SetUp() override
    {
        HTMLedTest::SetUp();
        FtpLib::setTimeouts(5, 5);
        ASSERT_TRUE(server.start()) << text(server.errorString());
        ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("html/bilder")));
        source = TestEnv::makeDir(QStringLiteral("quelle"));
        ed.SetFtpServer(server.host() + QLatin1Char(':') + QString::number(server.port()));
        ed.SetFtpUser(server.user());
        ed.SetFtpPassword(server.password());
        ed.SetFtpServerPath(QStringLiteral("html/bilder/"));
        ed.SetHttpPath(QStringLiteral("http://www.x.de/bilder/"));
    }
    bool insert(const QString &path)
    {
        const bool ok = ed.InsertPictureFile(path);
        settle(&ed);
        return ok;
    }
    FtpServer server;
    QString source;
};

TEST_F(HTMLedUploadTest, PicturesAreUploadedAndPointedToTheirWebAddressInEitherMode)
{
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        seam.clear();
        QDir(imageFolder).removeRecursively();
        const QString name = passive ? QStringLiteral("a.png") : QStringLiteral("b.png");
        ed.SetPassiveMode(passive);
        ASSERT_TRUE(load(&ed, QStringLiteral("Bild: ")));
        caretToEnd(&ed);
        ASSERT_TRUE(insert(writePicture(source, name, Qt::green)));
        ASSERT_EQ(ed.PictureCount(), 1);

        seam.answerMessage(Seam::Button::Ok);
        ed.UploadPictures();
        EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("html/bilder/") + name)),
                  TestEnv::readBytes(imageFolder + QLatin1Char('/') + name));
        // The engine drops the space it does not show before the picture.
        const QString expected = QStringLiteral("Bild:<img src=\"http://www.x.de/bilder/") + name + QStringLiteral("\" />");
        EXPECT_EQ(text(ed.DocumentHTML()), text(expected));
        EXPECT_EQ(ed.PictureCount(), 0);
        ASSERT_EQ(seam.messages().size(), 1);
        EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Das Bild wurde auf den Server geladen."));
        // The page says the same once it has the new addresses.
        settle(&ed);
        EXPECT_EQ(text(ed.DocumentHTML()), text(expected));
    }
}

TEST_F(HTMLedUploadTest, FailuresAreReportedAndLeaveTheirPicturesLocal)
{
    ASSERT_TRUE(insert(writePicture(source, QStringLiteral("gut.png"), Qt::green)));
    ASSERT_TRUE(insert(writePicture(source, QStringLiteral("auch.png"), Qt::red)));
    const QString before = ed.DocumentHTML();

    ed.SetFtpPassword(QStringLiteral("falsch"));
    seam.answerMessage(Seam::Button::Ok);
    ed.UploadPictures();
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.startsWith(QStringLiteral("Die Verbindung zum FTP-Server \"127.0.0.1\" konnte nicht "
                                                                     "hergestellt werden.\r\rAntwort: 530 ")))
        << text(seam.messages().at(0).text);
    EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::Warning);
    EXPECT_EQ(ed.DocumentHTML(), before);
    EXPECT_EQ(ed.PictureCount(), 2);

    // One picture reaches the server, the other meets a folder of its name there.
    ed.SetFtpPassword(server.password());
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("html/bilder/auch.png")));
    seam.clear();
    seam.answerMessage(Seam::Button::Ok);
    ed.UploadPictures();
    ASSERT_EQ(seam.messages().size(), 1);
    const QString report = seam.messages().at(0).text;
    EXPECT_TRUE(report.startsWith(QStringLiteral("Von 2 Bildern wurden 1 auf den Server geladen.\r\rNicht geladen:\rauch.png ("))) << text(report);
    EXPECT_EQ(ed.PictureCount(), 1);
    settle(&ed);
    EXPECT_TRUE(ed.DocumentHTML().startsWith(QStringLiteral("<img src=\"http://www.x.de/bilder/gut.png\" /><img src=\"file://")))
        << text(ed.DocumentHTML());
}

TEST_F(HTMLedUploadTest, AnUploadThatWaitsForASilentServerIsCancelledFromItsProgressWindow)
{
    FtpLib::setTimeouts(30, 30);
    SilentPeer silent(QByteArray("220 Willkommen\r\n"));
    ASSERT_TRUE(silent.start());
    ed.SetFtpServer(QStringLiteral("127.0.0.1:%1").arg(silent.port()));
    ASSERT_TRUE(insert(writePicture(source, QStringLiteral("bild.png"), Qt::green)));
    const QString before = ed.DocumentHTML();
    int ticks = 0;
    QString label;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks != 5)
            return;
        auto *progress = ed.findChild<QProgressDialog *>(QStringLiteral("UploadProgress"));
        ASSERT_NE(progress, nullptr);
        label = progress->labelText();
        auto *button = progress->findChild<QPushButton *>();
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    timer.start(5);
    seam.answerMessage(Seam::Button::Ok);
    ed.UploadPictures();
    EXPECT_GE(ticks, 5) << "the editor's timer ran during the wait";
    EXPECT_EQ(label, QStringLiteral("Verbinden mit 127.0.0.1..."));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Verbindung abgebrochen. Es wurde kein Bild hochgeladen."));
    EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::Information) << "a cancel is no error";
    EXPECT_EQ(ed.DocumentHTML(), before);
    EXPECT_EQ(ed.PictureCount(), 1);
    FtpLib::setTimeouts(5, 5);
}
