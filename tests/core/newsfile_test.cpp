#include "app/feed/newsfile.h"
#include "testenv.h"

#include <QDir>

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
    ASSERT_TRUE(read);
    ASSERT_EQ(read->size(), 3);
    EXPECT_EQ(read->at(0).count(QLatin1Char('\t')), 12);
    EXPECT_EQ(NewsFile::serialize(*read), bytes);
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
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (QStringList{row({"a\nb", "c"}), row({"d", "e"})}));
}

TEST(NewsFile, ReadsWindows1252AndReportsMissingFiles)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("nf3"));
    TestEnv::writeBytes(dir + QStringLiteral("/alt.kur"), QByteArray("M\xFCller \x80~x\r\n"));
    const NewsFile::ReadResult read = NewsFile::read(dir + QStringLiteral("/alt.kur"));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, QStringList{row({"Müller €", "x"})});

    const NewsFile::ReadResult missing = NewsFile::read(dir + QStringLiteral("/fehlt.kur"));
    ASSERT_FALSE(missing);
    EXPECT_FALSE(missing.error().message().isEmpty());
}

TEST(NewsFile, OnlyAMissingFileIsReportedAsMissing)
{
    // A folder in the file's place is there but cannot be read, whoever runs the test.
    const QString dir = TestEnv::makeDir(QStringLiteral("nf6"));
    QDir().mkpath(dir + QStringLiteral("/ordner.kur"));
    struct Case {
        const char *name;
        bool missing;
    };
    for (const Case &c : {Case{"/fehlt.kur", true}, Case{"/ordner.kur", false}}) {
        const QString path = dir + QString::fromLatin1(c.name);
        for (const char separator : {'~', ';'}) {
            const NewsFile::Utf8RowsResult rows = NewsFile::readUtf8Rows(path, separator);
            ASSERT_FALSE(rows) << c.name;
            EXPECT_EQ(rows.error().cause() == Error::Cause::FileNotFound, c.missing) << c.name;
            EXPECT_EQ(rows.error().message(), QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(path));
        }
        const NewsFile::ReadResult read = NewsFile::read(path);
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.error().cause() == Error::Cause::FileNotFound, c.missing) << c.name;
    }
}

TEST(NewsFile, SplitsInBlocksAsTheWholeTextSplits)
{
    // The rows must be what the decoded whole text gives when split, wherever a block of the read ends.
    constexpr qsizetype kBlock = 1 << 20;
    const QByteArray longCell(kBlock - 1, 'x');
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"tilde at start and end, empty last field", "~a~b~\r\n~~\r\nc~\r\n"},
        {"no line end at the end", "a~b\r\nc~d"},
        {"empty file", ""},
        {"only line ends", "\r\n\r\n\r"},
        {"shorter than a BOM", "~\r"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" "Gr\xC3\xBC\xC3\x9F" "e~\xE2\x82\xAC\r\n"},
        {"only a BOM", "\xEF\xBB\xBF"},
        {"Windows-1252 with BOM", "\xEF\xBB\xBF" "M\xFCller~\x80\r\n"},
        {"CR LF across a block end", longCell + "\r\nb~c\r\n"},
        {"CR as the block's last byte", QByteArray(kBlock - 2, 'y') + "~\r" + "d\r\n"},
        {"line longer than a block", QByteArray(3 * kBlock + 5, 'z') + "~\r\ne"},
        {"not UTF-8 only in a later block", "\xC3\xBC" + longCell + "\r\n" + longCell + "~\xE4\r\n"},
        {"UTF-8 character across a block end", QByteArray(kBlock - 1, 'w') + "\xC3\xA4~\r\n"},
    };
    const QString dir = TestEnv::makeDir(QStringLiteral("nf4"));
    for (const Case &c : cases) {
        const QString path = dir + QStringLiteral("/news.txt");
        TestEnv::writeBytes(path, c.bytes);
        QString whole = TextFile::decode(c.bytes);
        whole.replace(QLatin1Char('~'), QLatin1Char('\t'));
        const QStringList expected = TextFile::splitLines(whole);

        const NewsFile::Utf8RowsResult rows = NewsFile::readUtf8Rows(path);
        ASSERT_TRUE(rows) << c.name;
        QStringList got;
        for (const QByteArray &r : *rows)
            got.append(QString::fromUtf8(r));
        EXPECT_TRUE(got == expected) << c.name;
        EXPECT_TRUE(NewsFile::read(path).value() == expected) << c.name;
    }
}

TEST(NewsFile, Utf8RowsAreWrittenWithTheirSeparatorsAndLineEnds)
{
    const QString path = TestEnv::makeDir(QStringLiteral("nf5")) + QStringLiteral("/news.txt");
    const QList<QByteArray> rows{"\tstart", "end\t", "a\t\t", QByteArray(40, '\t') + "Gr\xC3\xBC\xC3\x9F" "e"};
    ASSERT_TRUE(NewsFile::writeUtf8Rows(path, int(rows.size()), [&rows](int i) { return rows.at(i); }).has_value());
    EXPECT_EQ(TestEnv::readBytes(path), QByteArray("~start\r\nend~\r\na~~\r\n") + QByteArray(40, '~')
                                           + "Gr\xC3\xBC\xC3\x9F" "e\r\n");
    EXPECT_EQ(NewsFile::readUtf8Rows(path).value(), rows);
}
