#include "app/feed/feeddecoder.h"
#include "app/feed/feedwriter.h"
#include "tools/core/feedimport.h"
#include "tools/core/snippets.h"

#include <gtest/gtest.h>

#include <optional>

using FeedImport::ChannelField;

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

QString value(const FeedImport::ChannelReading &reading, ChannelField field)
{
    return reading.values[field].value_or(QStringLiteral("<none>"));
}

ChannelProperties channel(bool withLogo)
{
    ChannelProperties c;
    c.usrTitel = QStringLiteral("Neues aus Köln");
    c.usrBeschreibung = QStringLiteral("Nachrichten & Termine");
    c.usrLink = QStringLiteral("https://www.example.de/");
    c.usrEmail = QStringLiteral("redaktion@example.de (Jürgen)");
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

QList<NewsItem> threeItems()
{
    QList<NewsItem> items;
    for (int i = 1; i <= 3; ++i) {
        NewsItem item;
        item[NewsItem::rss_titel] = QStringLiteral("Nachricht %1 <b>&</b>").arg(i);
        item[NewsItem::rss_link] = QStringLiteral("https://www.example.de/%1").arg(i);
        item[NewsItem::rss_beschreibung] = QStringLiteral("<p>Text %1</p>").arg(i);
        item[NewsItem::rss_erscheinung] = QStringLiteral("Fri, 0%1 Dec 2026 09:00:00 GMT").arg(i);
        if (i == 2) {
            item[NewsItem::rss_autor] = QStringLiteral("Anna");
            item[NewsItem::rss_email] = QStringLiteral("anna@example.de");
            item[NewsItem::rss_anhang] = QStringLiteral("https://www.example.de/a.pdf");
            item[NewsItem::rss_groesse] = QStringLiteral("1024");
            item[NewsItem::rss_mime] = QStringLiteral("application/pdf");
            item[NewsItem::rss_kategorie] = QStringLiteral("Allgemein");
        }
        items.append(item);
    }
    return items;
}

QString written(bool withLogo, const QList<NewsItem> &items)
{
    const Expected<QByteArray> result = FeedWriter::writeRss(channel(withLogo), items);
    EXPECT_TRUE(result) << text(result.error().message());
    return result ? FeedDecoder::decode(*result) : QString();
}

} // namespace

TEST(FeedImport, DecodesAsTheFeedDeclares)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"no declaration", QByteArray("<t>K\xC3\xB6ln</t>"), QStringLiteral("<t>Köln</t>")},
        {"latin-1", QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>K\xF6ln \x80</t>"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><t>Köln €</t>")},
        {"utf-8 declared", QByteArray("<?xml version='1.0' encoding='utf-8'?><t>\xC3\xA4</t>"),
         QStringLiteral("<?xml version='1.0' encoding='utf-8'?><t>ä</t>")},
        {"byte-order mark", QByteArray("\xEF\xBB\xBF<t>\xC3\xBC</t>"), QStringLiteral("<t>ü</t>")},
        {"utf-16", QByteArray("\xFF\xFE<\0t\0>\0\xE4\0", 10), QStringLiteral("<t>ä")},
        {"utf-16 big-endian", QByteArray("\xFE\xFF\0<\0t\0>\0\xE4", 10), QStringLiteral("<t>ä")},
        {"utf-32", QByteArray("\xFF\xFE\0\0<\0\0\0\xE4\0\0\0\x0C\xF6\x01\0", 16), QStringLiteral("<ä\U0001F60C")},
        {"utf-32 big-endian", QByteArray("\0\0\xFE\xFF\0\0\0<\0\0\0\xE4\0\x01\xF6\x0C", 16),
         QStringLiteral("<ä\U0001F60C")},
        {"blank lines before the declaration",
         QByteArray(" \r\n\t\n<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?><t>\xB0</t>"),
         QStringLiteral(" \n\t\n<?xml version=\"1.0\" encoding=\"ISO-8859-5\"?><t>А</t>").replace(
             QStringLiteral(" \n"), QStringLiteral(" \r\n"))},
        {"single quotes, set iconv alone knows", QByteArray("<?xml version='1.0' encoding='ISO-8859-16'?><t>\xAA</t>"),
         QStringLiteral("<?xml version='1.0' encoding='ISO-8859-16'?><t>Ș</t>")},
        {"declaration not at the start", QByteArray("<t/><?xml version=\"1.0\" encoding=\"ISO-8859-5\"?>\xC0"),
         QStringLiteral("<t/><?xml version=\"1.0\" encoding=\"ISO-8859-5\"?>À")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(FeedDecoder::decode(c.bytes)), text(c.expected));
    }
}

TEST(FeedImport, OwnFeedInEverySetOfTheEncodingListReadsBack)
{
    const QString title = QStringLiteral("Grüße ąčő Привет € Ω ş ก");
    for (const char *charset : {"UTF-8", "ISO-8859-1", "ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5",
                                "ISO-8859-6", "ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-8859-10", "ISO-8859-11",
                                "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "ISO-8859-16", "us-ascii"}) {
        SCOPED_TRACE(charset);
        ChannelProperties c = channel(true);
        c.rssISO = QString::fromLatin1(charset);
        c.usrTitel = title;
        QList<NewsItem> items = threeItems();
        items[0][NewsItem::rss_titel] = title;
        const Expected<QByteArray> result = FeedWriter::writeRss(c, items);
        ASSERT_TRUE(result) << text(result.error().message());
        const QString feed = FeedDecoder::decode(*result);
        EXPECT_EQ(text(value(FeedImport::readChannel(feed), FeedImport::Title)), text(title));
        const QList<NewsItem> read = FeedImport::readItems(feed);
        ASSERT_EQ(read.size(), 3);
        EXPECT_EQ(text(read[0][NewsItem::rss_titel]), text(title));
    }
}

TEST(FeedImport, ChannelOfOwnFeedWithAndWithoutLogo)
{
    for (const bool logo : {true, false}) {
        SCOPED_TRACE(logo ? "logo" : "no logo");
        const FeedImport::ChannelReading r = FeedImport::readChannel(written(logo, threeItems()));
        EXPECT_EQ(text(value(r, FeedImport::Title)), "Neues aus Köln");
        EXPECT_EQ(text(value(r, FeedImport::Description)), "Nachrichten & Termine");
        EXPECT_EQ(text(value(r, FeedImport::Link)), "https://www.example.de/");
        EXPECT_EQ(text(value(r, FeedImport::ManagingEditor)), "redaktion@example.de (Jürgen)");
        EXPECT_EQ(text(value(r, FeedImport::Copyright)), "Example GmbH");
        EXPECT_EQ(text(value(r, FeedImport::Language)), "de-de");
        EXPECT_EQ(text(value(r, FeedImport::PubDate)), "Thu, 01 Jan 2026 08:00:00 GMT");
        EXPECT_EQ(text(value(r, FeedImport::LastBuildDate)), "Sat, 19 Dec 2026 10:15:08 GMT");
        EXPECT_EQ(text(value(r, FeedImport::LogoUrl)), logo ? "https://www.example.de/logo.png" : "<none>");
    }
}

TEST(FeedImport, ChannelTagsAreFoundAsWrittenByHand)
{
    struct Case {
        const char *name;
        QString text;
        ChannelField field;
        QString expected;
    };
    const Case cases[] = {
        {"upper case", QStringLiteral("<TITLE>Groß</Title>"), FeedImport::Title, QStringLiteral("Groß")},
        {"attributes", QStringLiteral("<title type=\"text\">Nein</title>"), FeedImport::Title, QStringLiteral("<none>")},
        {"no closing tag", QStringLiteral("<language>de"), FeedImport::Language, QStringLiteral("<none>")},
        {"first wherever it stands",
         QStringLiteral("<channel><item><pubDate>Mon, 02 Feb 2026</pubDate></item></channel>"), FeedImport::PubDate,
         QStringLiteral("Mon, 02 Feb 2026")},
        {"character data", QStringLiteral("<description><![CDATA[<p>A & B</p>]]></description>"),
         FeedImport::Description, QStringLiteral("<p>A & B</p>")},
        {"entities", QStringLiteral("<title>Tom &amp; Jerry &quot;&#228;&#xFC;&apos;&lt;&gt; &#0; &amp</title>"),
         FeedImport::Title, QStringLiteral("Tom & Jerry \"äü'<> &#0; &amp")},
        {"html entities", QStringLiteral("<title>20&deg;C &Eacute;t&eacute;&nbsp;&euro; &thetasym;&hellip;&yuml;&AElig;</title>"),
         FeedImport::Title, QStringLiteral("20°C Été\u00A0€ ϑ…ÿÆ")},
        {"html entities decoded once, letter case counts",
         QStringLiteral("<description>&amp;eacute; &EACUTE; &eacute &foo; &#eacute;</description>"),
         FeedImport::Description, QStringLiteral("&eacute; &EACUTE; &eacute &foo; &#eacute;")},
        {"whole link", QStringLiteral("<link> http://a.de/x?y=1&amp;z=2 </link>"), FeedImport::Link,
         QStringLiteral(" http://a.de/x?y=1&z=2 ")},
        {"empty", QStringLiteral("<copyright></copyright>"), FeedImport::Copyright, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(value(FeedImport::readChannel(c.text), c.field)), text(c.expected));
    }
}

TEST(FeedImport, HtmlEntitiesTakenOverAreWrittenAsCharacters)
{
    ChannelProperties c = channel(false);
    const FeedImport::ChannelReading r =
        FeedImport::readChannel(QStringLiteral("<title>Caf&eacute; bei 20&deg;C</title>"));
    c.usrTitel = value(r, FeedImport::Title);
    const Expected<QByteArray> result = FeedWriter::writeRss(c, {});
    ASSERT_TRUE(result) << text(result.error().message());
    EXPECT_TRUE(result->contains("<title>Caf\xC3\xA9 bei 20\xC2\xB0" "C</title>"));
    EXPECT_FALSE(result->contains("&amp;eacute;") || result->contains("&amp;deg;"));
}

TEST(FeedImport, FeedsAsLenientReadersListThem)
{
    const QString item = QStringLiteral("<rss version=\"0.91\"><channel><title>K</title>"
                                        "<item><title>%1</title><link>http://a.de/1</link></item>"
                                        "<item><title>Zwei</title></item></channel></rss>");
    const QString declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    const QString rss091 = QStringLiteral(
        "<!DOCTYPE rss PUBLIC \"-//Netscape Communications//DTD RSS 0.91//EN\"\n"
        "            \"http://my.netscape.com/publish/formats/rss-0.91.dtd\">\n");
    const struct {
        const char *name;
        QString text;
        QString firstTitle;
    } cases[] = {
        {"standard document type of RSS 0.91", declaration + rss091 + item.arg(QStringLiteral("Eins")),
         QStringLiteral("Eins")},
        {"internal subset with an entity",
         declaration + QStringLiteral("<!DOCTYPE rss [\n<!ELEMENT rss ANY>\n<!ENTITY firma \"M&#252;ller &amp; S&#246;hne\">\n]>")
             + item.arg(QStringLiteral("&firma; GmbH")),
         QStringLiteral("Müller & Söhne GmbH")},
        {"blank lines before the declaration", QStringLiteral("\n\n  \t\r\n") + declaration + item.arg(QStringLiteral("Eins")),
         QStringLiteral("Eins")},
        {"byte-order mark and blanks left in the text", QStringLiteral("\uFEFF\n") + declaration + item.arg(QStringLiteral("Eins")),
         QStringLiteral("Eins")},
        {"html entities", item.arg(QStringLiteral("Caf&eacute; 20&deg;C&nbsp;&ndash; &amp;eacute; &lt;b&gt;")),
         QStringLiteral("Café 20°C\u00A0– &eacute; <b>")},
        {"html entities with the document type of RSS 0.91",
         declaration + rss091 + item.arg(QStringLiteral("&Auml;rger &uuml;ber &szlig;")), QStringLiteral("Ärger über ß")},
        {"external entity never fetched",
         QStringLiteral("<?xml version=\"1.0\"?><!DOCTYPE rss [<!ENTITY x SYSTEM \"file:///etc/passwd\">"
                        "<!ENTITY y SYSTEM \"http://127.0.0.1:9/x\">]>")
             + item.arg(QStringLiteral("a&x;&y;b")),
         QStringLiteral("ab")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<NewsItem> rows = FeedImport::readItems(c.text);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(text(rows[0][NewsItem::rss_titel]), text(c.firstTitle));
        EXPECT_EQ(text(rows[0][NewsItem::rss_link]), "http://a.de/1");
        EXPECT_EQ(text(rows[1][NewsItem::rss_titel]), "Zwei");
    }
}

TEST(FeedImport, EachRowIsItsOwnItem)
{
    for (const bool logo : {true, false}) {
        SCOPED_TRACE(logo ? "logo" : "no logo");
        const QList<NewsItem> expected = threeItems();
        const QList<NewsItem> rows = FeedImport::readItems(written(logo, expected));
        ASSERT_EQ(rows.size(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            NewsItem want = expected.at(i);
            // The writer builds the GUID and writes the e-mail address with the author's name.
            want[NewsItem::rss_guid] = rows.at(i)[NewsItem::rss_guid];
            if (i == 1) {
                want[NewsItem::rss_autor] = QStringLiteral("anna@example.de (Anna)");
                want[NewsItem::rss_email].clear();
            }
            EXPECT_EQ(text(rows.at(i).rowText()), text(want.rowText()));
        }
    }
}

TEST(FeedImport, ItemFieldsComeFromTheirOwnItem)
{
    const QString feed = QStringLiteral(
        "<rss><channel><title>K</title><pubDate>Kanal</pubDate>"
        "<item><title>Eins</title><guid isPermaLink=\"false\">g1</guid><author>a@b.de</author>"
        "<description><![CDATA[<p>x\ty</p>\r\nz]]></description><category>A</category><category>B</category>"
        "<enclosure url=\"http://a.de/f.mp3?a=1&amp;b=2\" length=\"12\" type=\"audio/mpeg\"/></item>"
        "<item><title>Zwei <b>fett</b></title><unknown><title>innen</title></unknown></item>"
        "</channel></rss>");
    const QList<NewsItem> rows = FeedImport::readItems(feed);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(text(rows[0].rowText()),
              "Eins\t\t<p>x y</p> z\ta@b.de\t\t\t\tg1\t\thttp://a.de/f.mp3?a=1&b=2\t12\taudio/mpeg\tA");
    EXPECT_EQ(text(rows[1].rowText()), "Zwei fett\t\t\t\t\t\t\t\t\t\t\t\t");
}

TEST(FeedImport, TextsThatAreNoFeedListNothing)
{
    const QString laughs = QStringLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\">"
        "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">"
        "<!ENTITY lol2 \"&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;&lol1;\">"
        "<!ENTITY lol3 \"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">"
        "<!ENTITY lol4 \"&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;&lol3;\">"
        "<!ENTITY lol5 \"&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;&lol4;\">"
        "<!ENTITY lol6 \"&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;&lol5;\">"
        "<!ENTITY lol7 \"&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;&lol6;\">"
        "<!ENTITY lol8 \"&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;&lol7;\">"
        "<!ENTITY lol9 \"&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;&lol8;\">]>"
        "<rss><channel><item><title>&lol9;</title></item></channel></rss>");
    const struct {
        const char *name;
        QString text;
    } cases[] = {
        {"no items", written(true, {})},
        {"malformed", QStringLiteral("<rss><channel><item><title>A</title></item><item></channel>")},
        {"not xml", QStringLiteral("Fehler 404")},
        {"empty", QString()},
        {"entity expansion", laughs},
        {"undeclared entity of no html name", QStringLiteral("<rss><channel><item><title>&zzz;</title></item></channel></rss>")},
        {"text before the declaration", QStringLiteral("x <?xml version=\"1.0\"?><rss><item/></rss>")},
        {"upper-case item", QStringLiteral("<rss><ITEM><title>A</title></ITEM></rss>")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(FeedImport::readItems(c.text).isEmpty());
    }
}

TEST(Snippets, AttributesEscapedAndFeedAddressEncoded)
{
    const QString server = QStringLiteral("https://www.kuriando.de");
    EXPECT_EQ(text(Snippets::feedButton(QStringLiteral("http://"), server + Snippets::feedButtonPath(1))),
              "<a title=\"RSS-Newsfeed lesen\" href=\"http://\"><img border=\"0\" "
              "src=\"https://www.kuriando.de/kdo/buttons/feedicon2.jpg\" width=\"100\" height=\"50\"></a>");
    const QString odd = QStringLiteral("http://a.de/feed.php?a=1&b=\"2\"<x>#top");
    EXPECT_EQ(text(Snippets::feedButton(odd, QStringLiteral("p.jpg"))),
              "<a title=\"RSS-Newsfeed lesen\" href=\"http://a.de/feed.php?a=1&amp;b=&quot;2&quot;&lt;x&gt;#top\">"
              "<img border=\"0\" src=\"p.jpg\" width=\"100\" height=\"50\"></a>");
    EXPECT_EQ(text(Snippets::feedLink(QStringLiteral("Tom & \"Jerry\""), odd)),
              "<link rel=\"alternate\" type=\"application/rss+xml\" title=\"Tom &amp; &quot;Jerry&quot;\" "
              "href=\"http://a.de/feed.php?a=1&amp;b=&quot;2&quot;&lt;x&gt;#top\">");
    EXPECT_EQ(text(Snippets::firstValidatorAddress(server, QStringLiteral("http://a.de/f.php?a=1&b=2#x"))),
              "https://www.kuriando.de/check.cgi?url=http%3A%2F%2Fa.de%2Ff.php%3Fa%3D1%26b%3D2%23x");
    EXPECT_EQ(text(Snippets::secondValidatorAddress(server, QString())),
              "https://www.kuriando.de/rss-atom/validate?lang=ge&url=&version=rss_2_0");
}
