/*
 * Checks the upload of local pictures to an FTP folder and the web addresses they get there. The
 * server text is split into host and port, one connection is made, and the pictures go up in list
 * order, with callbacks reporting the steps. The result has two levels: the outer one fails when
 * there is no usable connection, while the inner one holds an address or an error for a picture.
 * The tests run against a local server and look into its folder to see what really arrived.
 */
#include "app/ftplib/ftplib.h"
#include "app/ftplib/pictureupload.h"
#include "ftpserver.h"
#include "silentpeer.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

TEST(PictureUpload, TheServerBoxSplitsAtItsOneColon)
{
    struct Case {
        const char *server;
        const char *host;
        int port;
    };
    // A port is split off when there is exactly one colon with a host before it and a number after
    // it. Otherwise the whole text stays the host and the port is 21, as with "bilder.example:ftp"
    // or "::1", which has two colons. Blanks around the text are dropped first.
    const Case cases[] = {
        {"bilder.example", "bilder.example", 21},  {" bilder.example:2121 ", "bilder.example", 2121},
        {"bilder.example:", "bilder.example:", 21}, {"bilder.example:ftp", "bilder.example:ftp", 21},
        {":2121", ":2121", 21},                     {"::1", "::1", 21},
        {"", "", 21},
    };
    for (const Case &c : cases) {
        const PictureUpload::HostPort split = PictureUpload::splitHost(QString::fromUtf8(c.server));
        EXPECT_EQ(split.host, QString::fromUtf8(c.host)) << c.server;
        EXPECT_EQ(split.port, c.port) << c.server;
    }
}

// Gives each test a running server with an empty "bilder" folder, two local pictures and settings
// that match them. A test that needs other settings changes a copy or passes other pictures.
class PictureUploadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The timeouts belong to the library and not to the fixture, so they are set anew before
        // each test; the cancel test raises them.
        FtpLib::setTimeouts(5, 5);
        ASSERT_TRUE(server.start());
        QDir(server.root()).mkpath(QStringLiteral("bilder"));
        local = TestEnv::makeDir(QStringLiteral("pics"));
        TestEnv::writeBytes(local + QStringLiteral("/a b.png"), "PNG a");
        TestEnv::writeBytes(local + QStringLiteral("/c.jpg"), "JPG c");
        // The settings have no field for the port, so it travels in the server text and is split
        // off again by the upload.
        settings.server = server.host() + QLatin1Char(':') + QString::number(server.port());
        settings.user = server.user();
        settings.password = server.password();
        // Both settings name the same folder, once as the FTP server sees it and once as a browser
        // does. A picture's address is the web folder followed by its file name, hence the slash
        // at the end.
        settings.serverFolder = QStringLiteral("/bilder/");
        settings.webFolder = QStringLiteral("http://www.example.de/bilder/");
    }

    FtpServer server;
    QString local;
    PictureUpload::Settings settings;
};

TEST_F(PictureUploadTest, EachPictureGetsItsAddressOrItsFailure)
{
    // The missing picture stands in the middle, to show that a failure does not stop the ones
    // after it.
    const QStringList pictures{local + QStringLiteral("/a b.png"), local + QStringLiteral("/fehlt.gif"),
                               local + QStringLiteral("/c.jpg")};
    QStringList started;
    int connected = 0;
    PictureUpload::Callbacks callbacks;
    callbacks.connected = [&connected] { ++connected; };
    callbacks.starting = [&started](int index, int count, const QString &name) {
        // The index counts from 0, so 1 is added for display: index 0 of 3 reads "1/3".
        started << QStringLiteral("%1/%2 %3").arg(index + 1).arg(count).arg(name);
    };
    const auto done = PictureUpload::upload(pictures, settings, callbacks);
    // The outer result is a success although one picture fails; that failure is found in its own
    // entry.
    ASSERT_TRUE(done);
    EXPECT_EQ(connected, 1);
    EXPECT_EQ(started, (QStringList{QStringLiteral("1/3 a b.png"), QStringLiteral("2/3 fehlt.gif"), QStringLiteral("3/3 c.jpg")}));
    ASSERT_EQ(done->size(), 3);
    EXPECT_EQ(done->at(0).localPath, pictures.at(0));
    ASSERT_TRUE(done->at(0).address);
    // The blank in the file name is kept as it is, not encoded as "%20".
    EXPECT_EQ(*done->at(0).address, QStringLiteral("http://www.example.de/bilder/a b.png"));
    ASSERT_FALSE(done->at(1).address);
    EXPECT_EQ(done->at(1).address.error().cause(), Error::Cause::Server);
    EXPECT_TRUE(done->at(1).address.error().message().startsWith(QStringLiteral("fehlt.gif (0 ")))
        << done->at(1).address.error().message().toStdString();
    ASSERT_TRUE(done->at(2).address);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("bilder/a b.png"))), QByteArray("PNG a"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("bilder/c.jpg"))), QByteArray("JPG c"));
    // Two pictures and nothing else: a partial or temporary file on the server, hidden or not,
    // would raise the count.
    EXPECT_EQ(QDir(server.localPath(QStringLiteral("bilder"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(PictureUploadTest, NoServerOrNoConnectionUploadsNothing)
{
    struct Case {
        const char *name;
        QString server;
        QString password;
        Error::Cause cause;
        QString messageStart;
    };
    // A server text of blanks counts as no server and is refused. With a wrong password the server
    // answers 530, the FTP reply for a failed login; the message quotes that reply and names the
    // host without its port.
    const Case cases[] = {
        {"no server", QStringLiteral("  "), settings.password, Error::Cause::Refused,
         QStringLiteral("Es ist kein FTP-Server für den Bilder-Upload eingetragen.\r\rBitte legen Sie die FTP-Daten unter "
                        "\"Einstellungen\" fest.")},
        {"wrong password", settings.server, QStringLiteral("falsch"), Error::Cause::ConnectionFailed,
         QStringLiteral("Die Verbindung zum FTP-Server \"127.0.0.1\" konnte nicht hergestellt werden.\r\rAntwort: 530 ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PictureUpload::Settings s = settings;
        s.server = c.server;
        s.password = c.password;
        const auto done = PictureUpload::upload({local + QStringLiteral("/c.jpg")}, s, {});
        ASSERT_FALSE(done);
        EXPECT_EQ(done.error().cause(), c.cause);
        EXPECT_TRUE(done.error().message().startsWith(c.messageStart)) << done.error().message().toStdString();
        // The closing sentence is checked separately because the server's own reply text stands
        // between it and the start of the message.
        if (c.cause == Error::Cause::ConnectionFailed) {
            EXPECT_TRUE(done.error().message().endsWith(QStringLiteral("\r\rEs wurde kein Bild hochgeladen.")));
        }
    }
    EXPECT_TRUE(QDir(server.localPath(QStringLiteral("bilder"))).isEmpty());
}

TEST_F(PictureUploadTest, ACancelStopsTheConnectOrThePictureThatGoesUpAndTheRestStaysLocal)
{
    // The long timeouts make sure that it is the cancel that ends the waiting and not a timeout.
    FtpLib::setTimeouts(30, 30);
    SilentPeer silent;
    ASSERT_TRUE(silent.start());
    PictureUpload::Settings s = settings;
    s.server = QStringLiteral("127.0.0.1:%1").arg(silent.port());
    QTimer canceller;
    canceller.setSingleShot(true);
    QObject::connect(&canceller, &QTimer::timeout, [] { FTPCancel(); });
    // Started before the upload call, which blocks the test. The timer can fire only if the upload
    // lets events run while it waits for the connection.
    canceller.start(20);
    const auto refused = PictureUpload::upload({local + QStringLiteral("/c.jpg")}, s, {});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().cause(), Error::Cause::Cancelled);
    EXPECT_EQ(refused.error().message(), QStringLiteral("Verbindung abgebrochen. Es wurde kein Bild hochgeladen."));

    // Cancelled while the second of three goes up: the first has its address, the second says so, the third waits.
    TestEnv::writeBytes(local + QStringLiteral("/gross.png"), QByteArray(8 * 1024 * 1024, 'g'));
    // An older picture of the same name is already on the server. It must still read "alt" after
    // the cancel, so the new data may not overwrite it before the transfer is complete.
    TestEnv::writeBytes(server.localPath(QStringLiteral("bilder/gross.png")), "alt");
    PictureUpload::Callbacks callbacks;
    // The cancel comes from inside the transfer, at the first progress report of the second
    // picture. The 8 MiB size keeps that transfer going long enough for the cancel to take effect.
    callbacks.progress = [](int index, int) {
        if (index == 1)
            FTPCancel();
    };
    const QStringList pictures{local + QStringLiteral("/a b.png"), local + QStringLiteral("/gross.png"),
                               local + QStringLiteral("/c.jpg")};
    const auto done = PictureUpload::upload(pictures, settings, callbacks);
    ASSERT_TRUE(done);
    // A picture that was not started gets no entry, so three pictures give two results. The caller
    // can tell from the shorter list which ones stayed local.
    ASSERT_EQ(done->size(), 2);
    EXPECT_TRUE(done->at(0).address);
    ASSERT_FALSE(done->at(1).address);
    EXPECT_EQ(done->at(1).address.error().cause(), Error::Cause::Cancelled);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("bilder/gross.png"))), QByteArray("alt"));
    EXPECT_FALSE(QFile::exists(server.localPath(QStringLiteral("bilder/c.jpg"))));
    // The two files are the finished "a b.png" and the old "gross.png"; the broken transfer left
    // no remains.
    EXPECT_EQ(QDir(server.localPath(QStringLiteral("bilder"))).entryList(QDir::Files | QDir::Hidden).size(), 2);
    FtpLib::setTimeouts(5, 5);
}
