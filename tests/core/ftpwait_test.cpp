/*
 * Brings the FTP library into waits that would last too long and checks how they end: through
 * FTPCancel(), through the time limits or through the application's exit. The FTP calls block, so
 * each test that steps in does so from a Ticks timer or a notify callback on the same thread,
 * which works only while the library keeps the event loop running. SilentPeer stalls the control
 * connection, and FtpServer can stall the data connection. The time limits outlive a single test,
 * so tests that shorten them set them back to 30.
 */
#include "app/ftplib/ftplib.h"
#include "app/ftplib/wholeupload.h"
#include "ftpserver.h"
#include "silentpeer.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A std::string shows up as readable text in a failure message, which a QString does not.
std::string text(const QString &s)
{
    return s.toStdString();
}

/** A timer of the calling thread that keeps counting while a wait runs; at a chosen tick it acts once. */
class Ticks
{
public:
    // With the default of 0 the action can never run, because the count is raised to 1 before the
    // first comparison. Such an object only counts.
    explicit Ticks(int actAt = 0, std::function<void()> action = {})
        : m_actAt(actAt)
        , m_action(std::move(action))
    {
        m_timer.setInterval(5);
        // The action runs inside the blocking FTP call under test, so whatever it calls re-enters
        // the library. The test for equality lets it run at one tick only.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            ++m_count;
            if (m_count == m_actAt && m_action)
                m_action();
        });
        m_timer.start();
    }
    int count() const { return m_count; }

private:
    QTimer m_timer;
    int m_count = 0;
    int m_actAt;
    std::function<void()> m_action;
};

// Five ticks of 5 ms come to about 25 ms, early enough that a limit of 30 cannot be what ended the
// wait.
constexpr int cancelAt = 5;

// Hidden and system files are listed too, so that a leftover partial file shows up whatever its
// name.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

} // namespace

TEST(FtpWait, ConnectToAHostThatNeverGreetsOrNeverAnswersTheLoginCanBeCancelled)
{
    FtpLib::setTimeouts(30, 30);
    // The empty greeting holds the connect in its wait for the first reply. With the 220 line it
    // gets further and waits for the answer to USER.
    for (const QByteArray &greeting : {QByteArray(), QByteArray("220 Willkommen\r\n")}) {
        SCOPED_TRACE(greeting.isEmpty() ? "never greets" : "never answers USER");
        SilentPeer peer(greeting);
        ASSERT_TRUE(peer.start());
        Ticks ticks(cancelAt, [] { FTPCancel(); });
        EXPECT_EQ(FTPConnect(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), peer.port()), 0);
        EXPECT_GE(ticks.count(), cancelAt) << "the event loop ran all along";
        EXPECT_TRUE(FtpLib::wasCancelled());
        // The status code is 0 even in the second round, where a 220 had already arrived: a cancel
        // is not reported with a server's reply code.
        EXPECT_EQ(FTPStatusCode(), 0);
        EXPECT_EQ(text(FTPStatusMsg()), "Der Verbindungsaufbau wurde abgebrochen.");
        // One accepted connection shows that the peer was really reached and that the library did
        // not try again after the cancel.
        EXPECT_EQ(peer.accepted(), 1);
    }
    FtpLib::setTimeouts(30, 30);
}

TEST(FtpWait, TheLimitsStillEndAWaitThatNobodyCancels)
{
    FtpLib::setTimeouts(1, 1);
    for (const QByteArray &greeting : {QByteArray(), QByteArray("220 Willkommen\r\n")}) {
        SCOPED_TRACE(greeting.isEmpty() ? "never greets" : "never answers USER");
        SilentPeer peer(greeting);
        ASSERT_TRUE(peer.start());
        // No action is given, so only the limit of 1 can end the wait. The ticks still prove that
        // the event loop was running.
        Ticks ticks;
        EXPECT_EQ(FTPConnect(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), peer.port()), 0);
        EXPECT_GT(ticks.count(), 1);
        EXPECT_FALSE(FtpLib::wasCancelled());
        EXPECT_EQ(FTPStatusCode(), 0);
        EXPECT_TRUE(FTPStatusMsg().startsWith(QStringLiteral("Zeitüberschreitung"))) << text(FTPStatusMsg());
    }
    FtpLib::setTimeouts(30, 30);
}

TEST(FtpWait, WhileOneOperationWaitsEveryOtherCallIsRefused)
{
    FtpLib::setTimeouts(30, 30);
    FtpServer server;
    ASSERT_TRUE(server.start()) << text(server.errorString());
    // This second, idle connection is opened before the wait begins, so that calls on a valid
    // handle can be refused during it.
    const int other = FTPConnect(server.host(), server.user(), server.password(), server.port());
    ASSERT_GT(other, 0);
    SilentPeer peer;
    ASSERT_TRUE(peer.start());
    QStringList refusals;
    int progress = -1;
    Ticks ticks(cancelAt, [&] {
        EXPECT_TRUE(FTPCurDir(other).isEmpty());
        // The message is fetched directly after each refused call, since the next call may replace
        // it.
        refusals << FTPStatusMsg();
        EXPECT_EQ(FTPConnect(server.host(), server.user(), server.password(), server.port()), 0);
        refusals << FTPStatusMsg();
        progress = FTPProgress();
        // The quit cannot be carried out during the wait and is kept for its end. FTPCancel()
        // comes last, so that everything above it meets a wait still in progress.
        FTPQuit(other);
        FTPCancel();
    });
    EXPECT_EQ(FTPConnect(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), peer.port()), 0);
    ASSERT_EQ(refusals.size(), 2);
    for (const QString &refusal : refusals)
        EXPECT_TRUE(refusal.startsWith(QStringLiteral("Es läuft gerade eine Übertragung"))) << text(refusal);
    // The start value of -1 tells a real answer of 0 from an action that never ran.
    EXPECT_EQ(progress, 0);
    EXPECT_TRUE(FtpLib::wasCancelled());
    // The quit asked for meanwhile has been carried out.
    EXPECT_TRUE(FTPCurDir(other).isEmpty());
    EXPECT_TRUE(FTPStatusMsg().startsWith(QStringLiteral("Keine Verbindung zum Server"))) << text(FTPStatusMsg());
}

// Sets up a logged-in connection to a server whose data connection falls silent after 64 KiB. Both
// the 1 MiB file and the listing are larger than that: 3000 names of 32 characters make 96000
// bytes for the names alone, against 65536.
class StalledDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FtpLib::setTimeouts(30, 30);
        // Set before start(), as in the test that changes the amount and starts the server again.
        server.stallDataAfter(64 * 1024);
        ASSERT_TRUE(server.start()) << text(server.errorString());
        TestEnv::writeBytes(server.localPath(QStringLiteral("gross.bin")), QByteArray(1024 * 1024, 'g'));
        for (int i = 0; i < 3000; ++i)
            TestEnv::writeBytes(server.localPath(QStringLiteral("datei-mit-langem-namen-%1.txt").arg(i, 5, 10, QLatin1Char('0'))),
                                "x");
        handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
        ASSERT_GT(handle, 0) << text(FTPStatusMsg());
        local = TestEnv::makeDir(QStringLiteral("stalled"));
        target = local + QStringLiteral("/gross.bin");
    }
    void TearDown() override
    {
        FTPQuit(handle);
        FtpLib::setTimeouts(30, 30);
    }

    FtpServer server;
    int handle = 0;
    QString local;
    QString target;
};

TEST_F(StalledDataTest, AStalledDownloadIsCancelledAndKeepsTheLocalFile)
{
    // The old content must outlive the cancelled download, so new data may not go straight into
    // the target.
    TestEnv::writeBytes(target, "alt");
    int notified = 0;
    Ticks ticks(cancelAt, [] { FTPCancel(); });
    EXPECT_EQ(FTPFileDownload(handle, [&] { ++notified; }, server.host(), QStringLiteral("gross.bin"), target, FtpModeBinary),
              0);
    EXPECT_GE(ticks.count(), cancelAt);
    EXPECT_GT(notified, 0) << "the notify ran on this thread while the download waited";
    EXPECT_TRUE(FtpLib::wasCancelled());
    EXPECT_EQ(FTPStatusCode(), 0);
    EXPECT_EQ(text(FTPStatusMsg()), "Die Übertragung wurde abgebrochen.");
    EXPECT_EQ(TestEnv::readBytes(target), QByteArray("alt"));
    // Only the target is left in the folder: no partial file stays beside it.
    EXPECT_EQ(entries(local), QStringList{QStringLiteral("gross.bin")});

    // The connection is still there for the next command (libcurl logs in again where it must).
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/"));
    // The flag speaks of the latest operation, so a command that succeeds clears it.
    EXPECT_FALSE(FtpLib::wasCancelled());
}

TEST_F(StalledDataTest, AStalledDownloadEndsAtTheReplyLimit)
{
    // Silent from the first byte, so that libcurl's speed check need not wait for an average to fall.
    FTPQuit(handle);
    server.stop();
    server.stallDataAfter(0);
    ASSERT_TRUE(server.start());
    handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
    ASSERT_GT(handle, 0);
    // Short for the download only, so that a slow login under load is no failure.
    FtpLib::setTimeouts(1, 1);
    Ticks ticks;
    EXPECT_EQ(FTPFileDownload(handle, {}, server.host(), QStringLiteral("gross.bin"), target, FtpModeBinary), 0);
    EXPECT_GT(ticks.count(), 1);
    EXPECT_FALSE(FtpLib::wasCancelled());
    // No local file was there before, and the failed download must not leave an empty or partial
    // one.
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(entries(local).isEmpty());
}

TEST_F(StalledDataTest, AStalledListingIsCancelled)
{
    // The list starts with an entry so that the check below can tell a cleared list from one never
    // touched.
    QStringList lines{QStringLiteral("alt")};
    Ticks ticks(cancelAt, [] { FTPCancel(); });
    EXPECT_LT(FTPFileListEx(handle, server.host(), lines), 0);
    EXPECT_GE(ticks.count(), cancelAt);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_TRUE(FtpLib::wasCancelled());
    EXPECT_EQ(FTPChangeDir(handle, QStringLiteral("/")), 1);
}

TEST(FtpWait, ACancelledWholeUploadKeepsTheOldRemoteFileAndLeavesNothingBeside)
{
    FtpLib::setTimeouts(30, 30);
    FtpServer server;
    ASSERT_TRUE(server.start()) << text(server.errorString());
    TestEnv::writeBytes(server.localPath(QStringLiteral("feed.xml")), "alter Feed");
    const QString local = TestEnv::makeDir(QStringLiteral("whole")) + QStringLiteral("/feed.xml");
    // At 8 MiB the upload is very unlikely to be finished when the first notify cancels it.
    TestEnv::writeBytes(local, QByteArray(8 * 1024 * 1024, 'n'));
    const int handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
    ASSERT_GT(handle, 0);
    const auto failure = FtpLib::uploadWhole(handle, [] { FTPCancel(); }, server.host(), QStringLiteral("feed.xml"), local,
                                             FtpModeBinary, {});
    // A value in the result means failure; it carries the cancel flag and the status code.
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->cancelled);
    EXPECT_EQ(failure->code, 0);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("feed.xml"))), QByteArray("alter Feed"));
    // Apart from the old file the server's folder must be empty, so anything uploaded under
    // another name has to be gone as well.
    EXPECT_EQ(entries(server.root()), QStringList{QStringLiteral("feed.xml")});
    FTPQuit(handle);
}

TEST(FtpWait, ATextDownloadTellsItsBytesWhereTheServerGivesNoSize)
{
    FtpServer server;
    ASSERT_TRUE(server.start()) << text(server.errorString());
    QByteArray lines;
    // Each line has 100 bytes with its line end, so the loop stops after 41944 lines, at 4194400
    // bytes.
    while (lines.size() < 4 * 1024 * 1024)
        lines += QByteArray(98, 'z') + "\r\n";
    TestEnv::writeBytes(server.localPath(QStringLiteral("zeilen.txt")), lines);
    const QString local = TestEnv::makeDir(QStringLiteral("bytes"));
    const int handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
    ASSERT_GT(handle, 0);
    for (const int mode : {FtpModeText, FtpModeBinary}) {
        SCOPED_TRACE(mode);
        QList<FtpLib::TransferBytes> seen;
        ASSERT_EQ(FTPFileDownload(handle, [&] { seen << FtpLib::transferBytes(); }, server.host(), QStringLiteral("zeilen.txt"),
                                  local + QStringLiteral("/z.txt"), mode),
                  1);
        ASSERT_FALSE(seen.isEmpty());
        if (mode == FtpModeText) {
            // In text mode the total stays 0 for the whole transfer, meaning that the size is not
            // known. Code that shows progress must not divide by it.
            for (const FtpLib::TransferBytes &b : seen)
                EXPECT_EQ(b.total, 0);
        } else {
            EXPECT_EQ(seen.last().total, lines.size());
        }
        // The last notify has to carry the final count. It is compared with the local file, so the
        // check holds whatever text mode does to the line ends.
        EXPECT_EQ(seen.last().done, QFileInfo(local + QStringLiteral("/z.txt")).size());
    }
    FTPQuit(handle);
}

TEST(FtpWait, AWaitEndsAsCancelledWhenTheApplicationQuits)
{
    FtpLib::setTimeouts(30, 30);
    SilentPeer peer(QByteArray("220 Willkommen\r\n"));
    ASSERT_TRUE(peer.start());
    // exit() ends the event loop the wait depends on. The wait must then return as cancelled, with
    // the same message as after FTPCancel(), and not go on until its limit.
    Ticks ticks(cancelAt, [] { QCoreApplication::exit(0); });
    EXPECT_EQ(FTPConnect(QStringLiteral("127.0.0.1"), QStringLiteral("u"), QStringLiteral("p"), peer.port()), 0);
    EXPECT_TRUE(FtpLib::wasCancelled()) << text(FTPStatusMsg());
    EXPECT_EQ(text(FTPStatusMsg()), "Der Verbindungsaufbau wurde abgebrochen.");
}
