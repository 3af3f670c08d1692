/*
 * Runs DirectPublish::publish against a real FTP server and checks three things together: the
 * returned result, the log lines handed to the callbacks, and the files left on the server. The
 * fixture supplies a started server with a htdocs folder, a local feed and a ready request, which
 * each test changes in the one point it is about. The tests go from refused ports through normal
 * uploads, a wrong password and a held connection to faulty transfers and cancels. Log lines are
 * compared in their exact order, so a changed text or an extra line in publish shows up here.
 */
#include "app/ftplib/directpublish.h"
#include "app/ftplib/ftplib.h"
#include "ftpserver.h"
#include "testenv.h"

#include <QDir>

#include <gtest/gtest.h>

#include <optional>

namespace {
using Cause = Error::Cause;

const QByteArray kFeed = QByteArrayLiteral("<rss>der neue Feed</rss>\r\n");
const QString kConnected = QStringLiteral("Verbindung steht");
const QString kDone = QStringLiteral("Übertragung erfolgreich!");
const QString kFailed = QStringLiteral("Fehler beim Upload.");

// What one call of publish left behind: its result, the lines it logged in order, and how often it
// reported a connection.
struct PublishRun {
    Result result;
    QStringList log;
    int connected = 0;
};

/** A real server with /htdocs and a local feed file. */
class DirectPublishTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Short limits, so that a connection that hangs fails the test soon.
        FtpLib::setTimeouts(5, 5);
        ASSERT_TRUE(server.start()) << server.errorString().toStdString();
        QDir(server.root()).mkpath(QStringLiteral("htdocs"));
        local = TestEnv::makeDir(QStringLiteral("dp")) + QStringLiteral("/feed.xml");
        TestEnv::writeBytes(local, kFeed);
    }

    // A request that succeeds as it stands. The port is text, as publish takes it, and checking
    // that text is part of what the tests cover. replaceWhole keeps its default, so tests that
    // depend on the way of uploading set it themselves.
    DirectPublish::Request request() const
    {
        DirectPublish::Request r;
        r.host = server.host();
        r.user = server.user();
        r.password = server.password();
        r.port = QString::number(server.port());
        r.remoteFolder = QStringLiteral("/htdocs/");
        r.remoteName = QStringLiteral("news.xml");
        r.localPath = local;
        return r;
    }

    // Collects the callbacks' output in a PublishRun. The lambdas refer to the local run, so they
    // may only be called while publish is running. With held left null no connection is asked for;
    // a test that passes a pointer has to end the connection it receives with FTPQuit.
    PublishRun publish(const DirectPublish::Request &r, int *held = nullptr)
    {
        PublishRun run;
        DirectPublish::Callbacks callbacks;
        callbacks.log = [&run](const QString &line) { run.log << line; };
        callbacks.connected = [&run] { ++run.connected; };
        run.result = DirectPublish::publish(r, callbacks, held);
        return run;
    }

    QString remote(const QString &name) const { return server.localPath(QStringLiteral("htdocs/") + name); }

    FtpServer server;
    QString local;
};
} // namespace

TEST_F(DirectPublishTest, PortsThatAreNoPortAreRefusedBeforeConnecting)
{
    // One port for each way to fail: empty, just below the range, just above it, trailing letters
    // and a sign. The refused text appears unchanged in the message, so 21a gives Ungültiger Port:
    // "21a".
    for (const QString &port : {QString(), QStringLiteral("0"), QStringLiteral("65536"), QStringLiteral("21a"),
                                QStringLiteral("-21")}) {
        DirectPublish::Request r = request();
        r.port = port;
        const PublishRun run = publish(r);
        const QString text =
            QStringLiteral("Ungültiger Port: \"%1\". Der Port muss eine ganze Zahl von 1 bis 65535 sein.").arg(port);
        ASSERT_FALSE(run.result) << port.toStdString();
        EXPECT_EQ(run.result.error().cause(), Cause::Refused);
        EXPECT_EQ(run.result.error().message(), text);
        // The refusal is logged once and also returned, and no connection is reported.
        EXPECT_EQ(run.log, QStringList{text});
        EXPECT_EQ(run.connected, 0);
    }
    EXPECT_FALSE(QFile::exists(remote(QStringLiteral("news.xml"))));
}

TEST_F(DirectPublishTest, EachWayOfUploadingEndsAsTheWindowsLogIt)
{
    struct Case {
        const char *name;
        bool replaceWhole;
        QString port;       // empty: the server's
        QString localName;  // empty: the feed
        std::optional<Cause> cause;
        QStringList log;    // the lines after the first one of a failed connection
    };
    // The blanks around %1 remain when the server's port is put in, so port 2121 would be sent as
    // " 2121 " and must still be accepted. The last case connects first and only then fails, as
    // its log shows.
    const Case cases[] = {
        {"whole replace", true, QString(), QString(), std::nullopt, {kConnected, kDone}},
        {"direct", false, QString(), QString(), std::nullopt, {kConnected, kDone}},
        {"port with blanks", true, QStringLiteral(" %1 "), QString(), std::nullopt, {kConnected, kDone}},
        {"missing local file", false, QString(), QStringLiteral("fehlt.xml"), Cause::Server, {kConnected, kFailed}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the previous case's upload; otherwise a run that sent nothing could still
        // find the right content.
        QFile::remove(remote(QStringLiteral("news.xml")));
        DirectPublish::Request r = request();
        r.replaceWhole = c.replaceWhole;
        if (!c.port.isEmpty())
            r.port = c.port.arg(server.port());
        if (!c.localName.isEmpty())
            r.localPath = TestEnv::root() + QLatin1Char('/') + c.localName;
        const PublishRun run = publish(r);
        EXPECT_EQ(run.connected, 1);
        if (!c.cause) {
            EXPECT_TRUE(run.result);
            EXPECT_EQ(run.log, c.log);
            EXPECT_EQ(TestEnv::readBytes(remote(QStringLiteral("news.xml"))), kFeed);
            // Exactly one file, hidden ones counted: a whole replace must not leave a temporary
            // file next to the target.
            EXPECT_EQ(QDir(server.localPath(QStringLiteral("htdocs"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
            continue;
        }
        ASSERT_FALSE(run.result);
        EXPECT_EQ(run.result.error().cause(), *c.cause);
        // A failed upload logs three lines: connected, failed, and then the same message the
        // result carries. That message begins with the status code, which is 0 here because the
        // local file is missing and no server reply stands behind the failure.
        ASSERT_EQ(run.log.size(), 3);
        EXPECT_EQ(run.log.mid(0, 2), c.log);
        EXPECT_EQ(run.log.at(2), run.result.error().message());
        EXPECT_TRUE(run.log.at(2).startsWith(QStringLiteral("0, "))) << run.log.at(2).toStdString();
    }
}

TEST_F(DirectPublishTest, AWrongPasswordIsTheServersReply)
{
    DirectPublish::Request r = request();
    r.password = QStringLiteral("falsch");
    // Starts at -1, so that the 0 checked at the end proves that publish wrote to it even though
    // the login failed.
    int held = -1;
    const PublishRun run = publish(r, &held);
    ASSERT_FALSE(run.result);
    EXPECT_EQ(run.result.error().cause(), Cause::ConnectionFailed);
    ASSERT_EQ(run.log.size(), 1);
    // The prefix "530 - " is six characters long, which is why mid(6) below leaves just the
    // server's own words.
    EXPECT_TRUE(run.log.at(0).startsWith(QStringLiteral("530 - "))) << run.log.at(0).toStdString();
    // The log keeps the server's words; the message says in German that the login was refused.
    EXPECT_EQ(run.result.error().message(), QStringLiteral("530 - Der Server hat den Benutzernamen oder das Passwort abgelehnt. (")
                                                + run.log.at(0).mid(6) + QLatin1Char(')'));
    EXPECT_EQ(run.connected, 0);
    EXPECT_EQ(held, 0);
}

TEST_F(DirectPublishTest, AHeldConnectionStaysUsableAfterTheUpload)
{
    int held = 0;
    const PublishRun run = publish(request(), &held);
    EXPECT_TRUE(run.result);
    // The handle is still open and now belongs to the test. The current folder is still the root
    // although the file went to /htdocs/, so the size is asked with an absolute path.
    ASSERT_GT(held, 0);
    EXPECT_EQ(FTPCurDir(held), QStringLiteral("/"));
    EXPECT_EQ(FtpLib::remoteSize(held, QStringLiteral("/htdocs/news.xml")), kFeed.size());
    FTPQuit(held);
}

TEST(DirectPublishDirect, ADirectUploadIsCheckedByItsSizeAndACutOneIsTriedOnceMoreOnANewConnection)
{
    const QString retry = QStringLiteral("Die Übertragung wurde unterbrochen; sie wird auf einer neuen Verbindung wiederholt.");
    const QString noRenames = QStringLiteral("Der Server erlaubt kein Umbenennen; die Datei wird direkt übertragen.");
    const QString incomplete = QStringLiteral(" Die Datei auf dem Server ist jetzt möglicherweise unvollständig.");
    QByteArray feed = kFeed;
    // Grows the feed to at least 200000 bytes by appending its own length again and again: 26
    // bytes gain "26 " and become 29, then "29 " follows. The content differs from place to place,
    // so a file put together wrongly would not compare equal.
    while (feed.size() < 200000)
        feed += QByteArray::number(feed.size()) + ' ';
    constexpr qint64 kKept = 1000;
    struct Case {
        const char *name;
        bool dropsBytes;    // else the data connection is cut
        bool replaceWhole;  // then on a server without renames, whose direct upload is the second one
        int faultyUploads;  // 0: every one
        bool whole;
    };
    // In "dropped once" the server keeps 1000 bytes of the first upload, the size check notices,
    // and the second try succeeds, so the log reads connected, retry, done. With 0 the fault never
    // ends and the second try fails too.
    const Case cases[] = {
        {"dropped once", true, false, 1, true},      {"dropped always", true, false, 0, false},
        {"cut once", false, false, 1, true},         {"cut always", false, false, 0, false},
        {"no renames, dropped once", true, true, 1, true}, {"no renames, cut always", false, true, 0, false},
    };
    FtpLib::setTimeouts(5, 5);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The server's log tells its sessions apart.
        qputenv("FTPLOG", "INFO");
        // FTPLOG is set only around this constructor and removed right after it, so that it does
        // not reach the servers of other tests.
        FtpServer server;
        qunsetenv("FTPLOG");
        if (c.dropsBytes)
            server.truncateUploadsAfter(kKept);
        else
            server.cutUploadsAfter(kKept);
        // The second argument lets that many uploads pass before the faults begin. A whole replace
        // first uploads under another name and falls back to a direct upload when the rename is
        // refused, so its first upload is spared and the fault hits the direct one.
        server.limitUploadFaultsTo(c.faultyUploads, c.replaceWhole ? 1 : 0);
        if (c.replaceWhole)
            server.setPermissions(QStringLiteral("elradmwMT"));
        ASSERT_TRUE(server.start()) << server.errorString().toStdString();
        QDir(server.root()).mkpath(QStringLiteral("htdocs"));
        // An older version is already in place, as with a feed that is published again.
        TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/news.xml")), "alt");
        const QString local = TestEnv::makeDir(QStringLiteral("dpcut")) + QStringLiteral("/feed.xml");
        TestEnv::writeBytes(local, feed);

        DirectPublish::Request r;
        r.host = server.host();
        r.user = server.user();
        r.password = server.password();
        r.port = QString::number(server.port());
        r.remoteFolder = QStringLiteral("/htdocs/");
        r.remoteName = QStringLiteral("news.xml");
        r.localPath = local;
        r.replaceWhole = c.replaceWhole;
        QStringList log;
        DirectPublish::Callbacks callbacks;
        callbacks.log = [&log](const QString &line) { log << line; };
        const Result result = DirectPublish::publish(r, callbacks);

        // Builds the log in the order of events: the connection, then the refused rename if there
        // is one, then the notice of the second try.
        QStringList expected{kConnected};
        if (c.replaceWhole)
            expected << noRenames;
        expected << retry;
        if (c.whole) {
            EXPECT_TRUE(result) << result.error().message().toStdString();
            EXPECT_EQ(log, expected << kDone);
            EXPECT_TRUE(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))) == feed);
            // The second try came over a connection of its own.
            EXPECT_EQ(server.serverLog().count(QStringLiteral("logged in")), 2) << server.serverLog().toStdString();
            continue;
        }
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().cause(), Cause::Server);
        EXPECT_TRUE(result.error().message().endsWith(incomplete)) << result.error().message().toStdString();
        // Two more lines follow on failure: the general one and the message itself. For "no
        // renames, cut always" that makes five: connected, no renames, retry, failed, message.
        ASSERT_EQ(log.size(), expected.size() + 2);
        EXPECT_EQ(log.mid(0, expected.size()), expected);
        EXPECT_EQ(log.at(expected.size()), kFailed);
        EXPECT_EQ(log.last(), result.error().message());
        // The shorter file on the server is what the warning at the end of the message is about.
        EXPECT_LT(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))).size(), feed.size());
    }
}

TEST_F(DirectPublishTest, ACancelIsToldAsACancelAndKeepsTheServersFile)
{
    TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/news.xml")), "alt");
    // At 8 MiB the upload is long enough for a progress call to arrive while it is still running.
    TestEnv::writeBytes(local, QByteArray(8 * 1024 * 1024, 'n'));
    struct Case {
        const char *name;
        bool cancelBeforeUpload; // asked while no library call ran
        bool replaceWhole;
    };
    for (const Case &c : {Case{"during the upload", false, true}, Case{"during the direct upload", false, false},
                          Case{"between connect and upload", true, true}}) {
        SCOPED_TRACE(c.name);
        bool asked = false;
        DirectPublish::Request r = request();
        r.replaceWhole = c.replaceWhole;
        QStringList log;
        DirectPublish::Callbacks callbacks;
        callbacks.log = [&log](const QString &line) { log << line; };
        // In the third case the wish to cancel exists as soon as the connection stands, before the
        // upload begins. In the other two asked stays false, so publish must recognise the cancel
        // from the call that FTPCancel stopped.
        callbacks.connected = [&] { asked = c.cancelBeforeUpload; };
        callbacks.progress = [] { FTPCancel(); };
        callbacks.cancelRequested = [&asked] { return asked; };
        const Result result = DirectPublish::publish(r, callbacks);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().cause(), Cause::Cancelled);
        QStringList expected{kConnected, QStringLiteral("Upload abgebrochen.")};
        // Straight to the target, bytes that went over are the server's file now, and the log says so.
        if (!c.replaceWhole && FtpLib::lastTransfer().bytes > 0)
            expected << QStringLiteral("Die Datei auf dem Server ist jetzt möglicherweise unvollständig.");
        EXPECT_EQ(log, expected);
        // A whole replace touches the target only at the end, so after a cancel the old content
        // must still be there and the partly sent file must be gone. A direct upload writes into
        // the target itself and cannot promise that.
        if (c.replaceWhole) {
            EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))), QByteArray("alt"));
            EXPECT_EQ(QDir(server.localPath(QStringLiteral("htdocs"))).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("news.xml")});
        }
    }
}

TEST_F(DirectPublishTest, ACancelAskedWhileAStepCouldNoLongerStopEndsTheRunAfterIt)
{
    TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/news.xml")), "alt");
    TestEnv::writeBytes(local, QByteArray(1024 * 1024, 'n'));
    for (const bool replaceWhole : {true, false}) {
        SCOPED_TRACE(replaceWhole ? "whole" : "direct");
        // Set by the first progress call and never reset. FTPCancel is not called here, so nothing
        // stops the transfer itself and publish learns of the wish only by asking cancelRequested.
        bool asked = false;
        DirectPublish::Request r = request();
        r.replaceWhole = replaceWhole;
        QStringList log;
        DirectPublish::Callbacks callbacks;
        callbacks.log = [&log](const QString &line) { log << line; };
        // The cancel is asked, but the upload runs to its end: the checks and renames after it must not start.
        callbacks.progress = [&asked] { asked = true; };
        callbacks.cancelRequested = [&asked] { return asked; };
        const Result result = DirectPublish::publish(r, callbacks);
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().cause(), Cause::Cancelled);
        ASSERT_GE(log.size(), 2);
        // Only the first two lines are fixed; a direct upload may add a further one about the
        // server's file.
        EXPECT_EQ(log.mid(0, 2), (QStringList{kConnected, QStringLiteral("Upload abgebrochen.")}));
        EXPECT_FALSE(log.contains(kDone));
        // Checked for the whole replace alone: the new bytes have arrived in full, yet the rename
        // must not happen and the temporary file must be removed. In the direct case the target
        // has already been written to.
        if (replaceWhole) {
            EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))), QByteArray("alt"));
            EXPECT_EQ(QDir(server.localPath(QStringLiteral("htdocs"))).entryList(QDir::Files | QDir::Hidden),
                      QStringList{QStringLiteral("news.xml")});
        }
    }
}
