#include "app/core/textfile.h"
#include "app/feed/addresses.h"
#include "app/feed/feedwriter.h"
#include "feedfixtures.h"
#include "testenv.h"

#include <QMap>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

const ProgramVersion kVersion{3, 1, 7};

using FeedFixtures::fullChannel;
using FeedFixtures::item;

struct ParsedElement {
    QString text;
    QMap<QString, QString> attributes;
};

struct ParsedItem {
    QStringList order;
    QMap<QString, ParsedElement> elements;
    bool has(const char *name) const { return elements.contains(QLatin1String(name)); }
    QString text(const char *name) const { return elements.value(QLatin1String(name)).text; }
};

struct ParsedFeed {
    QString error;
    QString encoding;
    QStringList channelOrder;
    QMap<QString, QString> channel;
    QMap<QString, QString> image;
    QList<ParsedItem> items;
};

/** Reads the feed with an XML parser, so every test also checks that the bytes are well-formed. */
ParsedFeed parse(const QByteArray &bytes)
{
    ParsedFeed feed;
    QXmlStreamReader xml(bytes);
    auto fail = [&](const QString &why) {
        if (feed.error.isEmpty())
            feed.error = why;
    };
    xml.readNext();
    if (xml.tokenType() == QXmlStreamReader::StartDocument)
        feed.encoding = xml.documentEncoding().toString();
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("rss"))
        fail(QStringLiteral("no rss element"));
    else if (xml.attributes().value(QLatin1String("version")) != QLatin1String("2.0"))
        fail(QStringLiteral("no version"));
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("channel"))
        fail(QStringLiteral("no channel"));
    while (feed.error.isEmpty() && xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        feed.channelOrder.append(name);
        if (name == QLatin1String("image")) {
            while (xml.readNextStartElement())
                feed.image.insert(xml.name().toString(), xml.readElementText());
        } else if (name == QLatin1String("item")) {
            ParsedItem item;
            while (xml.readNextStartElement()) {
                ParsedElement element;
                for (const QXmlStreamAttribute &a : xml.attributes())
                    element.attributes.insert(a.name().toString(), a.value().toString());
                const QString child = xml.name().toString();
                element.text = xml.readElementText();
                item.order.append(child);
                item.elements.insert(child, element);
            }
            feed.items.append(item);
        } else {
            feed.channel.insert(name, xml.readElementText());
        }
    }
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        fail(xml.errorString());
    return feed;
}

QByteArray rss(const ChannelProperties &c, const QList<NewsItem> &items)
{
    const Expected<QByteArray> r = FeedWriter::writeRss(c, items, kVersion);
    EXPECT_TRUE(r) << r.error().message().toStdString();
    return r ? *r : QByteArray();
}

QStringList lines(const QByteArray &bytes)
{
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    out.removeLast();
    return out;
}

} // namespace

TEST(FeedWriterRss, GoldenFiles)
{
    ChannelProperties c = fullChannel();
    NewsItem first = item(u8("Grüße & mehr"), u8("<p>Ein \"Test\" mit&nbsp;Leerzeichen</p>\r\nZweite Zeile €"));
    first[NewsItem::rss_kategorie] = QStringLiteral("Allgemein");
    first[NewsItem::rss_anhang] = QStringLiteral("https://www.example.de/a.pdf?x=1&y=2");
    first[NewsItem::rss_groesse] = QStringLiteral("1024");
    first[NewsItem::rss_mime] = QStringLiteral("application/pdf");
    NewsItem second;
    second[NewsItem::rss_titel] = QStringLiteral("Nur ein Titel");

    struct Case {
        const char *fixture;
        ChannelProperties channel;
        QList<NewsItem> items;
    };
    ChannelProperties bare;
    bare.usrTitel = QStringLiteral("Leer");
    bare.rssISO = QStringLiteral("UTF-8");
    const Case cases[] = {
        {"feedwriter/two_items_latin1.xml", c, {first, second}},
        {"feedwriter/empty_list_no_image.xml", bare, {}},
    };
    for (const Case &tc : cases) {
        const QByteArray expected = TestEnv::readBytes(TestEnv::fixture(QString::fromLatin1(tc.fixture)));
        ASSERT_FALSE(expected.isEmpty()) << tc.fixture;
        EXPECT_EQ(rss(tc.channel, tc.items), expected) << tc.fixture;
        EXPECT_TRUE(parse(expected).error.isEmpty()) << tc.fixture;
    }
}

TEST(FeedWriterRss, EmptyListKeepsChannelAndImageBlockFollowsLogoAddress)
{
    struct Case {
        const char *logoUrl;
        const char *logoLink;
        bool image;
    };
    const Case cases[] = {{"https://www.example.de/logo.png", "https://www.example.de/", true},
                          {"", "https://www.example.de/", false}};
    for (const Case &tc : cases) {
        ChannelProperties c = fullChannel();
        c.usrLogoURL = QString::fromLatin1(tc.logoUrl);
        c.usrLogoLink = QString::fromLatin1(tc.logoLink);
        const QByteArray bytes = rss(c, {});
        const ParsedFeed feed = parse(bytes);
        ASSERT_TRUE(feed.error.isEmpty()) << feed.error.toStdString();
        EXPECT_TRUE(feed.items.isEmpty());
        QStringList expectedOrder{QStringLiteral("title"),    QStringLiteral("link"),
                                  QStringLiteral("description"), QStringLiteral("generator"),
                                  QStringLiteral("docs"),     QStringLiteral("language"),
                                  QStringLiteral("copyright"), QStringLiteral("managingEditor"),
                                  QStringLiteral("pubDate"),  QStringLiteral("lastBuildDate")};
        if (tc.image)
            expectedOrder.append(QStringLiteral("image"));
        EXPECT_EQ(feed.channelOrder, expectedOrder);
        EXPECT_EQ(feed.channel.value(QStringLiteral("title")), c.usrTitel);
        EXPECT_EQ(feed.channel.value(QStringLiteral("managingEditor")), u8("redaktion@example.de (Jürgen Beispiel)"));
        EXPECT_EQ(feed.channel.value(QStringLiteral("generator")),
                  QStringLiteral("Kuriando V3.1.7 (%1)").arg(Addresses::ProgramHomePage));
        EXPECT_EQ(feed.channel.value(QStringLiteral("docs")), Addresses::RssSpecification);
        if (tc.image) {
            EXPECT_EQ(feed.image.value(QStringLiteral("url")), c.usrLogoURL);
            EXPECT_EQ(feed.image.value(QStringLiteral("description")), c.usrLogoTitel);
        }
        const QStringList l = lines(bytes);
        EXPECT_EQ(l.last(), QStringLiteral("</rss>"));
        EXPECT_EQ(l.at(l.size() - 2), QStringLiteral("  </channel>"));
        EXPECT_EQ(l.size(), tc.image ? 21 : 15);
    }
}

TEST(FeedWriterRss, EmptyOptionalChannelElementsAreLeftOut)
{
    struct Case {
        const char *email;
        const char *name;
        const char *editor; // nullptr: no element
    };
    const Case cases[] = {
        {"", "", nullptr},
        {"", "Name ohne Adresse", nullptr},
        {"chef@example.de", "", "chef@example.de"},
        {"chef@example.de", "Chef & Co", "chef@example.de (Chef & Co)"},
    };
    for (const Case &tc : cases) {
        ChannelProperties c;
        c.usrEmail = QString::fromLatin1(tc.email);
        c.usrName = QString::fromLatin1(tc.name);
        const ParsedFeed feed = parse(rss(c, {}));
        ASSERT_TRUE(feed.error.isEmpty()) << feed.error.toStdString();
        QStringList expected{QStringLiteral("title"), QStringLiteral("link"), QStringLiteral("description"),
                             QStringLiteral("generator"), QStringLiteral("docs")};
        if (tc.editor)
            expected.append(QStringLiteral("managingEditor"));
        EXPECT_EQ(feed.channelOrder, expected) << tc.email << "|" << tc.name;
        if (tc.editor) {
            EXPECT_EQ(feed.channel.value(QStringLiteral("managingEditor")), QString::fromLatin1(tc.editor));
        }
    }
}

TEST(FeedWriterRss, ItemsCarryTheirOptionalElements)
{
    struct Case {
        const char *label;
        const char *link, *date, *guid, *email, *author, *category, *enclosure, *size, *mime;
        QStringList order;
        const char *authorText;
        const char *length;
        const char *type = nullptr;
    };
    const QString t = QStringLiteral("title"), l = QStringLiteral("link"), d = QStringLiteral("description"),
                  p = QStringLiteral("pubDate"), g = QStringLiteral("guid"), a = QStringLiteral("author"),
                  k = QStringLiteral("category"), e = QStringLiteral("enclosure");
    const Case cases[] = {
        {"all", "http://x/", "Fri, 18 Dec 2026 09:00:00 GMT", "{G}", "a@x.de", "Anna", "Kat", "http://x/f.mp3", "99",
         "audio/mpeg3", {t, l, d, p, g, a, k, e}, "a@x.de (Anna)", "99"},
        {"bare", "", "", "", "", "", "", "", "", "", {t, d}, nullptr, nullptr},
        {"author without mail", "", "", "", "", "Anna", "", "", "", "", {t, d}, nullptr, nullptr},
        {"mail without author", "", "", "", "a@x.de", "", "", "", "", "", {t, d, a}, "a@x.de", nullptr},
        {"enclosure without size", "", "", "", "", "", "", "http://x/f.zip", "", "", {t, d, e}, nullptr, "0",
         "application/zip"},
        {"size without enclosure", "", "", "", "", "", "", "", "12", "application/zip", {t, d}, nullptr, nullptr},
        {"category only", "", "", "", "", "", "Kat", "", "", "", {t, d, k}, nullptr, nullptr},
    };
    for (const Case &tc : cases) {
        NewsItem n;
        n[NewsItem::rss_titel] = QStringLiteral("T");
        n[NewsItem::rss_beschreibung] = QString();
        n[NewsItem::rss_link] = QString::fromLatin1(tc.link);
        n[NewsItem::rss_erscheinung] = QString::fromLatin1(tc.date);
        n[NewsItem::rss_guid] = QString::fromLatin1(tc.guid);
        n[NewsItem::rss_email] = QString::fromLatin1(tc.email);
        n[NewsItem::rss_autor] = QString::fromLatin1(tc.author);
        n[NewsItem::rss_kategorie] = QString::fromLatin1(tc.category);
        n[NewsItem::rss_anhang] = QString::fromLatin1(tc.enclosure);
        n[NewsItem::rss_groesse] = QString::fromLatin1(tc.size);
        n[NewsItem::rss_mime] = QString::fromLatin1(tc.mime);
        const ParsedFeed feed = parse(rss(ChannelProperties{}, {n}));
        ASSERT_TRUE(feed.error.isEmpty()) << tc.label << feed.error.toStdString();
        ASSERT_EQ(feed.items.size(), 1) << tc.label;
        const ParsedItem &it = feed.items.first();
        EXPECT_EQ(it.order, tc.order) << tc.label;
        if (tc.authorText) {
            EXPECT_EQ(it.text("author"), QString::fromLatin1(tc.authorText)) << tc.label;
        }
        if (it.has("guid")) {
            EXPECT_EQ(it.elements.value(g).attributes.value(QStringLiteral("isPermaLink")), QStringLiteral("false"));
        }
        if (tc.length) {
            const auto attrs = it.elements.value(e).attributes;
            EXPECT_EQ(attrs.value(QStringLiteral("url")), QString::fromLatin1(tc.enclosure)) << tc.label;
            EXPECT_EQ(attrs.value(QStringLiteral("length")), QString::fromLatin1(tc.length)) << tc.label;
            EXPECT_EQ(attrs.value(QStringLiteral("type")), QString::fromLatin1(tc.type ? tc.type : tc.mime)) << tc.label;
        }
    }
}

TEST(FeedWriterRss, DescriptionsReachTheReaderAsTheHtmlTheyHold)
{
    struct Case {
        const char *description;
        const char *raw;    // as written between the tags
        const char *parsed; // as a reader sees it
    };
    const Case cases[] = {
        {"<b>fett</b>", "&lt;b&gt;fett&lt;/b&gt;", "<b>fett</b>"},
        {"a > b", "a &gt; b", "a > b"},
        {"<a href=\"x\">y</a>", "&lt;a href=&quot;x&quot;&gt;y&lt;/a&gt;", "<a href=\"x\">y</a>"},
        {"it's", "it's", "it's"},
        {"A&nbsp;B", "A&amp;nbsp;B", "A&nbsp;B"},
        {"Tom & Jerry", "Tom &amp; Jerry", "Tom & Jerry"},
        {"eins\r\nzwei", "eins&lt;br /&gt;\nzwei", "eins<br />\nzwei"},
        {"eins\rzwei", "eins&lt;br /&gt;zwei", "eins<br />zwei"},
        {"x\x01y\x1Fz\tw", "xyz\tw", "xyz\tw"},
    };
    for (const Case &tc : cases) {
        const NewsItem n = item(QStringLiteral("T"), QString::fromUtf8(tc.description));
        const QByteArray bytes = rss(ChannelProperties{}, {n});
        EXPECT_TRUE(bytes.contains(QByteArray("<description>") + tc.raw + "</description>\r\n")) << tc.description;
        const ParsedFeed feed = parse(bytes);
        ASSERT_TRUE(feed.error.isEmpty()) << tc.description << " " << feed.error.toStdString();
        ASSERT_EQ(feed.items.size(), 1);
        EXPECT_EQ(feed.items.first().text("description"), QString::fromUtf8(tc.parsed)) << tc.description;
    }
}

TEST(FeedWriterRss, EveryValueIsEscapedForXml)
{
    const QString nasty = u8("A & B <c> \"d\" ]]> \x02");
    const QString clean = u8("A & B <c> \"d\" ]]> ");
    // Addresses are written as URIs.
    const QString cleanAddress = QStringLiteral("A%20&%20B%20%3Cc%3E%20%22d%22%20]]%3E");
    ChannelProperties c;
    c.usrTitel = nasty;
    c.usrLink = nasty;
    c.usrBeschreibung = nasty;
    c.usrSprache = nasty;
    c.usrCopyright = nasty;
    c.usrEmail = nasty;
    c.usrName = nasty;
    c.usrErscheinung = nasty;
    c.usrlast = nasty;
    c.usrLogoURL = nasty;
    c.usrLogoLink = nasty;
    c.usrLogoTitel = nasty;
    NewsItem n;
    for (QString &f : n.fields)
        f = nasty;
    const ParsedFeed feed = parse(rss(c, {n}));
    ASSERT_TRUE(feed.error.isEmpty()) << feed.error.toStdString();
    EXPECT_EQ(feed.channel.value(QStringLiteral("link")), cleanAddress);
    for (const char *name : {"title", "description", "language", "copyright", "managingEditor", "pubDate",
                             "lastBuildDate"})
        EXPECT_EQ(feed.channel.value(QLatin1String(name)), name == std::string("managingEditor")
                                                               ? clean + QStringLiteral(" (") + clean + QStringLiteral(")")
                                                               : clean)
            << name;
    for (const char *name : {"url", "link"})
        EXPECT_EQ(feed.image.value(QLatin1String(name)), cleanAddress) << name;
    for (const char *name : {"title", "description"})
        EXPECT_EQ(feed.image.value(QLatin1String(name)), clean) << name;
    ASSERT_EQ(feed.items.size(), 1);
    const ParsedItem &it = feed.items.first();
    for (const char *name : {"title", "pubDate", "guid", "category"})
        EXPECT_EQ(it.text(name), clean) << name;
    EXPECT_EQ(it.text("link"), cleanAddress);
    const auto attrs = it.elements.value(QStringLiteral("enclosure")).attributes;
    EXPECT_EQ(attrs.value(QStringLiteral("url")), cleanAddress);
    EXPECT_EQ(attrs.value(QStringLiteral("length")), clean);
    EXPECT_EQ(attrs.value(QStringLiteral("type")), clean);
}

TEST(FeedWriterRss, WritesTheDeclaredCharacterSet)
{
    struct Case {
        const char *charset;
        QByteArray titleBytes;
    };
    const Case cases[] = {
        {"UTF-8", QByteArray("<title>Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x98\x80</title>")},
        {"ISO-8859-1", QByteArray("<title>Gr\xFC\xDF" "e &#8364; &#128512;</title>")},
        {"ISO-8859-15", QByteArray("<title>Gr\xFC\xDF" "e \xA4 &#128512;</title>")},
        {"us-ascii", QByteArray("<title>Gr&#252;&#223;e &#8364; &#128512;</title>")},
    };
    const QString title = u8("Grüße € \xF0\x9F\x98\x80");
    for (const Case &tc : cases) {
        ChannelProperties c;
        c.usrTitel = title;
        c.rssISO = QString::fromLatin1(tc.charset);
        NewsItem n = item(title, u8("<p>Öl für 5 €</p>"));
        const QByteArray bytes = rss(c, {n});
        EXPECT_TRUE(bytes.startsWith(QByteArray("<?xml version=\"1.0\" encoding=\"") + tc.charset + "\"?>\r\n"));
        EXPECT_TRUE(bytes.contains(tc.titleBytes)) << tc.charset;
        const ParsedFeed feed = parse(bytes);
        ASSERT_TRUE(feed.error.isEmpty()) << tc.charset << " " << feed.error.toStdString();
        EXPECT_EQ(feed.channel.value(QStringLiteral("title")), title) << tc.charset;
        ASSERT_EQ(feed.items.size(), 1);
        EXPECT_EQ(feed.items.first().text("title"), title) << tc.charset;
        EXPECT_EQ(feed.items.first().text("description"), u8("<p>Öl für 5 €</p>")) << tc.charset;
    }
}

TEST(FeedWriterRss, SingleByteSetsWriteIconvsOwnBytes)
{
    // Letters of many scripts, so that every set holds some and lacks others; markup and a character beyond 16 bits.
    const QString text = u8("Grüße € Łódź Ωμέγα Привет שלום سلام กข ŞĞ ĉĝ āē őű ẞ ţș Ŵŷ š ¤ \xF0\x9F\x98\x80 <b>&\"</b>");
    ChannelProperties c = fullChannel();
    c.usrTitel = text;
    const QList<NewsItem> items{item(text, text + QStringLiteral("\r")), item(QStringLiteral("T"), text)};
    c.rssISO = QStringLiteral("UTF-8");
    const QString utf8Feed = QString::fromUtf8(rss(c, items));
    for (const char *charset : {"ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6", "ISO-8859-7",
                                "ISO-8859-8", "ISO-8859-9", "ISO-8859-10", "ISO-8859-11", "ISO-8859-13", "ISO-8859-14",
                                "ISO-8859-15", "ISO-8859-16"}) {
        c.rssISO = QString::fromLatin1(charset);
        QString expected = utf8Feed;
        expected.replace(QStringLiteral("encoding=\"UTF-8\""), QStringLiteral("encoding=\"%1\"").arg(c.rssISO));
        EXPECT_TRUE(rss(c, items) == TestEnv::iconvOwnBytes(charset, expected)) << charset;
    }
}

TEST(FeedWriterRss, NonCharactersAndLoneSurrogatesStayWellFormed)
{
    // U+FFFE, U+FFFF and a lone surrogate (from pasted text or an odd news file) have no place in XML.
    const QString odd = QStringLiteral("a") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xD800) + QStringLiteral("b");
    const QString shown = QStringLiteral("a") + QChar(0xFFFD) + QChar(0xFFFD) + QChar(0xFFFD) + QStringLiteral("b");
    for (const char *charset : {"UTF-8", "ISO-8859-1", "ISO-8859-15", "us-ascii"}) {
        ChannelProperties c;
        c.usrTitel = odd;
        c.rssISO = QString::fromLatin1(charset);
        const ParsedFeed feed = parse(rss(c, {item(odd, odd)}));
        ASSERT_TRUE(feed.error.isEmpty()) << charset << " " << feed.error.toStdString();
        EXPECT_EQ(feed.channel.value(QStringLiteral("title")), shown) << charset;
        EXPECT_EQ(feed.items.first().text("description"), shown) << charset;
    }
}

TEST(FeedWriterRss, UnknownCharacterSetGivesMessageAndNoBytes)
{
    for (const char *charset : {"KLINGONISCH", "", "UTF-8//IGNORE"}) {
        ChannelProperties c = fullChannel();
        c.rssISO = QString::fromLatin1(charset);
        const Expected<QByteArray> r = FeedWriter::writeRss(c, {item(QStringLiteral("T"), QStringLiteral("D"))}, kVersion);
        ASSERT_FALSE(r) << charset;
        EXPECT_EQ(r.error().cause(), Error::Cause::Refused) << charset;
        EXPECT_TRUE(r.error().message().contains(QStringLiteral("Kodierung"))) << charset;
    }
}

TEST(FeedWriterHtml, TwoItemsGiveTheExactLines)
{
    ChannelProperties c = fullChannel();
    c.usrTitel = u8("Köln & <Umgebung>");
    NewsItem first = item(QStringLiteral("Erste"), u8("<p>Über&nbsp;<b>alles</b> € 日</p>"));
    first[NewsItem::rss_anhang] = QStringLiteral("https://www.example.de/a.pdf");
    first[NewsItem::rss_groesse] = QString();
    first[NewsItem::rss_mime] = QStringLiteral("application/pdf");
    NewsItem second = item(QStringLiteral("Zweite"), QStringLiteral("Text"));
    second[NewsItem::rss_email] = QString();
    second[NewsItem::rss_groesse] = QStringLiteral("12");
    second[NewsItem::rss_mime] = QStringLiteral("text/plain");

    const Expected<QByteArray> r = FeedWriter::writeHtml(c, {first, second}, kVersion);
    ASSERT_TRUE(r);
    const QString home = Addresses::ProgramHomePage;
    const QStringList expected{
        QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">"),
        QStringLiteral("<html>"),
        QStringLiteral(" <head>"),
        QStringLiteral(" <meta name=\"generator\" content=\"Kuriando V3.1.7 (%1)\">").arg(home),
        QStringLiteral("  <title>K\xF6ln &amp; &lt;Umgebung&gt;</title>"),
        QStringLiteral(" </head>"),
        QStringLiteral(" <body>"),
        QStringLiteral("<table style=\"text-align: left; width: 100%;\" border=\"0\" cellpadding=\"2\" cellspacing=\"2\">"),
        QStringLiteral("<tbody><tr><td style=\"vertical-align: top;\">"),
        QStringLiteral("<big><big><big><b>K\xF6ln &amp; &lt;Umgebung&gt;</big></big></big></b><br><small>Nachrichten rund um den "
                       "Dom</small><br><small>Erstmals erschienen am: Thu, 01 Jan 2026 08:00:00 GMT&nbsp; &nbsp; "
                       "&nbsp; &nbsp;Sprache: de-de<br>Letzte \xC4nderung am: Sat, 19 Dec 2026 10:15:08 GMT</small>"),
        QStringLiteral("</td>"),
        QStringLiteral("<td style=\"text-align: right; vertical-align: top;\">"),
        QStringLiteral("<a href=\"https://www.example.de/\"><img style=\"border: 0px solid ;\" alt=\"Logo\" "
                       "src=\"https://www.example.de/logo.png\"></a>"),
        QStringLiteral("</td></tr></tbody></table>"),
        QStringLiteral("<br>"),
        QStringLiteral("Hier die Nachrichten:<br>"),
        QStringLiteral("<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" cellspacing=\"2\">"),
        QStringLiteral("<tbody><tr><td style=\"background-color: rgb(255, 153, 0);\">"),
        QStringLiteral("<b><a href=\"https://www.example.de/a\">Erste</a></b><br>"),
        QStringLiteral("<small>Erschienen am: Fri, 18 Dec 2026 09:00:00 GMT&nbsp; &nbsp; &nbsp; &nbsp;Autor: <a "
                       "href=\"mailto:anna@example.de\">Anna</small></a></td></tr>"),
        QStringLiteral("<tr><td><p>\xDC" "ber&nbsp;<b>alles</b> \x80 &#26085;</p>"),
        QStringLiteral("<hr>"),
        QStringLiteral("Anhang: <b><a href=\"https://www.example.de/a.pdf\"> https://www.example.de/a.pdf</a></b><br>"),
        QStringLiteral("<small>Gr\xF6\xDF" "e: <i></i><br>"),
        QStringLiteral("Typ: <i>application/pdf</i></small>"),
        QStringLiteral("</td></tr></tbody></table>"),
        QStringLiteral("<br><br>"),
        QStringLiteral("<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" cellspacing=\"2\">"),
        QStringLiteral("<tbody><tr><td style=\"background-color: rgb(255, 153, 0);\">"),
        QStringLiteral("<b><a href=\"https://www.example.de/a\">Zweite</a></b><br>"),
        QStringLiteral("<small>Erschienen am: Fri, 18 Dec 2026 09:00:00 GMT&nbsp; &nbsp; &nbsp; &nbsp;Autor: <a "
                       "href=\"mailto:\">Anna</small></a></td></tr>"),
        QStringLiteral("<tr><td>Text"),
        QStringLiteral("</td></tr></tbody></table>"),
        QStringLiteral("<br><br>"),
        QStringLiteral(" </body>"),
        QStringLiteral("</html>"),
    };
    // The page's bytes are Windows-1252; Latin-1 reading keeps one character per byte for the comparison.
    EXPECT_EQ(lines(*r), expected);
}

TEST(FeedWriterHtml, EmptyListGivesHeaderAndEnd)
{
    ChannelProperties c;
    const Expected<QByteArray> r = FeedWriter::writeHtml(c, {}, kVersion);
    ASSERT_TRUE(r);
    const QStringList l = lines(*r);
    ASSERT_EQ(l.size(), 18);
    EXPECT_EQ(l.at(12), QStringLiteral("<a href=\"\"><img style=\"border: 0px solid ;\" alt=\"\" src=\"\"></a>"));
    EXPECT_EQ(l.at(15), QStringLiteral("Hier die Nachrichten:<br>"));
    EXPECT_EQ(l.at(16), QStringLiteral(" </body>"));
}

TEST(FeedWriterRss, AddressesAreWrittenAsAsciiUris)
{
    struct Case {
        const char *typed;
        const char *written;
    };
    const Case cases[] = {
        {"https://example.org/straße/ü b.html", "https://example.org/stra%C3%9Fe/%C3%BC%20b.html"},
        {"https://münchen.example/", "https://xn--mnchen-3ya.example/"},
        {"https://example.org/schon%20kodiert?q=%C3%BC", "https://example.org/schon%20kodiert?q=%C3%BC"},
        {" https://example.org/a\x02" "b ", "https://example.org/ab"},
    };
    for (const Case &tc : cases) {
        const QString typed = u8(tc.typed);
        const QString written = QString::fromLatin1(tc.written);
        ChannelProperties c = fullChannel();
        c.usrLink = typed;
        c.usrLogoURL = typed;
        c.usrLogoLink = typed;
        NewsItem n = item(QStringLiteral("T"), QStringLiteral("D"));
        n[NewsItem::rss_link] = typed;
        n[NewsItem::rss_guid] = typed;
        n[NewsItem::rss_anhang] = typed;
        n[NewsItem::rss_mime] = QStringLiteral("text/html");
        for (const char *charset : {"UTF-8", "ISO-8859-1"}) {
            c.rssISO = QString::fromLatin1(charset);
            const ParsedFeed feed = parse(rss(c, {n}));
            ASSERT_TRUE(feed.error.isEmpty()) << tc.typed << " " << feed.error.toStdString();
            EXPECT_EQ(feed.channel.value(QStringLiteral("link")), written) << tc.typed;
            EXPECT_EQ(feed.image.value(QStringLiteral("url")), written) << tc.typed;
            EXPECT_EQ(feed.image.value(QStringLiteral("link")), written) << tc.typed;
            const ParsedItem &it = feed.items.first();
            EXPECT_EQ(it.text("link"), written) << tc.typed;
            EXPECT_EQ(it.text("guid"), written) << tc.typed;
            EXPECT_EQ(it.elements.value(QStringLiteral("enclosure")).attributes.value(QStringLiteral("url")), written)
                << tc.typed;
        }
    }
    // A guid that is no address stays as it is.
    NewsItem n = item(QStringLiteral("T"), QStringLiteral("D"));
    n[NewsItem::rss_guid] = u8("{Schlüssel 1}");
    EXPECT_EQ(parse(rss(fullChannel(), {n})).items.first().text("guid"), u8("{Schlüssel 1}"));
}

TEST(FeedWriterRss, AnEmptyMimeBoxTakesTheTypeOfTheAddress)
{
    struct Case {
        const char *address;
        const char *type;
    };
    const Case cases[] = {
        {"https://example.org/pakete/Alles neu.ZIP", "application/zip"},
        {"https://example.org/a.zip?version=2", "application/zip"},
        {"https://example.org/daten.unbekannt", "application/octet-stream"},
        {"https://example.org/ohne-endung", "application/octet-stream"},
    };
    for (const Case &tc : cases) {
        NewsItem n = item(QStringLiteral("T"), QStringLiteral("D"));
        n[NewsItem::rss_anhang] = QString::fromLatin1(tc.address);
        n[NewsItem::rss_mime] = QStringLiteral("  ");
        const ParsedFeed feed = parse(rss(fullChannel(), {n}));
        ASSERT_TRUE(feed.error.isEmpty()) << feed.error.toStdString();
        const auto attrs = feed.items.first().elements.value(QStringLiteral("enclosure")).attributes;
        EXPECT_EQ(attrs.value(QStringLiteral("type")), QString::fromLatin1(tc.type)) << tc.address;
        EXPECT_EQ(attrs.value(QStringLiteral("length")), QStringLiteral("0")) << tc.address;
    }
}

TEST(FeedWriterRss, BlankValuesCountAsEmpty)
{
    // Blanks, dropped controls (C0 and C1) and mixtures of them.
    const QString blank = QStringLiteral(" \t ") + QChar(0x01) + QChar(0x85) + QChar(0x9F) + QStringLiteral(" ");
    ChannelProperties c = fullChannel();
    c.usrSprache = blank;
    c.usrCopyright = blank;
    c.usrEmail = blank;
    c.usrErscheinung = blank;
    c.usrlast = blank;
    c.usrLogoURL = blank;
    NewsItem n = item(QStringLiteral("T"), QStringLiteral("D"));
    for (NewsItem::Field column : {NewsItem::rss_link, NewsItem::rss_erscheinung, NewsItem::rss_guid,
                                    NewsItem::rss_email, NewsItem::rss_kategorie, NewsItem::rss_anhang})
        n[column] = blank;
    NewsItem mailOnly = item(QStringLiteral("T"), QStringLiteral("D"));
    mailOnly[NewsItem::rss_autor] = blank;
    const ParsedFeed feed = parse(rss(c, {n, mailOnly}));
    ASSERT_TRUE(feed.error.isEmpty()) << feed.error.toStdString();
    EXPECT_EQ(feed.channelOrder, (QStringList{QStringLiteral("title"), QStringLiteral("link"),
                                              QStringLiteral("description"), QStringLiteral("generator"),
                                              QStringLiteral("docs"), QStringLiteral("item"), QStringLiteral("item")}));
    EXPECT_EQ(feed.items.at(0).order, (QStringList{QStringLiteral("title"), QStringLiteral("description")}));
    EXPECT_EQ(feed.items.at(1).text("author"), QStringLiteral("anna@example.de"));
}

TEST(FeedWriterRss, LogoWithoutLinkLeadsToTheChannel)
{
    ChannelProperties c = fullChannel();
    c.usrLink = QStringLiteral("https://www.example.de/start");
    c.usrLogoLink = QString();
    const ParsedFeed feed = parse(rss(c, {}));
    ASSERT_TRUE(feed.error.isEmpty()) << feed.error.toStdString();
    EXPECT_EQ(feed.image.value(QStringLiteral("link")), QStringLiteral("https://www.example.de/start"));
}

TEST(FeedWriterRss, C1ControlsAreDroppedAndLessThanIsAReferenceInPlainText)
{
    const QString title = QStringLiteral("a") + QChar(0x80) + QStringLiteral("<b") + QChar(0x9F) + QChar(0x85)
        + QStringLiteral("c");
    for (const char *charset : {"UTF-8", "ISO-8859-1", "ISO-8859-15", "us-ascii", "windows-1252"}) {
        ChannelProperties c = fullChannel();
        c.rssISO = QString::fromLatin1(charset);
        c.usrTitel = title;
        const QByteArray bytes = rss(c, {item(title, title)});
        EXPECT_TRUE(bytes.contains("<title>a&#x3C;bc</title>")) << charset;
        EXPECT_TRUE(bytes.contains("<description>a&lt;bc</description>")) << charset;
        const ParsedFeed feed = parse(bytes);
        ASSERT_TRUE(feed.error.isEmpty()) << charset << " " << feed.error.toStdString();
        EXPECT_EQ(feed.channel.value(QStringLiteral("title")), QStringLiteral("a<bc")) << charset;
        EXPECT_EQ(feed.items.first().text("description"), QStringLiteral("a<bc")) << charset;
    }
}

TEST(FeedWriterRss, SetsThatDoNotWriteAsciiAsAsciiAreRefused)
{
    for (const char *charset : {"UTF-7", "UTF-16", "UTF-16LE", "UTF-32", "UCS-2", "IBM037", "EBCDIC-US"}) {
        ChannelProperties c = fullChannel();
        c.rssISO = QString::fromLatin1(charset);
        const Expected<QByteArray> r = FeedWriter::writeRss(c, {item(QStringLiteral("T"), QStringLiteral("D"))}, kVersion);
        ASSERT_FALSE(r) << charset;
        EXPECT_EQ(r.error().cause(), Error::Cause::Refused) << charset;
        EXPECT_EQ(r.error().message(), QStringLiteral("Der Text lässt sich in der Kodierung \"%1\" nicht schreiben. Bitte wählen "
                                          "Sie eine andere Kodierung.")
                               .arg(QString::fromLatin1(charset)))
            << charset;
    }
    for (const char *charset : {"ISO-8859-5", "KOI8-R", "SHIFT_JIS", "windows-1250"}) {
        ChannelProperties c = fullChannel();
        c.rssISO = QString::fromLatin1(charset);
        const Expected<QByteArray> r = FeedWriter::writeRss(c, {}, kVersion);
        EXPECT_TRUE(r) << charset << " " << r.error().message().toStdString();
    }
}

TEST(FeedWriterHtml, ControlsAreDroppedAndUnassignedBytesNeverWritten)
{
    QString title = QStringLiteral("a");
    for (char16_t u : {0x01, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x85})
        title += QChar(u);
    title += QStringLiteral("b \u20AC \u65E5");
    NewsItem n = item(title, title);
    ChannelProperties c = fullChannel();
    c.usrTitel = title;
    const Expected<QByteArray> r = FeedWriter::writeHtml(c, {n}, kVersion);
    ASSERT_TRUE(r);
    for (char b : {'\x01', '\x81', '\x8D', '\x8F', '\x90', '\x9D', '\x85'})
        EXPECT_FALSE(r->contains(b)) << int(uchar(b));
    EXPECT_EQ(r->count("ab \x80 &#26085;"), 4);
}
