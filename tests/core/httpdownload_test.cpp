#include "app/core/httpdownload.h"
#include "ftpserver.h"
#include "httpserver.h"
#include "scriptedhttppeer.h"
#include "testenv.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

class HttpDownloadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HttpDownload::setLimits({1000, 5, 1});
        web = server.folder();
        local = TestEnv::makeDir(QStringLiteral("local"));
        target = local + QStringLiteral("/herausgeber.dat");
        TestEnv::writeBytes(web + QStringLiteral("/small.xml"), "<rss version=\"2.0\"/>");
        TestEnv::writeBytes(web + QStringLiteral("/exact.bin"), QByteArray(1000, 'x'));
        TestEnv::writeBytes(web + QStringLiteral("/large.bin"), QByteArray(1001, 'x'));
        ASSERT_TRUE(server.start()) << text(server.errorString());
    }
    void TearDown() override { HttpDownload::setLimits({}); }

    QStringList localEntries() const { return QDir(local).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QString web;
    QString local;
    QString target;
    HttpServer server{TestEnv::makeDir(QStringLiteral("web"))};
};

} // namespace

TEST_F(HttpDownloadTest, WholeBodyReplacesTheTarget)
{
    TestEnv::writeBytes(target, "old");
    const HttpDownload::Result result = HttpDownload::downloadToFile(server.url(QStringLiteral("small.xml")), target);
    ASSERT_TRUE(result) << text(result.error().message());
    EXPECT_EQ(*result, 200);
    EXPECT_EQ(TestEnv::readBytes(target), QByteArray("<rss version=\"2.0\"/>"));

    // A body of exactly the limit is still whole.
    ASSERT_TRUE(HttpDownload::downloadToFile(server.url(QStringLiteral("exact.bin")), target));
    EXPECT_EQ(TestEnv::readBytes(target).size(), 1000);
    EXPECT_EQ(localEntries(), QStringList{QStringLiteral("herausgeber.dat")});

    // An address as typed, with a space and an umlaut in its path.
    TestEnv::writeBytes(web + QStringLiteral("/mein Fünf.xml"), "typed");
    ASSERT_TRUE(HttpDownload::downloadToFile(server.url(QStringLiteral("mein Fünf.xml")), target));
    EXPECT_EQ(TestEnv::readBytes(target), QByteArray("typed"));
}

TEST_F(HttpDownloadTest, RedirectToAnotherWebAddressIsFollowed)
{
    ScriptedHttpPeer peer(ScriptedHttpPeer::redirectTo(server.url(QStringLiteral("small.xml"))));
    ASSERT_TRUE(peer.start());
    const HttpDownload::Result result = HttpDownload::downloadToFile(peer.url(QStringLiteral("feed")), target);
    ASSERT_TRUE(result) << text(result.error().message());
    EXPECT_EQ(TestEnv::readBytes(target), QByteArray("<rss version=\"2.0\"/>"));
}

TEST_F(HttpDownloadTest, EveryFailureLeavesTheTargetAsItWas)
{
    struct Case {
        const char *name;
        bool usesPeer;
        QByteArray peerReply; // empty: the peer never answers
        std::function<QString(const QString &peerUrl)> address;
        QString error;
        Error::Cause cause;
    };
    // A real FTP server, so that only the refused protocol can fail the redirect.
    FtpServer ftp(QStringLiteral("anna"), QStringLiteral("pw"));
    ASSERT_TRUE(ftp.start()) << text(ftp.errorString());
    TestEnv::writeBytes(ftp.localPath(QStringLiteral("x.txt")), "from ftp");
    const QString ftpFile = QStringLiteral("ftp://anna:pw@127.0.0.1:%1/x.txt").arg(ftp.port());
    const QString refusedRedirect = QStringLiteral("Die Adresse %1 leitet zu einer Adresse weiter, die nicht geladen wird.");
    const std::vector<Case> cases = {
        {"not found", false, {}, [&](const QString &) { return server.url(QStringLiteral("missing.xml")); },
         QStringLiteral("Der Server meldet den Fehler 404 für die Adresse %1.").arg(server.url(QStringLiteral("missing.xml"))),
         Error::Cause::Server},
        {"announced too large", false, {}, [&](const QString &) { return server.url(QStringLiteral("large.bin")); },
         QStringLiteral("Die Datei ist größer als 1000 Byte und wird nicht geladen."),
         Error::Cause::Refused},
        {"unannounced too large", true, ScriptedHttpPeer::unannouncedBody(QByteArray(5000, 'y')),
         [](const QString &peer) { return peer; }, QStringLiteral("Die Datei ist größer als 1000 Byte und wird nicht geladen."),
         Error::Cause::Refused},
        {"never answers", true, QByteArray(), [](const QString &peer) { return peer; },
         QStringLiteral("Der Server 127.0.0.1 antwortet nicht oder sendet keine Daten mehr."),
         Error::Cause::ConnectionFailed},
        {"redirect to ftp", true, ScriptedHttpPeer::redirectTo(ftpFile),
         [](const QString &peer) { return peer; }, refusedRedirect, Error::Cause::Refused},
        {"redirect to a file", true, ScriptedHttpPeer::redirectTo(QStringLiteral("file:///etc/passwd")),
         [](const QString &peer) { return peer; }, refusedRedirect, Error::Cause::Refused},
        {"file address", false, {}, [](const QString &) { return QStringLiteral("file:///etc/passwd"); },
         QStringLiteral("Die Adresse \"file:///etc/passwd\" ist keine gültige http- oder https-Adresse."),
         Error::Cause::Refused},
        {"no address", false, {}, [](const QString &) { return QStringLiteral("www.example.org/feed.xml"); },
         QStringLiteral("Die Adresse \"www.example.org/feed.xml\" ist keine gültige http- oder https-Adresse."),
         Error::Cause::Refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv::writeBytes(target, "old");
        std::unique_ptr<ScriptedHttpPeer> peer;
        QString peerUrl;
        if (c.usesPeer) {
            peer = std::make_unique<ScriptedHttpPeer>(c.peerReply);
            ASSERT_TRUE(peer->start());
            peerUrl = peer->url(QStringLiteral("feed.xml"));
        }
        const HttpDownload::Result result = HttpDownload::downloadToFile(c.address(peerUrl), target);
        ASSERT_FALSE(result);
        const QString expected = c.error.contains(QLatin1String("%1")) ? c.error.arg(peerUrl) : c.error;
        EXPECT_EQ(text(result.error().message()), text(expected));
        EXPECT_EQ(result.error().cause(), c.cause);
        EXPECT_EQ(TestEnv::readBytes(target), QByteArray("old"));
        EXPECT_EQ(localEntries(), QStringList{QStringLiteral("herausgeber.dat")});
    }
}

TEST_F(HttpDownloadTest, AServerThatTricklesIsCutOffAtTheTimeLimit)
{
    // Never silent long enough for the stall limit, yet never done.
    HttpDownload::setLimits({1000, 20, 20, 1});
    ScriptedHttpPeer peer(ScriptedHttpPeer::unannouncedBody(QByteArray(200, 'y')), 100);
    ASSERT_TRUE(peer.start());
    TestEnv::writeBytes(target, "old");
    const HttpDownload::Result result = HttpDownload::downloadToFile(peer.url(QStringLiteral("feed.xml")), target);
    ASSERT_FALSE(result);
    EXPECT_EQ(text(result.error().message()), "Der Server 127.0.0.1 antwortet nicht oder sendet keine Daten mehr.");
    EXPECT_EQ(TestEnv::readBytes(target), QByteArray("old"));
    EXPECT_EQ(localEntries(), QStringList{QStringLiteral("herausgeber.dat")});
}

TEST_F(HttpDownloadTest, UnwritableTargetAndClosedPortFailClearly)
{
    QDir().mkpath(target);
    HttpDownload::Result result = HttpDownload::downloadToFile(server.url(QStringLiteral("small.xml")), target);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.error().message().startsWith(QStringLiteral("Die Datei %1 kann nicht geschrieben werden").arg(target)))
        << text(result.error().message());
    QDir(target).removeRecursively();

    const ClosedPort closed;
    result = HttpDownload::downloadToFile(QStringLiteral("http://127.0.0.1:%1/feed.xml").arg(closed.port()), target);
    ASSERT_FALSE(result);
    EXPECT_EQ(text(result.error().message()), "Keine Verbindung zum Server 127.0.0.1 möglich.");
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(HttpDownloadTest, ASilentOrTricklingServerCanBeCancelledWhileTheEventLoopRuns)
{
    HttpDownload::setLimits({1000, 30, 30, 30});
    struct Case {
        const char *name;
        QByteArray reply; // empty: the server never answers
        int byteIntervalMs;
    };
    const std::vector<Case> cases = {
        {"silent", QByteArray(), 0},
        {"trickling", ScriptedHttpPeer::unannouncedBody(QByteArray(500, 'y')), 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestEnv::writeBytes(target, "old");
        ScriptedHttpPeer peer(c.reply, c.byteIntervalMs);
        ASSERT_TRUE(peer.start());
        int ticks = 0;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
        timer.start(5);
        int watched = 0;
        qint64 lastReceived = -1;
        const HttpDownload::Result result =
            HttpDownload::downloadToFile(peer.url(QStringLiteral("bild.png")), target, [&](qint64 received) {
                EXPECT_GE(received, lastReceived);
                lastReceived = received;
                return ++watched < 4;
            });
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error().cause(), Error::Cause::Cancelled);
        EXPECT_EQ(text(result.error().message()), "Download abgebrochen.");
        EXPECT_EQ(watched, 4);
        EXPECT_GT(ticks, 0) << "the event loop ran during the wait";
        EXPECT_EQ(TestEnv::readBytes(target), QByteArray("old"));
        EXPECT_EQ(localEntries(), QStringList{QStringLiteral("herausgeber.dat")});
    }
}

TEST_F(HttpDownloadTest, TheWatchSeesTheBytesOfAWholeDownload)
{
    TestEnv::writeBytes(web + QStringLiteral("/mittel.bin"), QByteArray(900, 'm'));
    qint64 last = 0;
    const HttpDownload::Result result = HttpDownload::downloadToFile(server.url(QStringLiteral("mittel.bin")), target,
                                                                     [&](qint64 received) {
                                                                         last = received;
                                                                         return true;
                                                                     });
    ASSERT_TRUE(result) << text(result.error().message());
    EXPECT_EQ(last, 900);
    EXPECT_EQ(TestEnv::readBytes(target).size(), 900);
}
