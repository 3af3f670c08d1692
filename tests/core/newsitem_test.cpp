#include "app/feed/newsitem.h"

#include <gtest/gtest.h>

TEST(NewsItem, RowTextKeepsThirteenFieldsInOrder)
{
    NewsItem item;
    for (int i = 0; i < NewsItem::FieldCount; ++i)
        item.fields[i] = QString::number(i);
    item[NewsItem::rss_beschreibung] = QString::fromUtf8("<p>Grüße</p>");
    const QString row = item.rowText();
    EXPECT_EQ(row.count(QLatin1Char('\t')), 12);
    EXPECT_EQ(NewsItem::fromRowText(row), item);
    EXPECT_EQ(NewsItem::fromRowText(row)[NewsItem::rss_kategorie], QStringLiteral("12"));
}

TEST(NewsItem, FromRowTextFillsMissingAndDropsExtraParts)
{
    struct Case {
        const char *row;
        int nonEmpty;
        const char *last;
    };
    const Case cases[] = {
        {"", 0, ""},
        {"Titel", 1, ""},
        {"Titel\thttp://x\t\tAutor", 3, ""},
        {"a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm", 13, "m"},
        {"a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tzu viel\tnoch mehr", 13, "m"},
    };
    for (const Case &c : cases) {
        const NewsItem item = NewsItem::fromRowText(QString::fromUtf8(c.row));
        int nonEmpty = 0;
        for (const QString &f : item.fields)
            nonEmpty += f.isEmpty() ? 0 : 1;
        EXPECT_EQ(nonEmpty, c.nonEmpty) << c.row;
        EXPECT_EQ(item[NewsItem::rss_kategorie], QString::fromUtf8(c.last)) << c.row;
    }
    EXPECT_EQ(NewsItem::fromRowText(QStringLiteral("Titel\thttp://x\t\tAutor"))[NewsItem::rss_autor],
              QStringLiteral("Autor"));
    EXPECT_EQ(NewsItem().rowText(), QString(12, QLatin1Char('\t')));
}

TEST(NewsItem, Utf8RowsReadAsTheirText)
{
    // The list's own form and the text form give the same item, umlauts, extra and missing parts included.
    const char *const rows[] = {
        "",
        "Grüße",
        "Titel\thttp://x\t\tAutor",
        "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\t€ m",
        "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tzu viel\tnoch mehr",
        "\t\t\t\t\t\t\t\t\t\t\t\t",
    };
    for (const char *row : rows) {
        const NewsItem item = NewsItem::fromUtf8Row(QByteArrayView(row));
        EXPECT_EQ(item, NewsItem::fromRowText(QString::fromUtf8(row))) << row;
        EXPECT_EQ(item.utf8Row(), item.rowText().toUtf8()) << row;
        EXPECT_EQ(NewsItem::fromUtf8Row(item.utf8Row()), item) << row;
    }
}
