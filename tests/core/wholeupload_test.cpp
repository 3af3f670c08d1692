#include "app/ftplib/ftplib.h"
#include "app/ftplib/wholeupload.h"
#include "ftpserver.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kDirect = QStringLiteral("Der Server erlaubt kein Umbenennen; die Datei wird direkt übertragen.");
const QByteArray kOld = QByteArrayLiteral("<rss>der alte Feed, ganz</rss>\r\n");
constexpr qint64 kCut = 300 * 1024;

/** A feed of a few megabytes. */
QByteArray bigFeed()
{
    QByteArray bytes("<?xml version=\"1.0\"?>\r\n");
    QRandomGenerator generator(7);
    while (bytes.size() < 3 * 1024 * 1024)
        bytes.append(char(generator.bounded(256)));
    return bytes;
}

enum class Fault { None, NoRenameOverExisting, NoRenames, CutsUploads, TruncatesUploads, NoRenamesCutsUploads, DiskFull };

struct UploadRun {
    std::optional<FtpLib::UploadFailure> failure;
    QStringList log;
};

/** A real server with the old feed in /htdocs and one logged-in connection. */
class Session
{
public:
    explicit Session(Fault fault)
    {
        FtpLib::setTimeouts(5, 5);
        if (fault == Fault::NoRenames || fault == Fault::NoRenamesCutsUploads)
            server.setPermissions(QStringLiteral("elradmwMT")); // everything but rename
        if (fault == Fault::NoRenameOverExisting)
            server.refuseRenameOverExisting();
        if (fault == Fault::CutsUploads || fault == Fault::NoRenamesCutsUploads)
            server.cutUploadsAfter(kCut);
        if (fault == Fault::TruncatesUploads)
            server.truncateUploadsAfter(kCut);
        if (fault == Fault::DiskFull)
            server.fillDisk();
        if (!server.start())
            return;
        QDir(server.root()).mkpath(QStringLiteral("htdocs"));
        TestEnv::writeBytes(target(), kOld);
        handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
    }
    ~Session() { FTPQuit(handle); }

    QString target() const { return server.localPath(QStringLiteral("htdocs/news.xml")); }
    QStringList remoteFiles() const
    {
        return QDir(server.localPath(QStringLiteral("htdocs"))).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    UploadRun upload(const QByteArray &bytes, const FtpNotify &notify = {})
    {
        const QString local = TestEnv::makeDir(QStringLiteral("lokal")) + QStringLiteral("/feed.xml");
        TestEnv::writeBytes(local, bytes);
        UploadRun run;
        run.failure = FtpLib::uploadWhole(handle, notify, server.host(), QStringLiteral("/htdocs/news.xml"), local,
                                          FtpModeBinary, [&run](const QString &line) { run.log << line; });
        return run;
    }

    FtpServer server;
    int handle = 0;
};

} // namespace

TEST(WholeUpload, EveryKindOfServerEndsWithTheNewFileAndNothingBeside)
{
    struct Case {
        const char *name;
        Fault fault;
        QStringList log;
    };
    const Case cases[] = {
        {"renames", Fault::None, {}},
        {"no rename over an existing file", Fault::NoRenameOverExisting, {}},
        {"no renames at all", Fault::NoRenames, {kDirect}},
    };
    const QByteArray feed = bigFeed();
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        Session s(tc.fault);
        ASSERT_GT(s.handle, 0) << s.server.errorString().toStdString();
        // What a cut-off earlier run left behind goes as well.
        TestEnv::writeBytes(s.server.localPath(QStringLiteral("htdocs/.news.xml.kuriando-neu")), "halb");
        TestEnv::writeBytes(s.server.localPath(QStringLiteral("htdocs/.news.xml.kuriando-alt")), kOld);
        const UploadRun run = s.upload(feed);
        EXPECT_FALSE(run.failure) << run.failure->message.toStdString();
        EXPECT_EQ(run.log, tc.log);
        EXPECT_TRUE(TestEnv::readBytes(s.target()) == feed);
        EXPECT_EQ(s.remoteFiles(), QStringList{QStringLiteral("news.xml")});
    }
}

TEST(WholeUpload, AFolderOfTheTargetsNameIsNeverMovedAway)
{
    Session s(Fault::NoRenameOverExisting);
    ASSERT_GT(s.handle, 0) << s.server.errorString().toStdString();
    ASSERT_TRUE(QFile::remove(s.target()));
    ASSERT_TRUE(QDir(s.server.root()).mkpath(QStringLiteral("htdocs/news.xml")));
    TestEnv::writeBytes(s.server.localPath(QStringLiteral("htdocs/news.xml/inhalt.txt")), "bleibt");
    const UploadRun run = s.upload(kOld);
    EXPECT_TRUE(run.failure);
    EXPECT_TRUE(QFileInfo(s.target()).isDir());
    EXPECT_EQ(TestEnv::readBytes(s.server.localPath(QStringLiteral("htdocs/news.xml/inhalt.txt"))), "bleibt");
    EXPECT_EQ(QDir(s.server.localPath(QStringLiteral("htdocs"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("news.xml")});
}

TEST(WholeUpload, ABrokenUploadLeavesTheOldFileWhole)
{
    struct Case {
        const char *name;
        Fault fault;
    };
    const Case cases[] = {
        {"data connection cut", Fault::CutsUploads},
        {"cut, and no renames", Fault::NoRenamesCutsUploads},
        {"server keeps only a part and says it is complete", Fault::TruncatesUploads},
        {"disk full", Fault::DiskFull},
    };
    for (const Case &tc : cases) {
        SCOPED_TRACE(tc.name);
        Session s(tc.fault);
        ASSERT_GT(s.handle, 0) << s.server.errorString().toStdString();
        const UploadRun run = s.upload(bigFeed());
        ASSERT_TRUE(run.failure);
        EXPECT_FALSE(run.failure->message.isEmpty());
        // Never straight onto the target after a broken upload.
        EXPECT_TRUE(run.log.isEmpty()) << run.log.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(TestEnv::readBytes(s.target()), kOld);
        EXPECT_EQ(s.remoteFiles(), QStringList{QStringLiteral("news.xml")});
    }
    Session s(Fault::TruncatesUploads);
    const UploadRun run = s.upload(bigFeed());
    ASSERT_TRUE(run.failure);
    EXPECT_EQ(run.failure->code, 0);
    EXPECT_EQ(run.failure->message, QStringLiteral("Die Datei ist nicht vollständig auf dem Server angekommen (%1 von %2 "
                                                   "Bytes); die Datei auf dem Server bleibt unverändert.")
                                        .arg(kCut)
                                        .arg(bigFeed().size()));
}

TEST(WholeUpload, AnotherReaderAlwaysFindsTheOldFileWholeUntilTheNewOneIsInPlace)
{
    Session s(Fault::None);
    ASSERT_GT(s.handle, 0) << s.server.errorString().toStdString();
    // A second client on a connection of its own, while the upload runs.
    int reads = 0;
    QStringList wrong;
    auto read = [&] {
        QProcess curl;
        curl.start(QStringLiteral("curl"), {QStringLiteral("-s"), QStringLiteral("--user"),
                                            s.server.user() + QLatin1Char(':') + s.server.password(),
                                            QStringLiteral("ftp://127.0.0.1:%1/htdocs/news.xml").arg(s.server.port())});
        curl.waitForFinished(10000);
        const QByteArray bytes = curl.readAllStandardOutput();
        ++reads;
        if (curl.exitCode() != 0 || bytes != kOld)
            wrong << QStringLiteral("exit %1, %2 bytes").arg(curl.exitCode()).arg(bytes.size());
    };
    const QByteArray feed = bigFeed();
    const UploadRun run = s.upload(feed, read);
    EXPECT_FALSE(run.failure);
    EXPECT_GE(reads, 3);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(TestEnv::readBytes(s.target()) == feed);
}

TEST(WholeUpload, ADirectUploadTheServerRefusesAtItsEndIsNotTriedAgain)
{
    FtpLib::setTimeouts(5, 5);
    qputenv("FTPLOG", "INFO");
    FtpServer server;
    server.refuseUploadsAtTheirEnd();
    const bool started = server.start();
    qunsetenv("FTPLOG");
    ASSERT_TRUE(started) << server.errorString().toStdString();
    const int handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
    ASSERT_GT(handle, 0) << FTPStatusMsg().toStdString();
    const QString local = TestEnv::makeDir(QStringLiteral("quota")) + QStringLiteral("/feed.xml");
    TestEnv::writeBytes(local, bigFeed());
    QStringList log;
    const auto failure = FtpLib::uploadDirect(handle, {}, server.host(), QStringLiteral("news.xml"), local, FtpModeBinary,
                                              [&log](const QString &line) { log << line; });
    ASSERT_TRUE(failure);
    EXPECT_GT(FtpLib::lastTransfer().bytes, 0);
    EXPECT_EQ(failure->code, 552) << failure->message.toStdString();
    // A refusal comes again: no second try on a new connection.
    EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(server.serverLog().count(QStringLiteral("logged in")), 1) << server.serverLog().toStdString();
    FTPQuit(handle);
}
