/*
 * Writes a channel and four news items to an HTML page and checks that markup characters in
 * titles, links and authors come back as plain text, while the descriptions still act as HTML. The
 * page is not compared as a string: pageLinks hands it to a QTextDocument, and the test looks at
 * the plain text and the links that a reader of the page would get.
 */
#include "feedfixtures.h"

#include "app/core/textfile.h"
#include "app/feed/feedwriter.h"

#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

// The written page read back by Qt's HTML parser (which is why this test links the GUI layer).

namespace {

const ProgramVersion kVersion{3, 1, 7};

using FeedFixtures::fullChannel;
using FeedFixtures::item;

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
    // The writer returns bytes, so they are decoded as Windows-1252 before the parser sees them.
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
            // Qt splits a line into fragments wherever the character format changes, so one link
            // may arrive in pieces. Neighbouring pieces with the same href are joined again. Two
            // separate links that follow each other with equal targets would be joined too, which
            // is why the items below get different links.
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
        // The size before the append numbers the links 0 to 3. The quote in the address would end
        // an unescaped href attribute early, and the comparison below would then miss it.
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
        // The channel's link continues with "?" where the item links have a quote, so it is not
        // counted as an item header.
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
    // The tags must have taken effect: if the description had been escaped, "<b>fett" would be
    // readable in the plain text.
    EXPECT_FALSE(text.contains(QStringLiteral("<b>fett")));
    EXPECT_EQ(links.first().href, c.usrLink);
}

