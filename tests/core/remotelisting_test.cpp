#include "app/ftplib/ftplib.h"
#include "ftp/core/remotelisting.h"
#include "ftpserver.h"
#include "testenv.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

void setTime(const QString &path, const QDateTime &time)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

/** The listing of /htdocs on a real server, the months in English or German. */
RemoteListing::Listing listOf(bool germanMonths, const QDate &today)
{
    FtpServer server;
    if (germanMonths)
        server.listGermanMonths();
    EXPECT_TRUE(server.start());
    const QString htdocs = server.localPath(QStringLiteral("htdocs"));
    QDir().mkpath(htdocs + QStringLiteral("/bilder"));
    TestEnv::writeBytes(htdocs + QStringLiteral("/alt.xml"), "12345");
    TestEnv::writeBytes(htdocs + QStringLiteral("/neu.xml"), "1");
    setTime(htdocs + QStringLiteral("/alt.xml"), QDateTime(QDate(2020, 3, 5), QTime(8, 30), Qt::UTC));
    setTime(htdocs + QStringLiteral("/neu.xml"), QDateTime(QDate(2020, 5, 1), QTime(12, 0), Qt::UTC));
    const int handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
    EXPECT_GT(handle, 0);
    EXPECT_NE(FTPChangeDir(handle, QStringLiteral("/htdocs")), 0);
    RemoteListing::Listing listing = RemoteListing::list(handle, server.host(), today);
    FTPQuit(handle);
    return listing;
}

QStringList names(const QList<RemoteListing::Row> &rows)
{
    QStringList out;
    for (const RemoteListing::Row &r : rows)
        out << r.name + QLatin1Char(' ') + r.date + QLatin1Char(' ') + QString::number(r.size);
    return out;
}

} // namespace

TEST(RemoteListing, DatesReadFromTheListingOrElseFromMdtm)
{
    // The server lists and answers MDTM in UTC.
    struct Case {
        const char *name;
        bool german;
        QDate today;
        QStringList files;
    };
    const Case cases[] = {
        // Older than half a year: the listing tells the year only.
        {"english, year only", false, QDate(2026, 12, 29),
         {QStringLiteral("alt.xml 05.03.20 00:00 5"), QStringLiteral("neu.xml 01.05.20 00:00 1")}},
        // "Mär" and "Mai" do not read: the time stamp comes from MDTM, with the time of day.
        {"german months", true, QDate(2026, 12, 29),
         {QStringLiteral("alt.xml 05.03.20 08:30 5"), QStringLiteral("neu.xml 01.05.20 12:00 1")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const RemoteListing::Listing listing = listOf(c.german, c.today);
        QStringList files = names(listing.files);
        files.sort();
        EXPECT_EQ(files, c.files);
        ASSERT_EQ(listing.folders.size(), 1);
        EXPECT_EQ(listing.folders.at(0).name, QStringLiteral("bilder"));
    }
}
