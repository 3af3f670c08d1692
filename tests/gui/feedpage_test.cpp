#include "app/core/textfile.h"
#include "app/feed/feedwriter.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

// The written page read back by Qt's HTML parser (which is why this test links the GUI layer).

namespace {

QString u8(const char *s) { return QString::fromUtf8(s); }

const ProgramVersion kVersion{3, 1, 7};

ChannelProperties fullChannel()
{
    ChannelProperties c;
    c.usrTitel = u8("Neues aus Köln");
    c.usrBeschreibung = u8("Nachrichten rund um den Dom");
    c.usrLink = QStringLiteral("https://www.example.de/");
    c.usrEmail = QStringLiteral("redaktion@example.de");
    c.usrName = u8("Jürgen Beispiel");
    c.usrCopyright = QStringLiteral("Example GmbH");
    c.usrSprache = QStringLiteral("de-de");
    c.usrErscheinung = QStringLiteral("Thu, 01 Jan 2026 08:00:00 GMT");
    c.usrlast = QStringLiteral("Sat, 19 Dec 2026 10:15:08 GMT");
    c.usrLogoURL = QStringLiteral("https://www.example.de/logo.png");
    c.usrLogoLink = QStringLiteral("https://www.example.de/");
    c.usrLogoTitel = QStringLiteral("Logo");
    c.usrGUID = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    c.rssISO = QStringLiteral("ISO-8859-1");
    return c;
}

NewsItem item(const QString &title, const QString &description)
{
    NewsItem n;
    n[NewsItem::rss_titel] = title;
    n[NewsItem::rss_link] = QStringLiteral("https://www.example.de/a");
    n[NewsItem::rss_beschreibung] = description;
    n[NewsItem::rss_autor] = QStringLiteral("Anna");
    n[NewsItem::rss_email] = QStringLiteral("anna@example.de");
    n[NewsItem::rss_homepage] = QStringLiteral("https://anna.example.de/");
    n[NewsItem::rss_erscheinung] = QStringLiteral("Fri, 18 Dec 2026 09:00:00 GMT");
    n[NewsItem::rss_guid] = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    n[NewsItem::rss_copyright] = QStringLiteral("Anna");
    return n;
}

} // namespace

namespace {

struct PageLink {
    QString href;
    QString text;
};

/** The page read by Qt's HTML parser: its plain text and its links in order. */
QList<PageLink> pageLinks(const QByteArray &page, QString *plainText)
{
    QTextDocument doc;
    doc.setHtml(TextFile::decodeWindows1252(page));
    if (plainText)
        *plainText = doc.toPlainText();
    QList<PageLink> links;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString href = f.charFormat().anchorHref();
            if (href.isEmpty())
                continue;
            if (!links.isEmpty() && links.last().href == href && f.charFormat().isAnchor())
                links.last().text += f.text();
            else
                links.append({href, f.text()});
        }
    }
    return links;
}

} // namespace

TEST(FeedWriterHtml, ValuesAreEscapedSoEveryItemHeaderStays)
{
    ChannelProperties c = fullChannel();
    c.usrTitel = QStringLiteral("Tom & Jerry <script>");
    c.usrLink = QStringLiteral("https://example.org/?a=1&b=\"2\"");
    const QStringList titles = {QStringLiteral("<script>alert(1)</script>"), QStringLiteral("a<b"),
                                QStringLiteral("Tom & Jerry"), QStringLiteral("x\" onclick=\"y")};
    QList<NewsItem> items;
    for (const QString &title : titles) {
        NewsItem n = item(title, QStringLiteral("<b>fett</b> &amp; mehr"));
        n[NewsItem::rss_link] = QStringLiteral("https://example.org/\"") + QString::number(items.size());
        n[NewsItem::rss_autor] = QStringLiteral("A<B>");
        items.append(n);
    }
    const Expected<QByteArray> r = FeedWriter::writeHtml(c, items, kVersion);
    ASSERT_TRUE(r);
    QString text;
    const QList<PageLink> links = pageLinks(*r, &text);
    QList<PageLink> headers;
    for (const PageLink &l : links) {
        if (l.href.startsWith(QLatin1String("https://example.org/\"")))
            headers.append(l);
    }
    ASSERT_EQ(headers.size(), titles.size());
    for (qsizetype i = 0; i < titles.size(); ++i) {
        EXPECT_EQ(headers.at(i).text, titles.at(i));
        EXPECT_EQ(headers.at(i).href, QStringLiteral("https://example.org/\"") + QString::number(i));
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Tom & Jerry <script>")));
    EXPECT_TRUE(text.contains(QStringLiteral("A<B>")));
    // The descriptions stay HTML.
    EXPECT_TRUE(text.contains(QStringLiteral("fett & mehr")));
    EXPECT_FALSE(text.contains(QStringLiteral("<b>fett")));
    EXPECT_EQ(links.first().href, c.usrLink);
}

