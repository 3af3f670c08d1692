#include "ftpserver.h"
#include "scriptedseam.h"
#include "testenv.h"

#include "app/widgets/coolbar.h"
#include "app/ftplib/ftplib.h"
#include "app/feed/feedwriter.h"
#include "editor/htmled.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

/** The fragment that the control writes for html once the document counts as edited. */
QString rewritten(HTMLed &ed, const QString &html)
{
    ed.SetDocumentHTML(html);
    ed.Edit->document()->setModified(true);
    return ed.DocumentHTML();
}

void selectText(HTMLed &ed, const QString &word)
{
    QTextCursor cursor = ed.Edit->document()->find(word);
    ASSERT_FALSE(cursor.isNull()) << text(word);
    ed.Edit->setTextCursor(cursor);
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
    }
    ScriptedSeam seam;
    HTMLed ed;
    QString imageFolder;
};

} // namespace

TEST_F(HTMLedTest, AnUneditedDescriptionComesBackByteForByte)
{
    const QString html = QStringLiteral(
        "<b>Neu</b> im Shop: Äpfel &amp; Birnen<br />mit <a href=\"http://x.de/?a=1&amp;b=2\" target=\"_blank\">Link</a> "
        "und <img src=\"http://x.de/p.png\" title=\"T\" alt=\"A\" border=0>&nbsp;<span style=\"color:red\">rot</span>\r\n"
        "<table><tr><td>Zelle</td></tr></table><script>if (a<b) x();</script>");
    ed.SetDocumentHTML(html);
    EXPECT_EQ(ed.DocumentHTML(), html);
    // A click that changes no text (bold for the next typing) is no edit.
    ed.Toolbar->Click(QStringLiteral("fett"));
    EXPECT_EQ(ed.DocumentHTML(), html);
}

TEST_F(HTMLedTest, AnEditedDocumentIsWrittenAsACleanFragment)
{
    struct Case {
        QString in;
        QString out;
    };
    const QList<Case> cases = {
        {QStringLiteral("a<br />b"), QStringLiteral("a<br />b")},
        {QStringLiteral("<b>f<i>k</i></b> <u>u</u> <strong>s</strong> <em>e</em>"),
         QStringLiteral("<b>f<i>k</i></b> <u>u</u> <b>s</b> <i>e</i>")},
        {QStringLiteral("<font color=\"#FF0000\">rot</font>"), QStringLiteral("<font color=\"#ff0000\">rot</font>")},
        {QStringLiteral("<a href=\"http://x.de/?a=1&amp;b=&quot;2&quot;\">Li<b>nk</b></a>"),
         QStringLiteral("<a href=\"http://x.de/?a=1&amp;b=&quot;2&quot;\">Li<b>nk</b></a>")},
        {QStringLiteral("<img src=\"p.png\" title=\"T&quot;\" alt=\"A\">"),
         QStringLiteral("<img src=\"p.png\" title=\"T&quot;\" alt=\"A\" />")},
        {QStringLiteral("<a href=\"l.html\"><img src=\"p.png\"></a>"), QStringLiteral("<a href=\"l.html\"><img src=\"p.png\" /></a>")},
        {QStringLiteral("a &amp; &lt;b&gt; ä&nbsp;€"), QStringLiteral("a &amp; &lt;b&gt; ä&#160;€")},
        {QStringLiteral("<p>eins</p><p align=\"center\">zwei</p><p align=\"right\">drei</p>"),
         QStringLiteral("<p>eins</p><p align=\"center\">zwei</p><p align=\"right\">drei</p>")},
        {QStringLiteral("<ul><li>eins</li><li><b>zwei</b></li></ul><ol><li>x</li></ol>"),
         QStringLiteral("<ul><li>eins</li><li><b>zwei</b></li></ul><ol><li>x</li></ol>")},
        // A list inside a list item stays inside it, and the outer list goes on after it.
        {QStringLiteral("<ol><li>a<ul><li>b</li><li>c</li></ul></li><li>d</li></ol>x"),
         QStringLiteral("<ol><li>a<ul><li>b</li><li>c</li></ul></li><li>d</li></ol><p>x</p>")},
        {QStringLiteral("<ul><li>a<ol><li>b<ul><li>c</li></ul></li></ol></li></ul><ol><li>e</li></ol>"),
         QStringLiteral("<ul><li>a<ol><li>b<ul><li>c</li></ul></li></ol></li></ul><ol><li>e</li></ol>")},
        {QStringLiteral("<h2>Kopf</h2>Text"), QStringLiteral("<h2>Kopf</h2><p>Text</p>")},
        // What the document cannot show stays as it was, never as escaped text.
        {QStringLiteral("x<script type=\"text/javascript\">if (a<b) alert(\"&\");</script>y"),
         QStringLiteral("x<script type=\"text/javascript\">if (a<b) alert(\"&\");</script>y")},
        {QStringLiteral("<!-- Hinweis <b> -->t"), QStringLiteral("<!-- Hinweis <b> -->t")},
        {QStringLiteral("<table border=\"1\"><tr><td><table><tr><td>in</td></tr></table></td></tr></table>nach"),
         QStringLiteral("<table border=\"1\"><tr><td><table><tr><td>in</td></tr></table></td></tr></table><p>nach</p>")},
        {QStringLiteral("vor<hr>nach<table><tr><td>offen"), QStringLiteral("<p>vor</p><hr><p>nach</p><table><tr><td>offen")},
        // Inside a list item a rule or a table stays in that item and the list goes on.
        {QStringLiteral("<ul><li>a<hr>b</li><li>c<table><tr><td>t</td></tr></table></li></ul>"),
         QStringLiteral("<ul><li>a<hr>b</li><li>c<table><tr><td>t</td></tr></table></li></ul>")},
        {QStringLiteral("<ul><li>a</li></ul><table><tr><td>x</td></tr></table>"),
         QStringLiteral("<ul><li>a</li></ul><table><tr><td>x</td></tr></table>")},
        {QString(), QString()},
    };
    for (const Case &c : cases) {
        const QString out = rewritten(ed, c.in);
        EXPECT_EQ(out, c.out) << text(c.in);
        for (const char *cruft : {"<html", "<head", "<style", "<body", "StartFragment", "style=", "-qt-"})
            EXPECT_FALSE(out.contains(QString::fromLatin1(cruft))) << text(out);
    }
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
        {"mitte", QStringLiteral("<p align=\"center\">eins zwei drei</p>")},
        {"rechts", QStringLiteral("<p align=\"right\">eins zwei drei</p>")},
        {"liste", QStringLiteral("<ul><li>eins zwei drei</li></ul>")},
        {"nummern", QStringLiteral("<ol><li>eins zwei drei</li></ol>")},
    };
    for (const Case &c : cases) {
        ed.SetDocumentHTML(QStringLiteral("eins zwei drei"));
        selectText(ed, QStringLiteral("zwei"));
        ed.Toolbar->Click(QString::fromLatin1(c.key));
        EXPECT_EQ(ed.DocumentHTML(), c.out) << c.key;
    }

    // A second click undoes the list and the alignment; undo takes back the bold.
    ed.SetDocumentHTML(QStringLiteral("<p align=\"center\">eins</p>"));
    ed.Toolbar->Click(QStringLiteral("links"));
    EXPECT_EQ(ed.DocumentHTML(), QStringLiteral("eins"));
    ed.Toolbar->Click(QStringLiteral("liste"));
    ed.Toolbar->Click(QStringLiteral("liste"));
    EXPECT_EQ(ed.DocumentHTML(), QStringLiteral("eins"));
    selectText(ed, QStringLiteral("eins"));
    ed.Toolbar->Click(QStringLiteral("fett"));
    EXPECT_EQ(ed.DocumentHTML(), QStringLiteral("<b>eins</b>"));
    ed.Toolbar->Click(QStringLiteral("undo"));
    EXPECT_EQ(ed.DocumentHTML(), QStringLiteral("eins"));

    ed.SetDocumentHTML(QStringLiteral("eins"));
    selectText(ed, QStringLiteral("eins"));
    seam.answerColor(QColor(0x12, 0x34, 0x56));
    ed.Toolbar->Click(QStringLiteral("farbe"));
    EXPECT_EQ(ed.DocumentHTML(), QStringLiteral("<font color=\"#123456\">eins</font>"));
}

TEST_F(HTMLedTest, LinkFromTheSeamWrapsTheSelectionOrIsInsertedAtTheCaret)
{
    ed.SetDocumentHTML(QStringLiteral("hier lesen"));
    selectText(ed, QStringLiteral("hier"));
    seam.answerInput(QStringLiteral("http://x.de/a?b=1&c=2"));
    ed.Toolbar->Click(QStringLiteral("link"));
    EXPECT_EQ(ed.DocumentHTML(), QStringLiteral("<a href=\"http://x.de/a?b=1&amp;c=2\">hier</a> lesen"));
    ASSERT_EQ(seam.calls().size(), 1);
    EXPECT_EQ(seam.calls().at(0).input.title, QStringLiteral("Link einfügen"));

    QTextCursor end = ed.Edit->textCursor();
    end.movePosition(QTextCursor::End);
    ed.Edit->setTextCursor(end);
    seam.answerInput(QStringLiteral("http://y.de/"));
    ed.Toolbar->Click(QStringLiteral("link"));
    ed.Edit->insertPlainText(QStringLiteral(" ende"));
    EXPECT_EQ(ed.DocumentHTML(),
              QStringLiteral("<a href=\"http://x.de/a?b=1&amp;c=2\">hier</a> lesen<a href=\"http://y.de/\">http://y.de/</a> ende"));

    seam.answerInput(std::nullopt);
    ed.Toolbar->Click(QStringLiteral("link"));
    EXPECT_TRUE(seam.allAnswersUsed());
}

TEST_F(HTMLedTest, APictureFromAFileIsCopiedIntoTheImageFolderAndCounted)
{
    const QString source = TestEnv::makeDir(QStringLiteral("quelle"));
    const QString red = writePicture(source, QStringLiteral("mein bild.png"), Qt::red);
    ed.SetDocumentHTML(QStringLiteral("Text <img src=\"http://x.de/fern.png\">"));
    EXPECT_EQ(ed.PictureCount(), 0);

    seam.answerFile(red);
    ed.Toolbar->Click(QStringLiteral("bild"));
    const QString copy = imageFolder + QStringLiteral("/mein_bild.png");
    EXPECT_EQ(TestEnv::readBytes(copy), TestEnv::readBytes(red));
    EXPECT_EQ(ed.PictureCount(), 1);
    EXPECT_TRUE(ed.DocumentHTML().contains(QStringLiteral("<img src=\"") + QUrl::fromLocalFile(copy).toString() + QStringLiteral("\" />")))
        << text(ed.DocumentHTML());

    // The same picture again is kept once; another picture of the same name gets a name of its own.
    EXPECT_TRUE(ed.InsertPictureFile(red));
    EXPECT_EQ(ed.PictureCount(), 1);
    const QString other = TestEnv::makeDir(QStringLiteral("anders"));
    EXPECT_TRUE(ed.InsertPictureFile(writePicture(other, QStringLiteral("mein bild.png"), Qt::blue)));
    EXPECT_TRUE(QFileInfo::exists(imageFolder + QStringLiteral("/mein_bild_1.png")));
    EXPECT_EQ(ed.PictureCount(), 2);

    // A file that is no picture is refused with a message.
    const QString notPicture = source + QStringLiteral("/text.png");
    TestEnv::writeBytes(notPicture, "kein Bild");
    EXPECT_FALSE(ed.InsertPictureFile(notPicture));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.endsWith(QStringLiteral("ist kein Bild, das eingefügt werden kann."))) << text(seam.messages().at(0).text);
    EXPECT_EQ(ed.PictureCount(), 2);
}

TEST_F(HTMLedTest, AnEditedDescriptionMakesAValidFeed)
{
    ed.SetDocumentHTML(QStringLiteral("Äpfel &amp; <a href=\"http://x.de/?a=1&amp;b=2\">Birnen</a><br />"
                                      "<img src=\"p.png\" alt=\"&quot;Bild&quot;\"><script>if (a<b) x();</script>"));
    selectText(ed, QStringLiteral("Äpfel"));
    ed.Toolbar->Click(QStringLiteral("fett"));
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
        ed.SetDocumentHTML(QStringLiteral("Bild: "));
        QTextCursor end = ed.Edit->textCursor();
        end.movePosition(QTextCursor::End);
        ed.Edit->setTextCursor(end);
        ASSERT_TRUE(ed.InsertPictureFile(writePicture(source, name, Qt::green)));
        ASSERT_EQ(ed.PictureCount(), 1);

        seam.answerMessage(Seam::Button::Ok);
        ed.UploadPictures();
        EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("html/bilder/") + name)),
                  TestEnv::readBytes(imageFolder + QLatin1Char('/') + name));
        EXPECT_EQ(ed.DocumentHTML(), QStringLiteral("Bild: <img src=\"http://www.x.de/bilder/") + name + QStringLiteral("\" />"));
        EXPECT_EQ(ed.PictureCount(), 0);
        ASSERT_EQ(seam.messages().size(), 1);
        EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Das Bild wurde auf den Server geladen."));
    }
}

TEST_F(HTMLedUploadTest, FailuresAreReportedAndLeaveTheirPicturesLocal)
{
    ASSERT_TRUE(ed.InsertPictureFile(writePicture(source, QStringLiteral("gut.png"), Qt::green)));
    ASSERT_TRUE(ed.InsertPictureFile(writePicture(source, QStringLiteral("auch.png"), Qt::red)));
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
    EXPECT_TRUE(ed.DocumentHTML().startsWith(QStringLiteral("<img src=\"http://www.x.de/bilder/gut.png\" /><img src=\"file://")))
        << text(ed.DocumentHTML());
}
