/*
 * Checks how a list of news rows is written out in the current file layout, where "~" separates
 * the fields and CR LF ends a row. The writer takes its rows by index from a callback, so a test
 * can pass literal rows or the rows that LegacyNewsFile has just read from the same path. Results
 * are compared as raw bytes, and a write that fails at the start must neither ask for a row nor
 * leave a file.
 */
#include "tools/core/legacynewsfile.h"
#include "tools/core/newsconversion.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(NewsConversion, WritesEachRowInTheCurrentLayout)
{
    struct Case {
        const char *name;
        QStringList rows;
        QByteArray bytes;
        // Rows done as a rounded percentage: 1/3, 2/3 and 3/3 give 33, 67 and 100. Without rows
        // there is no report at all.
        QList<int> percents;
    };
    const Case cases[] = {
        {"no rows", {}, QByteArray(), {}},
        {"three rows", {QStringLiteral("Titel\tLink\tText"), QString::fromUtf8("Müller\t\t"), QStringLiteral("x")},
         QByteArray("Titel~Link~Text\r\nM\xC3\xBCller~~\r\nx\r\n"), {33, 67, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TestEnv::makeDir(QStringLiteral("conv")) + QStringLiteral("/news.kur");
        // The old content must be replaced: with no rows the file ends up empty, not unchanged.
        TestEnv::writeBytes(path, "alt;inhalt\r\n");
        QList<int> percents;
        const Result done = NewsConversion::write(
            path, int(c.rows.size()), [&c](int i) { return c.rows.at(i); }, [&percents](int p) { percents << p; });
        ASSERT_TRUE(done);
        EXPECT_EQ(TestEnv::readBytes(path), c.bytes);
        EXPECT_EQ(percents, c.percents);
        // Hidden files count too, so a temporary file left beside the target would fail here.
        EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
}

TEST(NewsConversion, AnOlderFileReadsBackAsTheSameRows)
{
    const QString path = TestEnv::makeDir(QStringLiteral("conv2")) + QStringLiteral("/alt.kur");
    TestEnv::writeBytes(path, QByteArray("Titel;Link;Text mit &auml; drin\r\nM\xFCller;;\r\n"));
    const NewsFile::Utf8RowsResult old = LegacyNewsFile::read(path);
    ASSERT_TRUE(old);
    ASSERT_TRUE(NewsConversion::write(path, int(old->size()), [&old](int i) { return QString::fromUtf8(old->at(i)); }));
    // Every ";" of the older layout starts a field, also the one of an entity.
    EXPECT_EQ(TestEnv::readBytes(path), QByteArray("Titel~Link~Text mit &auml~ drin\r\nM\xC3\xBCller~~\r\n"));
    EXPECT_EQ(NewsFile::readUtf8Rows(path).value(), *old);
}

TEST(NewsConversion, AFailedWriteLeavesNoFile)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("conv3"));
    // The subfolder is not created, so the target cannot be opened.
    const QString path = dir + QStringLiteral("/fehlt/news.kur");
    int rowsAsked = 0;
    const Result done = NewsConversion::write(path, 2, [&rowsAsked](int) {
        ++rowsAsked;
        return QStringLiteral("a");
    });
    ASSERT_FALSE(done);
    EXPECT_FALSE(done.error().message().isEmpty());
    EXPECT_EQ(rowsAsked, 0);
    EXPECT_FALSE(QFileInfo::exists(path));
}
