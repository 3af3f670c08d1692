#include "app/feed/newsfile.h"
#include "testenv.h"

#include <gtest/gtest.h>

namespace {
QString row(std::initializer_list<const char *> cells)
{
    QStringList list;
    for (const char *c : cells)
        list.append(QString::fromUtf8(c));
    return list.join(QLatin1Char('\t'));
}
} // namespace

TEST(NewsFile, RoundTripIsByteExact)
{
    const QByteArray bytes("Titel~http://a/~<b>x</b>~Autor~a@b.de~http://h/~Tue, 03 Mar 2026 09:05:03 GMT~{G}~C~~~~\r\n"
                           "Zwei~~~~~~~~~~~~\r\n"
                           "Gr\xC3\xBC\xC3\x9F" "e~~~~~~~~~~~~\r\n");
    const QString path = TestEnv::makeDir(QStringLiteral("nf")) + QStringLiteral("/news.txt");
    TestEnv::writeBytes(path, bytes);
    const NewsFile::ReadResult read = NewsFile::read(path);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows.at(0).count(QLatin1Char('\t')), 12);
    EXPECT_EQ(NewsFile::serialize(read.rows), bytes);
}

TEST(NewsFile, ColumnsInFieldOrder)
{
    const NewsFile::Column *c = NewsFile::columns();
    EXPECT_STREQ(c[0].key, "rss_titel");
    EXPECT_EQ(c[0].widthTwips, 3000);
    EXPECT_STREQ(c[4].caption, "E-Mail");
    EXPECT_STREQ(c[9].key, "rss_anhang");
    EXPECT_STREQ(c[10].caption, "Groesse");
    EXPECT_STREQ(c[12].key, "rss_kategorie");
    EXPECT_EQ(c[12].widthTwips, 1715);
}

TEST(NewsFile, SeparatorsAndLineEnds)
{
    EXPECT_EQ(NewsFile::lineFromRow(row({"a", "b", "c"})), QStringLiteral("a~b~c"));
    EXPECT_EQ(NewsFile::serialize({}), QByteArray());

    const QString path = TestEnv::makeDir(QStringLiteral("nf2")) + QStringLiteral("/x.kur");
    // A lone LF stays inside its line; a lone CR ends it.
    TestEnv::writeBytes(path, QByteArray("a\nb~c\rd~e\r\n"));
    const NewsFile::ReadResult read = NewsFile::read(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.rows, (QStringList{row({"a\nb", "c"}), row({"d", "e"})}));
}

TEST(NewsFile, ReadsWindows1252AndReportsMissingFiles)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("nf3"));
    TestEnv::writeBytes(dir + QStringLiteral("/alt.kur"), QByteArray("M\xFCller \x80~x\r\n"));
    const NewsFile::ReadResult read = NewsFile::read(dir + QStringLiteral("/alt.kur"));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.rows, QStringList{row({"Müller €", "x"})});

    const NewsFile::ReadResult missing = NewsFile::read(dir + QStringLiteral("/fehlt.kur"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.rows.isEmpty());
    EXPECT_FALSE(missing.error.isEmpty());
}
