#include "app/core/clock.h"
#include "app/feed/feedfields.h"
#include "testenv.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

using namespace FeedFields;

namespace {

QDateTime utc(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc());
}

class FeedDate : public ::testing::Test {
protected:
    void TearDown() override { Clock::reset(); }
};

// Runs the test body with the process's local zone set, then puts the old one back.
class LocalZone {
public:
    explicit LocalZone(const char *zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_old;
    bool m_had;
};

} // namespace

TEST_F(FeedDate, EnglishNamesFromAFixedUtcClock)
{
    Clock::setFixed(utc(2026, 3, 3, 9, 5, 3));
    EXPECT_EQ(CurrentFeedDateText(), QStringLiteral("Tue, 03 Mar 2026 09:05:03 GMT"));
    EXPECT_EQ(StampLastChangeText(), QStringLiteral("Tue, 03 Mar 2026 09:05:03 GMT"));

    Clock::setFixed(utc(2026, 12, 19, 10, 15, 8));
    EXPECT_EQ(CurrentFeedDateText(), QStringLiteral("Sat, 19 Dec 2026 10:15:08 GMT"));
}

TEST_F(FeedDate, EveryDayAndMonthName)
{
    const QStringList days = {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"),
                              QStringLiteral("Wed"), QStringLiteral("Thu"), QStringLiteral("Fri"),
                              QStringLiteral("Sat")};
    // 1 March 2026 is a Sunday.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(FeedDateText(utc(2026, 3, 1 + i, 0, 0, 0)).left(3), days[i]);

    const QStringList months = {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"),
                                QStringLiteral("Apr"), QStringLiteral("May"), QStringLiteral("Jun"),
                                QStringLiteral("Jul"), QStringLiteral("Aug"), QStringLiteral("Sep"),
                                QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(FeedDateText(utc(2026, m, 5, 23, 59, 59)).mid(8, 3), months[m - 1]);
    EXPECT_EQ(FeedDateText(utc(2026, 1, 5, 23, 59, 59)), QStringLiteral("Mon, 05 Jan 2026 23:59:59 GMT"));
    EXPECT_EQ(FeedDateText(QDateTime()), QString());
}

TEST_F(FeedDate, LocalTimeIsConvertedToGreenwich)
{
    LocalZone berlin("Europe/Berlin");
    Clock::setFixed(QDateTime(QDate(2026, 3, 3), QTime(10, 5, 3), Qt::LocalTime));
    EXPECT_EQ(CurrentFeedDateText(), QStringLiteral("Tue, 03 Mar 2026 09:05:03 GMT"));

    // Summer time: two hours ahead; shortly after midnight the GMT date is the day before.
    Clock::setFixed(QDateTime(QDate(2026, 7, 1), QTime(1, 30, 0), Qt::LocalTime));
    EXPECT_EQ(StampLastChangeText(), QStringLiteral("Tue, 30 Jun 2026 23:30:00 GMT"));

    // A typed local date without zone is local time; one that says GMT stays Greenwich time.
    const QDateTime now = utc(2030, 1, 1, 0, 0, 0);
    EXPECT_EQ(FormatFeedDate(QStringLiteral("03.03.2026 10:05:03"), 0, now),
              QStringLiteral("Tue, 03 Mar 2026 09:05:03 GMT"));
    EXPECT_EQ(FormatFeedDate(QStringLiteral("Tue, 03 Mar 2026 09:05:03 GMT"), 0, now),
              QStringLiteral("Tue, 03 Mar 2026 09:05:03 GMT"));
}

TEST_F(FeedDate, FormatCutsAtCommaAndGmtAndAddsDays)
{
    const QDateTime now = utc(2031, 5, 6, 7, 8, 9);
    const QString fallback = QStringLiteral("Tue, 06 May 2031 07:08:09 GMT");
    struct Case {
        const char *text;
        int days;
        const char *expected;
    };
    const Case cases[] = {
        // Its own output comes back unchanged.
        {"Tue, 03 Mar 2026 09:05:03 GMT", 0, "Tue, 03 Mar 2026 09:05:03 GMT"},
        // The day name before the comma is dropped, whatever it says.
        {"Xyz, 03 Mar 2026 09:05:03 GMT", 0, "Tue, 03 Mar 2026 09:05:03 GMT"},
        // Only the first comma cuts; only the first " GMT" cuts.
        {"Tue, 03 Mar 2026 09:05:03 GMT GMT", 0, "Tue, 03 Mar 2026 09:05:03 GMT"},
        {"Tue, 31 Dec 2026 23:00:00 GMT", 1, "Fri, 01 Jan 2027 23:00:00 GMT"},
        {"Tue, 03 Mar 2026 09:05:03 GMT", -3, "Sat, 28 Feb 2026 09:05:03 GMT"},
        {"2026-03-03T09:05:03Z", 0, "Tue, 03 Mar 2026 09:05:03 GMT"},
        {"2026-03-03T11:05:03+02:00", 0, "Tue, 03 Mar 2026 09:05:03 GMT"},
        {"03 Mar 2026 GMT", 0, "Tue, 03 Mar 2026 00:00:00 GMT"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatFeedDate(QString::fromLatin1(c.text), c.days, now), QString::fromLatin1(c.expected))
            << c.text;

    // What is no date (also a cut that leaves none) becomes the given moment.
    for (const char *text : {"", "morgen", "Tue, ", "3,5", "Tue 03 Mar 2026 09:05:03 gmt", "Sa, 19 Dez 2026"})
        EXPECT_EQ(FormatFeedDate(QString::fromLatin1(text), 0, now), fallback) << text;
    EXPECT_EQ(FormatFeedDate(QStringLiteral("kein Datum"), 2, now), QStringLiteral("Thu, 08 May 2031 07:08:09 GMT"));

    Clock::setFixed(now);
    EXPECT_EQ(FormatFeedDate(QStringLiteral("kein Datum"), 0), fallback);
}

TEST(StringReplace, ScansLeftToRightWithoutRescanning)
{
    struct Case {
        const char *text, *find, *replacement, *expected;
    };
    const Case cases[] = {
        {"aaa", "aa", "b", "ba"},
        {"Mo", "Mo", "Mon", "Mon"},
        {"Mo Mo", "Mo", "Mon", "Mon Mon"},
        {"ohne Treffer", "xy", "z", "ohne Treffer"},
        {"", "a", "b", ""},
        {"MO mo", "Mo", "Mon", "MO mo"},
        {"a\rb\r", "\r", "&lt;br /&gt;", "a&lt;br /&gt;b&lt;br /&gt;"},
        {"x&nbsp;&nbsp;", "&nbsp;", "<br>", "x<br><br>"},
        {"abc", "abc", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StringReplace(QString::fromLatin1(c.text), QString::fromLatin1(c.find),
                                QString::fromLatin1(c.replacement)),
                  QString::fromLatin1(c.expected))
            << c.text;

    EXPECT_EQ(StringReplace(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
    const QString longText = QString(40000, QLatin1Char('a'));
    EXPECT_EQ(StringReplace(longText, QStringLiteral("a"), QStringLiteral("bb")), QString(80000, QLatin1Char('b')));
}

TEST(MimeType, WholeExtensionCaseSensitive)
{
    EXPECT_EQ(MimeTypeForExtension(QStringLiteral("jpg")), QStringLiteral("image/jpeg"));
    EXPECT_EQ(MimeTypeForExtension(QStringLiteral("JPG")), std::nullopt);
    EXPECT_EQ(MimeTypeForExtension(QStringLiteral("tar.gz")), std::nullopt);
    EXPECT_EQ(MimeTypeForExtension(QStringLiteral("jp")), std::nullopt);
    EXPECT_EQ(MimeTypeForExtension(QString()), std::nullopt);
    EXPECT_EQ(MimeTypeForExtension(QStringLiteral("exe")), QStringLiteral("application/x-msdos-program"));
    EXPECT_EQ(MimeTypeForExtension(QStringLiteral("odt")), QStringLiteral("application/vnd.oasis.opendocument.text"));
    EXPECT_EQ(MimeTypeForExtension(QStringLiteral("tif")), QStringLiteral("image/tiff"));
    EXPECT_EQ(MimeTypeForExtension(QStringLiteral("mp4")), QStringLiteral("audio/mpeg4"));
}

TEST(MimeType, TableHasSeventyThreeDistinctRows)
{
    const auto &table = MimeTable();
    ASSERT_EQ(table.size(), 73);
    QSet<QString> extensions;
    for (const auto &row : table)
        extensions.insert(row.first);
    EXPECT_EQ(extensions.size(), 73);
    EXPECT_EQ(table.first(), std::make_pair(QStringLiteral("exe"), QStringLiteral("application/x-msdos-program")));
    EXPECT_EQ(table[33], std::make_pair(QStringLiteral("com"), QStringLiteral("application/octet-stream")));
    EXPECT_EQ(table.last(), std::make_pair(QStringLiteral("tif"), QStringLiteral("image/tiff")));
}

TEST(FileSize, BytesOrMinusOne)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("sizes"));
    TestEnv::writeBytes(dir + QStringLiteral("/leer.txt"), QByteArray());
    TestEnv::writeBytes(dir + QStringLiteral("/bild.JPG"), QByteArray(1234, 'x'));

    EXPECT_EQ(FileSize(dir + QStringLiteral("/leer.txt")), 0);
    EXPECT_EQ(QString::number(FileSize(dir + QStringLiteral("/leer.txt"))), QStringLiteral("0"));
    EXPECT_EQ(FileSize(dir + QStringLiteral("/bild.JPG")), 1234);
    EXPECT_EQ(FileSize(dir + QStringLiteral("/fehlt.txt")), -1);
    EXPECT_EQ(FileSize(dir), -1);
    EXPECT_EQ(FileSize(QString()), -1);

    const QString locked = dir + QStringLiteral("/gesperrt.txt");
    TestEnv::writeBytes(locked, QByteArray("abc"));
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QFile probe(locked);
    if (!probe.open(QIODevice::ReadOnly)) { // root reads every file anyway
        EXPECT_EQ(FileSize(locked), -1);
    }
}

TEST(FileExtension, AfterTheFirstDotOfTheLastPart)
{
    struct Case {
        const char *path, *expected;
    };
    const Case cases[] = {
        {"/home/anna/bilder/bild.JPG", "JPG"},
        {"/home/anna/archiv.tar.gz", "tar.gz"},
        {"/home/anna/Daten.alt/liesmich", "/home/anna/Daten.alt/liesmich"},
        {"bild.jpg", "jpg"},
        {"liesmich", "liesmich"},
        {"/liesmich.txt", "txt"},
        {"/home/anna/.profil", "profil"},
        {"/home/anna/datei.", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dateiendung::FileExtension(QString::fromLatin1(c.path)), QString::fromLatin1(c.expected)) << c.path;
}

TEST(NewGuid, UpperCaseUuidInBraces)
{
    const QString guid = NewGuidText();
    ASSERT_EQ(guid.size(), 36);
    static const QRegularExpression form(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    EXPECT_TRUE(form.match(guid).hasMatch()) << guid.toStdString();
    EXPECT_NE(NewGuidText(), guid);

    const QString box = NewGuidBoxText();
    EXPECT_EQ(box.size(), 38);
    EXPECT_TRUE(box.startsWith(QLatin1Char('{')) && box.endsWith(QLatin1Char('}')));

    const QUuid fixed(QStringLiteral("{6f1c2a3b-4d5e-4f60-8a9b-0c1d2e3f4a5b}"));
    EXPECT_EQ(NewGuidBoxText([&] { return fixed; }), QStringLiteral("{6F1C2A3B-4D5E-4F60-8A9B-0C1D2E3F4A5B}"));
}

TEST(NewGuid, FailureGivesEmptyBraces)
{
    const UuidGenerator failing = [] { return QUuid(); };
    EXPECT_EQ(NewGuidText(failing), QString());
    EXPECT_EQ(NewGuidBoxText(failing), QStringLiteral("{}"));
}
