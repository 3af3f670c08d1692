#include "ftp/core/ftpclient.h"
#include "testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace FtpClient;

TEST(FtpClientTest, ParseListLineReadsTheFieldsOfALongListing)
{
    struct Case {
        const char *line;
        const char *rights;
        qint64 size;
        const char *date;
        const char *name;
    };
    const Case cases[] = {
        {"drwxr-xr-x   2 owner group     4096 Dec 19 09:21 htdocs", "drwxr-xr-x", 4096, "Dec 19 09:21", "htdocs"},
        {"-rw-r--r--   1 owner group      12 Dec  5 09:21 a b.txt", "-rw-r--r--", 12, "Dec  5 09:21", "a b.txt"},
        {"-rw-r--r--   1 owner group  123456 Dec  5  2011 alt.txt", "-rw-r--r--", 123456, "Dec  5  2011", "alt.txt"},
        {"-rw-r--r-- 1 o g 7 Jan 1 10:00 Müller.txt", "-rw-r--r--", 7, "Jan 1 10:00 ", "Müller.txt"},
        {"lrwxrwxrwx 1 o g 7 Jan 10 10:00 link -> ziel", "lrwxrwxrwx", 7, "Jan 10 10:00", "link -> ziel"},
        // Without any blank: no rights, size 0, the first 12 characters and the trimmed rest.
        {"abcdefghijklmnopq", "", 0, "abcdefghijkl", "mnopq"},
        {"", "", 0, "", ""},
    };
    for (const Case &c : cases) {
        const RemoteListEntry e = parseListLine(QString::fromUtf8(c.line));
        SCOPED_TRACE(c.line);
        EXPECT_EQ(e.rights, QString::fromUtf8(c.rights));
        EXPECT_EQ(e.size, c.size);
        EXPECT_EQ(e.dateText, QString::fromUtf8(c.date));
        EXPECT_EQ(e.name, QString::fromUtf8(c.name));
    }
}

TEST(FtpClientTest, PortIsTheLeadingNumberRoundedHalfToEven)
{
    const std::pair<const char *, int> cases[] = {
        {"21", 21}, {"21.5", 22}, {"22.5", 22}, {"2121abc", 2121}, {"", 0}, {"abc", 0}, {" 990", 990}, {"23.4", 23},
        {"99999999999999", 0},
    };
    for (const auto &[input, port] : cases)
        EXPECT_EQ(portOf(QString::fromLatin1(input)), port) << input;
}

TEST(FtpClientTest, ListingDatesReadWithEnglishMonthNames)
{
    const QDate today(2026, 12, 26);
    const std::pair<const char *, const char *> cases[] = {
        {"Dec 19 09:21", "19.12.26 09:21"},
        {"Dec  5  2011", "05.12.11 00:00"},
        // A time form in the future belongs to the year before.
        {"Dec 30 23:59", "30.12.25 23:59"},
        {"Dec 27 01:00", "27.12.26 01:00"},
        {"Mai  5 10:00", "Mai  5 10:00"},
        {"Feb 30  2011", "Feb 30  2011"},
        {"xyz", "xyz"},
        {"", ""},
    };
    for (const auto &[input, shown] : cases)
        EXPECT_EQ(shownListingDate(QString::fromLatin1(input), today), QString::fromLatin1(shown)) << input;
}

TEST(FtpClientTest, MdtmStampDropsTheSecondsAndNeedsFourteenCharacters)
{
    EXPECT_EQ(shownMdtmDate(QStringLiteral("20111231235959")), std::optional<QString>(QStringLiteral("31.12.11 23:59")));
    EXPECT_EQ(shownMdtmDate(QStringLiteral("20111231235959.123")), std::nullopt);
    EXPECT_EQ(shownMdtmDate(QString()), std::nullopt);
}

TEST(FtpClientTest, LocalOperationsReportTheSystemErrorInGerman)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("ops"));
    ASSERT_EQ(makeFolder(dir + QStringLiteral("/bilder")), std::nullopt);
    TestEnv::writeBytes(dir + QStringLiteral("/bilder/a.gif"), "GIF");
    TestEnv::writeBytes(dir + QStringLiteral("/alt.txt"), "alt");
    TestEnv::writeBytes(dir + QStringLiteral("/neu.txt"), "neu");

    const auto notEmpty = removeFolder(dir + QStringLiteral("/bilder"));
    ASSERT_TRUE(notEmpty.has_value());
    EXPECT_EQ(notEmpty->number, ENOTEMPTY);
    EXPECT_EQ(notEmpty->text, QStringLiteral("Der Ordner ist nicht leer"));

    const auto exists = makeFolder(dir + QStringLiteral("/bilder"));
    ASSERT_TRUE(exists.has_value());
    EXPECT_EQ(exists->number, EEXIST);

    // A rename never replaces the user's other file.
    const auto taken = renameEntry(dir + QStringLiteral("/alt.txt"), dir + QStringLiteral("/neu.txt"));
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->number, EEXIST);
    EXPECT_EQ(TestEnv::readBytes(dir + QStringLiteral("/neu.txt")), QByteArray("neu"));
    EXPECT_EQ(renameEntry(dir + QStringLiteral("/alt.txt"), dir + QStringLiteral("/älter.txt")), std::nullopt);
    EXPECT_EQ(TestEnv::readBytes(dir + QStringLiteral("/älter.txt")), QByteArray("alt"));

    EXPECT_EQ(checkNewName(QStringLiteral("neu ä.txt")), std::nullopt);
    for (const char *bad : {"../x", "a/b", ".", ".."}) {
        const auto refused = checkNewName(QString::fromLatin1(bad));
        ASSERT_TRUE(refused.has_value()) << bad;
        EXPECT_EQ(refused->number, EINVAL);
    }

    EXPECT_EQ(removeFile(dir + QStringLiteral("/älter.txt")), std::nullopt);
    const auto gone = removeFile(dir + QStringLiteral("/älter.txt"));
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ(gone->number, ENOENT);
    EXPECT_EQ(gone->text, QStringLiteral("Datei oder Ordner nicht gefunden"));
}

TEST(FtpClientTest, ReadWholeFileDecodesAndRefusesHugeFiles)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("read"));
    TestEnv::writeBytes(dir + QStringLiteral("/utf8.txt"), "Gr\xc3\xbc\xc3\x9f""e\r\n");
    TestEnv::writeBytes(dir + QStringLiteral("/ansi.txt"), "Gr\xfc\xdf""e");
    TestEnv::writeBytes(dir + QStringLiteral("/leer.txt"), "");
    EXPECT_EQ(readWholeFile(dir + QStringLiteral("/utf8.txt")).text, QStringLiteral("Grüße\r\n"));
    EXPECT_EQ(readWholeFile(dir + QStringLiteral("/ansi.txt")).text, QStringLiteral("Grüße"));
    const ReadResult empty = readWholeFile(dir + QStringLiteral("/leer.txt"));
    EXPECT_EQ(empty.text, QString());
    EXPECT_FALSE(empty.error.has_value());

    const ReadResult missing = readWholeFile(dir + QStringLiteral("/fehlt.txt"));
    ASSERT_TRUE(missing.error.has_value());
    EXPECT_EQ(missing.error->number, ENOENT);

    QFile big(dir + QStringLiteral("/gross.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(ViewLimitBytes + 1));
    big.close();
    const ReadResult huge = readWholeFile(big.fileName());
    EXPECT_TRUE(huge.tooLarge);
    EXPECT_EQ(huge.text, QString());
}

TEST(FtpClientTest, LocalListingHasFoldersAndRegularFilesButNoHiddenOnes)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("list"));
    QDir(dir).mkpath(QStringLiteral("unter ordner"));
    QDir(dir).mkpath(QStringLiteral(".versteckt"));
    TestEnv::writeBytes(dir + QStringLiteral("/größe.txt"), "12345");
    TestEnv::writeBytes(dir + QStringLiteral("/.profil"), "x");
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir + QStringLiteral("/rohr")).constData(), 0600), 0);
    const LocalListing listing = listLocalFolder(dir);
    ASSERT_EQ(listing.folders.size(), 1);
    EXPECT_EQ(listing.folders[0].name, QStringLiteral("unter ordner"));
    ASSERT_EQ(listing.files.size(), 1);
    EXPECT_EQ(listing.files[0].name, QStringLiteral("größe.txt"));
    EXPECT_EQ(listing.files[0].size, 5);
    EXPECT_TRUE(folderReadable(dir));
    EXPECT_FALSE(folderReadable(dir + QStringLiteral("/fehlt")));
}
