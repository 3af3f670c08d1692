#include "app/ftplib/ftplib.h"
#include "ftpserver.h"
#include "testenv.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (char &b : bytes)
        b = char(generator.bounded(256));
    return bytes;
}

class FtpLibTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FtpLib::setTimeouts(5, 5);
        ASSERT_TRUE(server.start()) << text(server.errorString());
        QDir(server.root()).mkpath(QStringLiteral("htdocs/sub dir"));
        TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/a b.txt")), "hello");
        handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
        ASSERT_GT(handle, 0) << text(FTPStatusMsg());
        local = TestEnv::makeDir(QStringLiteral("local"));
    }
    void TearDown() override { FTPQuit(handle); }

    QString remoteFile(const QString &path) const { return server.localPath(path); }
    QString localFile(const QString &name) const { return local + QLatin1Char('/') + name; }

    FtpServer server;
    int handle = 0;
    QString local;
};

} // namespace

TEST(FtpLibConnect, WrongPasswordAndClosedPortFailWithTheirReport)
{
    FtpServer server;
    ASSERT_TRUE(server.start());
    EXPECT_EQ(FTPConnect(server.host(), server.user(), QStringLiteral("falsch"), server.port()), 0);
    EXPECT_EQ(FTPStatusCode(), 530);
    EXPECT_FALSE(FTPStatusMsg().isEmpty());
    EXPECT_EQ(FTPProgress(), 0);

    const ClosedPort closed;
    EXPECT_EQ(FTPConnect(QStringLiteral("127.0.0.1"), server.user(), server.password(), closed.port()), 0);
    EXPECT_EQ(FTPStatusCode(), 0);
    EXPECT_TRUE(FTPStatusMsg().startsWith(QStringLiteral("Keine Verbindung zum Server 127.0.0.1"))) << text(FTPStatusMsg());
    EXPECT_EQ(FTPProgress(), 0);

    for (const int port : {0, -1, 65536}) {
        EXPECT_EQ(FTPConnect(server.host(), server.user(), server.password(), port), 0);
        EXPECT_EQ(FTPStatusCode(), 0);
        EXPECT_TRUE(FTPStatusMsg().startsWith(QStringLiteral("Ungültiger Port")));
    }

    const int first = FTPConnect(server.host(), server.user(), server.password(), server.port());
    const int second = FTPConnect(server.host(), server.user(), server.password(), server.port());
    EXPECT_GT(first, 0);
    EXPECT_GT(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(FTPStatusCode(), 230);
    EXPECT_FALSE(FTPStatusMsg().contains(server.password()));
    FTPQuit(first);
    // The server's goodbye is the last reply.
    EXPECT_EQ(FTPStatusCode(), 221);
    FTPQuit(second);
    FTPQuit(0);
    FTPQuit(-3);
    EXPECT_EQ(FTPCurDir(first), QString());
    EXPECT_EQ(FTPStatusCode(), 0);
    EXPECT_TRUE(FTPStatusMsg().startsWith(QStringLiteral("Keine Verbindung zum Server")));
}

TEST_F(FtpLibTest, ChangesFoldersAndTracksThem)
{
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/"));
    EXPECT_EQ(FTPStatusCode(), 257);

    EXPECT_EQ(FTPChangeDir(handle, QStringLiteral("/htdocs/sub dir")), 1);
    EXPECT_EQ(FTPStatusCode(), 250);
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/htdocs/sub dir"));

    EXPECT_EQ(FTPChangeDir(handle, QStringLiteral("fehlt")), 0);
    EXPECT_EQ(FTPStatusCode(), 550);
    EXPECT_FALSE(FTPStatusMsg().isEmpty());
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/htdocs/sub dir"));

    const int cdup = FTPSend(handle, QStringLiteral("CDUP"));
    EXPECT_TRUE(cdup == 250 || cdup == 226 || cdup == 200) << cdup;
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/htdocs"));
    EXPECT_EQ(FTPSend(handle, QStringLiteral("CWD sub dir")), 250);
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/htdocs/sub dir"));
    EXPECT_EQ(FTPChangeDir(handle, QStringLiteral("..")), 1);
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/htdocs"));
}

TEST_F(FtpLibTest, MakesRemovesDeletesAndRenames)
{
    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("/htdocs")), 1);
    EXPECT_EQ(FTPMakeDir(handle, QStringLiteral("neu 1")), 1);
    EXPECT_EQ(FTPStatusCode(), 257);
    EXPECT_TRUE(QFileInfo(remoteFile(QStringLiteral("htdocs/neu 1"))).isDir());
    EXPECT_EQ(FTPMakeDir(handle, QStringLiteral("neu 1")), 0);
    EXPECT_EQ(FTPStatusCode(), 550);

    EXPECT_EQ(FTPRemoveDir(handle, QStringLiteral("neu 1")), 1);
    EXPECT_FALSE(QFileInfo::exists(remoteFile(QStringLiteral("htdocs/neu 1"))));
    EXPECT_EQ(FTPRemoveDir(handle, QStringLiteral("neu 1")), 0);
    EXPECT_EQ(FTPStatusCode(), 550);

    EXPECT_EQ(FTPFileRename(handle, QStringLiteral("a b.txt"), QStringLiteral("c;d #1.txt")), 1);
    EXPECT_EQ(FTPStatusCode(), 250);
    EXPECT_EQ(TestEnv::readBytes(remoteFile(QStringLiteral("htdocs/c;d #1.txt"))), QByteArray("hello"));
    EXPECT_EQ(FTPFileRename(handle, QStringLiteral("a b.txt"), QStringLiteral("x.txt")), 0);
    EXPECT_EQ(FTPStatusCode(), 550);

    EXPECT_EQ(FTPFileDelete(handle, QStringLiteral("c;d #1.txt")), 1);
    EXPECT_EQ(FTPStatusCode(), 250);
    EXPECT_FALSE(QFileInfo::exists(remoteFile(QStringLiteral("htdocs/c;d #1.txt"))));
    EXPECT_EQ(FTPFileDelete(handle, QStringLiteral("c;d #1.txt")), 0);
    EXPECT_EQ(FTPStatusCode(), 550);
}

TEST_F(FtpLibTest, ListsFoldersAndFilesWithBlanksInNames)
{
    QDir(server.root()).mkpath(QStringLiteral("htdocs/zwei  leer"));
    TestEnv::writeBytes(remoteFile(QStringLiteral("htdocs/ende .txt")), "12345678");
    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("/htdocs")), 1);

    QStringList folders;
    ASSERT_EQ(FTPFolderListEx(handle, server.host(), folders), 1);
    EXPECT_EQ(FTPStatusCode(), 226);
    QStringList folderNames;
    for (const QString &line : folders) {
        EXPECT_TRUE(line.startsWith(QLatin1Char('d'))) << text(line);
        folderNames << FTPFileParseName(line);
    }
    folderNames.sort();
    EXPECT_EQ(folderNames, (QStringList{QStringLiteral("sub dir"), QStringLiteral("zwei  leer")}));

    QStringList files;
    ASSERT_EQ(FTPFileListEx(handle, server.host(), files), 1);
    QStringList fileNames;
    for (const QString &line : files)
        fileNames << FTPFileParseName(line);
    fileNames.sort();
    EXPECT_EQ(fileNames, (QStringList{QStringLiteral("a b.txt"), QStringLiteral("ende .txt")}));

    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("sub dir")), 1);
    EXPECT_LT(FTPFolderListEx(handle, server.host(), folders), 0);
    EXPECT_TRUE(folders.isEmpty());
    EXPECT_LT(FTPFileListEx(handle, server.host(), files), 0);
}

TEST(FtpLibParse, NameIsEverythingAfterTheEighthField)
{
    const struct {
        const char *line;
        const char *name;
    } cases[] = {
        {"drwxr-xr-x   2 owner    group        4096 Dec 19 09:21 htdocs", "htdocs"},
        {"-rw-r--r--   1 owner    group          12 Dec  5  2011 a  b c.txt", "a  b c.txt"},
        {"lrwxrwxrwx   1 owner    group           7 Jan 01 10:00 link name -> target", "link name"},
        {"-rw-r--r--   1 owner    group          12 Dec  5  2011 pfeil -> kein link\r", "pfeil -> kein link"},
        {"einzeln", "einzeln"},
        {"-rw-r--r--   1 owner    group          12 Dec  5  2011  lead.txt", " lead.txt"},
        {"-rw-r--r--   1 owner    group          12 Dec 19 09:21   drei.txt ", "  drei.txt "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FTPFileParseName(QString::fromUtf8(c.line)), QString::fromUtf8(c.name)) << c.line;
}

TEST(FtpLibConnect, AGreetingThatRefusesIsTheReportedReply)
{
    FtpServer server;
    server.setGreetingReply(QStringLiteral("421 There are too many connected users, please try later."));
    ASSERT_TRUE(server.start()) << text(server.errorString());
    FtpLib::setTimeouts(5, 5);
    EXPECT_EQ(FTPConnect(server.host(), server.user(), server.password(), server.port()), 0);
    EXPECT_EQ(FTPStatusCode(), 421);
    EXPECT_EQ(FTPStatusMsg(), QStringLiteral("There are too many connected users, please try later."));
}

TEST_F(FtpLibTest, LeadingBlanksBelongToTheName)
{
    TestEnv::writeBytes(remoteFile(QStringLiteral("htdocs/ lead.txt")), "blank first");
    TestEnv::writeBytes(remoteFile(QStringLiteral("htdocs/lead.txt")), "no blank");
    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("/htdocs")), 1);
    QStringList files;
    ASSERT_GE(FTPFileListEx(handle, server.host(), files), 0);
    QStringList names;
    for (const QString &line : files)
        names << FTPFileParseName(line);
    ASSERT_TRUE(names.contains(QStringLiteral(" lead.txt"))) << text(names.join(QLatin1Char('|')));
    ASSERT_EQ(FTPFileDownload(handle, {}, server.host(), QStringLiteral(" lead.txt"), localFile(QStringLiteral("l")), 2), 1);
    EXPECT_EQ(TestEnv::readBytes(localFile(QStringLiteral("l"))), QByteArray("blank first"));
}

TEST_F(FtpLibTest, NamesThatAreNotUtf8GoBackInTheServersBytes)
{
    // Names in the older single-byte form, as many servers still hold them; made with the system's own calls,
    // which take the bytes as they are.
    const QByteArray folder = QFile::encodeName(remoteFile(QStringLiteral("htdocs"))) + '/';
    ASSERT_EQ(::mkdir((folder + "ordn\xe9r").constData(), 0755), 0);
    {
        const int fd = ::open((folder + "caf\xe9.txt").constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "kaffee", 6), 6);
        ::close(fd);
    }
    auto exists = [](const QByteArray &path) { return ::access(path.constData(), F_OK) == 0; };
    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("/htdocs")), 1);
    QStringList lines;
    ASSERT_GE(FTPFileListEx(handle, server.host(), lines), 0);
    QStringList names;
    for (const QString &line : lines)
        names << FTPFileParseName(line);
    const QString cafe = QString::fromUtf8("café.txt");
    ASSERT_TRUE(names.contains(cafe)) << text(names.join(QLatin1Char('|')));
    ASSERT_GE(FTPFolderListEx(handle, server.host(), lines), 0);

    ASSERT_EQ(FTPFileDownload(handle, {}, server.host(), cafe, localFile(QStringLiteral("c")), 2), 1) << text(FTPStatusMsg());
    EXPECT_EQ(TestEnv::readBytes(localFile(QStringLiteral("c"))), QByteArray("kaffee"));
    EXPECT_EQ(FTPFileRead(handle, {}, server.host(), QStringLiteral("/htdocs/") + cafe, 2), QStringLiteral("kaffee"));
    ASSERT_EQ(FTPFileRename(handle, cafe, QString::fromUtf8("ordnér/") + cafe), 1) << text(FTPStatusMsg());
    EXPECT_TRUE(exists(folder + "ordn\xe9r/caf\xe9.txt"));
    // A new name on such a server takes the same form.
    ASSERT_EQ(FTPFileRename(handle, QString::fromUtf8("ordnér/") + cafe, QString::fromUtf8("ordnér/tee ü.txt")), 1);
    EXPECT_TRUE(exists(folder + "ordn\xe9r/tee \xfc.txt"));
    ASSERT_EQ(FTPFileDelete(handle, QString::fromUtf8("ordnér/tee ü.txt")), 1) << text(FTPStatusMsg());
    EXPECT_FALSE(exists(folder + "ordn\xe9r/tee \xfc.txt"));
}

TEST_F(FtpLibTest, AUtf8NameBesideASingleByteOneKeepsItsBytes)
{
    // A folder that holds both forms, as one filled over the years does.
    const QByteArray folder = QFile::encodeName(remoteFile(QStringLiteral("htdocs"))) + '/';
    for (const QByteArray &name : {QByteArray("caf\xe9.txt"), QByteArray("m\xc3\xbcll.txt")}) {
        const int fd = ::open((folder + name).constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, name.constData(), size_t(name.size())), name.size());
        ::close(fd);
    }
    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("/htdocs")), 1);
    QStringList lines;
    ASSERT_GE(FTPFileListEx(handle, server.host(), lines), 0);
    const QString muell = QString::fromUtf8("müll.txt");
    ASSERT_EQ(FTPFileDownload(handle, {}, server.host(), muell, localFile(QStringLiteral("m")), 2), 1) << text(FTPStatusMsg());
    EXPECT_EQ(TestEnv::readBytes(localFile(QStringLiteral("m"))), QByteArray("m\xc3\xbcll.txt"));
    ASSERT_EQ(FTPFileDelete(handle, muell), 1) << text(FTPStatusMsg());
    EXPECT_NE(::access((folder + "m\xc3\xbcll.txt").constData(), F_OK), 0);
}

TEST_F(FtpLibTest, MdtmGivesTheBareTimeStamp)
{
    QFile file(remoteFile(QStringLiteral("htdocs/a b.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2011, 12, 31), QTime(23, 59, 59), QTimeZone::utc()),
                                 QFileDevice::FileModificationTime));
    file.close();
    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("/htdocs")), 1);
    EXPECT_EQ(FTPSend(handle, QStringLiteral("MDTM a b.txt")), 213);
    EXPECT_EQ(FTPStatusCode(), 213);
    EXPECT_EQ(FTPStatusMsg(), QStringLiteral("20111231235959"));
    EXPECT_EQ(FTPSend(handle, QStringLiteral("MDTM fehlt.txt")), 550);
}

TEST_F(FtpLibTest, SendRefusesSessionAndDataCommands)
{
    for (const char *command : {"TYPE A", "QUIT", "user x", "PASS y", "PASV", "PORT 1,2,3,4,5,6", "REST 0", "ABOR", "RETR a",
                                "STOR a", "LIST", "NLST", "APPE a", "STOU", "MLSD", "NOOP\r\nDELE a b.txt", ""}) {
        EXPECT_EQ(FTPSend(handle, QString::fromLatin1(command)), 0) << command;
        EXPECT_EQ(FTPStatusCode(), 0);
        EXPECT_FALSE(FTPStatusMsg().isEmpty());
    }
    EXPECT_TRUE(QFileInfo::exists(remoteFile(QStringLiteral("htdocs/a b.txt"))));
    EXPECT_EQ(FTPSend(handle, QStringLiteral("NOOP")), 200);
}

TEST_F(FtpLibTest, BinaryTransfersAreByteExact)
{
    const QByteArray bytes = randomBytes(300000) + QByteArray("\r\n\n\r");
    TestEnv::writeBytes(localFile(QStringLiteral("bild 1.bin")), bytes);
    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("/htdocs")), 1);
    ASSERT_EQ(FTPFileUpload(handle, {}, server.host(), QStringLiteral("/htdocs/sub dir/bild 1.bin"),
                            localFile(QStringLiteral("bild 1.bin")), FtpModeBinary),
              1)
        << text(FTPStatusMsg());
    EXPECT_EQ(FTPStatusCode(), 226);
    EXPECT_EQ(TestEnv::readBytes(remoteFile(QStringLiteral("htdocs/sub dir/bild 1.bin"))), bytes);

    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("sub dir")), 1);
    ASSERT_EQ(FTPFileDownload(handle, {}, server.host(), QStringLiteral("bild 1.bin"), localFile(QStringLiteral("zurück.bin")),
                              FtpModeBinary),
              1)
        << text(FTPStatusMsg());
    EXPECT_EQ(TestEnv::readBytes(localFile(QStringLiteral("zurück.bin"))), bytes);

    TestEnv::writeBytes(remoteFile(QStringLiteral("htdocs/sub dir/text.txt")), "Gr\xC3\xBC\xC3\x9F" "e\r\n");
    EXPECT_EQ(FTPFileRead(handle, {}, server.host(), QStringLiteral("text.txt"), FtpModeBinary),
              QString::fromUtf8("Grüße\r\n"));
}

TEST_F(FtpLibTest, TextModeSendsCrLfOnceAndReadsLines)
{
    TestEnv::writeBytes(localFile(QStringLiteral("news.txt")), "eins\r\nzwei\r\ndrei\nvier\rf\xC3\xBCnf\r\n");
    ASSERT_EQ(FTPFileUpload(handle, {}, server.host(), QStringLiteral("htdocs/news.txt"), localFile(QStringLiteral("news.txt")),
                            FtpModeText),
              1)
        << text(FTPStatusMsg());
    // The server stores its own line ends: one per line, never CR CR LF.
    const QByteArray stored = TestEnv::readBytes(remoteFile(QStringLiteral("htdocs/news.txt")));
    EXPECT_EQ(stored, QByteArray("eins\nzwei\ndrei\nvier\rf\xC3\xBCnf\n"));

    // libcurl reads every line end of a text download, a lone CR included, as LF.
    EXPECT_EQ(FTPFileRead(handle, {}, server.host(), QStringLiteral("htdocs/news.txt"), FtpModeText),
              QString::fromUtf8("eins\nzwei\ndrei\nvier\nfünf\n"));
    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("htdocs")), 1);
    ASSERT_EQ(FTPFileDownload(handle, {}, server.host(), QStringLiteral("news.txt"), localFile(QStringLiteral("back.txt")),
                              FtpModeText),
              1);
    EXPECT_EQ(TestEnv::readBytes(localFile(QStringLiteral("back.txt"))), QByteArray("eins\nzwei\ndrei\nvier\nf\xC3\xBCnf\n"));

    EXPECT_EQ(FTPFileUpload(handle, {}, server.host(), QStringLiteral("x.txt"), localFile(QStringLiteral("news.txt")), 3), 0);
    EXPECT_EQ(FTPStatusCode(), 0);
}

TEST_F(FtpLibTest, TextModeLineEndsSurviveEveryReadBoundary)
{
    // Line ends, lone CRs and lone LFs at every kind of place, over many of libcurl's read buffers.
    QByteArray bytes;
    quint32 x = 7;
    while (bytes.size() < 4 * 1024 * 1024) {
        x = x * 1664525u + 1013904223u;
        static const char parts[][3] = {"a", "\r", "\n", "\r\n", "bc"};
        bytes.append(parts[(x >> 24) % 5]);
    }
    TestEnv::writeBytes(localFile(QStringLiteral("zeilen.txt")), bytes);
    ASSERT_EQ(FTPFileUpload(handle, {}, server.host(), QStringLiteral("htdocs/zeilen.txt"), localFile(QStringLiteral("zeilen.txt")),
                            FtpModeText),
              1)
        << text(FTPStatusMsg());
    EXPECT_TRUE(TestEnv::readBytes(remoteFile(QStringLiteral("htdocs/zeilen.txt"))) == QByteArray(bytes).replace("\r\n", "\n"));
}

TEST_F(FtpLibTest, ProgressReachesHundredAndIsReportedWhileRunning)
{
    TestEnv::writeBytes(localFile(QStringLiteral("gross.bin")), randomBytes(4 * 1024 * 1024));
    for (const int mode : {FtpModeBinary, FtpModeText}) {
        QList<int> seen;
        const FtpNotify notify = [&] { seen << FTPProgress(); };
        ASSERT_EQ(FTPFileUpload(handle, notify, server.host(), QStringLiteral("gross.bin"), localFile(QStringLiteral("gross.bin")),
                                mode),
                  1);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last(), 100);
        EXPECT_EQ(FTPProgress(), 100);
        for (int i = 0; i < seen.size(); ++i) {
            EXPECT_GE(seen[i], 0);
            EXPECT_LE(seen[i], 100);
            if (i > 0) {
                EXPECT_GE(seen[i], seen[i - 1]);
            }
        }
        seen.clear();
        ASSERT_EQ(FTPFileDownload(handle, notify, server.host(), QStringLiteral("gross.bin"), localFile(QStringLiteral("g2.bin")),
                                  mode),
                  1);
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_EQ(seen.last(), 100);
        if (mode == FtpModeBinary) {
            EXPECT_GT(seen.size(), 2) << "a binary download knows its size";
        }
    }
}

TEST_F(FtpLibTest, CancelFromTheNotificationLeavesTheConnectionUsable)
{
    const QByteArray bytes = randomBytes(8 * 1024 * 1024);
    TestEnv::writeBytes(localFile(QStringLiteral("gross.bin")), bytes);
    TestEnv::writeBytes(remoteFile(QStringLiteral("gross.bin")), bytes);
    TestEnv::writeBytes(localFile(QStringLiteral("vorhanden.bin")), "alt");

    int calls = 0;
    const FtpNotify cancel = [&] {
        ++calls;
        FTPCancel();
    };
    EXPECT_EQ(FTPFileUpload(handle, cancel, server.host(), QStringLiteral("hoch.bin"), localFile(QStringLiteral("gross.bin")),
                            FtpModeBinary),
              0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FTPStatusCode(), 0);
    EXPECT_EQ(FTPStatusMsg(), QStringLiteral("Die Übertragung wurde abgebrochen."));

    EXPECT_EQ(FTPFileDownload(handle, cancel, server.host(), QStringLiteral("gross.bin"), localFile(QStringLiteral("vorhanden.bin")),
                              FtpModeBinary),
              0);
    EXPECT_EQ(TestEnv::readBytes(localFile(QStringLiteral("vorhanden.bin"))), QByteArray("alt"));
    EXPECT_EQ(FTPFileRead(handle, cancel, server.host(), QStringLiteral("gross.bin"), FtpModeBinary), QString());

    FTPCancel();
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/"));
    EXPECT_EQ(FTPFileUpload(handle, {}, server.host(), QStringLiteral("hoch.bin"), localFile(QStringLiteral("gross.bin")),
                            FtpModeBinary),
              1);
    EXPECT_EQ(TestEnv::readBytes(remoteFile(QStringLiteral("hoch.bin"))), bytes);
}

TEST_F(FtpLibTest, SecondOperationDuringATransferIsRefused)
{
    TestEnv::writeBytes(localFile(QStringLiteral("gross.bin")), randomBytes(2 * 1024 * 1024));
    int refused = 0;
    QString message;
    const FtpNotify meddle = [&] {
        refused += FTPMakeDir(handle, QStringLiteral("nebenbei")) == 0 ? 1 : 0;
        refused += FTPCurDir(handle).isEmpty() ? 1 : 0;
        refused += FTPFileDownload(handle, {}, server.host(), QStringLiteral("a b.txt"), localFile(QStringLiteral("y")), 2) == 0;
        message = FTPStatusMsg();
    };
    EXPECT_EQ(FTPFileUpload(handle, meddle, server.host(), QStringLiteral("gross.bin"), localFile(QStringLiteral("gross.bin")),
                            FtpModeBinary),
              1);
    EXPECT_GT(refused, 0);
    EXPECT_EQ(refused % 3, 0);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Auf dieser Verbindung läuft gerade eine Übertragung"))) << text(message);
    EXPECT_EQ(FTPStatusCode(), 226);
    EXPECT_FALSE(QFileInfo::exists(remoteFile(QStringLiteral("nebenbei"))));
}

TEST_F(FtpLibTest, OtherConnectionsWaitWhileATransferRuns)
{
    TestEnv::writeBytes(localFile(QStringLiteral("gross.bin")), randomBytes(2 * 1024 * 1024));
    const int other = FTPConnect(server.host(), server.user(), server.password(), server.port());
    ASSERT_GT(other, 0);
    bool tried = false;
    QStringList messages;
    const FtpNotify meddle = [&] {
        if (tried)
            return;
        tried = true;
        // Each of these would nest a libcurl call inside the running one.
        EXPECT_TRUE(FTPCurDir(other).isEmpty());
        messages.append(FTPStatusMsg());
        EXPECT_EQ(FTPConnect(server.host(), server.user(), server.password(), server.port()), 0);
        messages.append(FTPStatusMsg());
        FTPQuit(other);
    };
    EXPECT_EQ(FTPFileUpload(handle, meddle, server.host(), QStringLiteral("gross.bin"), localFile(QStringLiteral("gross.bin")),
                            FtpModeBinary),
              1);
    ASSERT_TRUE(tried);
    for (const QString &m : messages)
        EXPECT_TRUE(m.startsWith(QStringLiteral("Es läuft gerade eine Übertragung"))) << text(m);
    // The quit asked for meanwhile is carried out once the transfer is over.
    EXPECT_EQ(FTPCurDir(other), QString());
    EXPECT_TRUE(FTPStatusMsg().startsWith(QStringLiteral("Keine Verbindung zum Server"))) << text(FTPStatusMsg());
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/"));
}

TEST_F(FtpLibTest, QuitDuringATransferEndsItAndTheHandle)
{
    TestEnv::writeBytes(localFile(QStringLiteral("gross.bin")), randomBytes(4 * 1024 * 1024));
    const FtpNotify quit = [&] { FTPQuit(handle); };
    EXPECT_EQ(FTPFileUpload(handle, quit, server.host(), QStringLiteral("gross.bin"), localFile(QStringLiteral("gross.bin")),
                            FtpModeBinary),
              0);
    EXPECT_EQ(FTPCurDir(handle), QString());
    EXPECT_TRUE(FTPStatusMsg().startsWith(QStringLiteral("Keine Verbindung zum Server")));
}

TEST_F(FtpLibTest, DownloadRefusesNamesLeavingTheLocalFolder)
{
    // The remote name may name a folder, as for FTPFileRead; the local path is the caller's.
    ASSERT_EQ(FTPFileDownload(handle, {}, server.host(), QStringLiteral("htdocs/a b.txt"), localFile(QStringLiteral("x")), 2), 1)
        << text(FTPStatusMsg());
    EXPECT_EQ(TestEnv::readBytes(localFile(QStringLiteral("x"))), QByteArray("hello"));
    for (const char *name : {"", "htdocs/"}) {
        EXPECT_EQ(FTPFileDownload(handle, {}, server.host(), QString::fromLatin1(name), localFile(QStringLiteral("y")), 2), 0)
            << name;
        EXPECT_EQ(FTPStatusCode(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(localFile(QStringLiteral("y"))));

    QString error;
    EXPECT_EQ(FtpLib::localTarget(local, QStringLiteral("a b.txt"), &error), localFile(QStringLiteral("a b.txt")));
    EXPECT_EQ(FtpLib::localTarget(local + QLatin1Char('/'), QStringLiteral("..a"), &error), localFile(QStringLiteral("..a")));
    EXPECT_EQ(FtpLib::localTarget(local, QStringLiteral("../x"), &error), QString());
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(FtpLibTest, MissingFilesAndLostServerReport)
{
    EXPECT_EQ(FTPFileDownload(handle, {}, server.host(), QStringLiteral("fehlt.txt"), localFile(QStringLiteral("f")), 2), 0);
    EXPECT_EQ(FTPStatusCode(), 550);
    EXPECT_FALSE(QFileInfo::exists(localFile(QStringLiteral("f"))));
    EXPECT_EQ(FTPFileUpload(handle, {}, server.host(), QStringLiteral("x"), localFile(QStringLiteral("fehlt")), 2), 0);
    EXPECT_EQ(FTPStatusCode(), 0);
    EXPECT_TRUE(FTPStatusMsg().startsWith(QStringLiteral("Die lokale Datei")));
    EXPECT_EQ(FTPFileUpload(handle, {}, server.host(), QStringLiteral("/fehlt/x"), localFile(QStringLiteral("zurück")), 2), 0);

    server.stop();
    EXPECT_EQ(FTPCurDir(handle), QString());
    EXPECT_EQ(FTPStatusCode(), 0);
    EXPECT_FALSE(FTPStatusMsg().isEmpty());
}

TEST(FtpLibActiveMode, ActiveModeOpensTheDataConnectionFromTheServerPassiveStaysTheDefault)
{
    FtpLib::setTimeouts(5, 5);
    qputenv("FTPLOG", "DEBUG");
    FtpServer server;
    const bool started = server.start();
    qunsetenv("FTPLOG");
    ASSERT_TRUE(started) << text(server.errorString());
    const QString local = TestEnv::makeDir(QStringLiteral("active")) + QStringLiteral("/pic.bin");
    const QByteArray bytes = randomBytes(70000);
    TestEnv::writeBytes(local, bytes);

    for (bool active : {false, true}) {
        SCOPED_TRACE(active ? "active" : "passive");
        const int handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
        ASSERT_GT(handle, 0) << text(FTPStatusMsg());
        if (active) {
            ASSERT_TRUE(FtpLib::setActiveMode(handle, true));
        }
        const QString name = active ? QStringLiteral("active.bin") : QStringLiteral("passive.bin");
        EXPECT_GT(FTPFileUpload(handle, {}, server.host(), name, local, FtpModeBinary), 0) << text(FTPStatusMsg());
        EXPECT_EQ(TestEnv::readBytes(server.localPath(name)), bytes);
        QStringList lines;
        EXPECT_GE(FTPFileListEx(handle, server.host(), lines), 0);
        FTPQuit(handle);
    }
    const QString log = server.serverLog();
    // libcurl asks for EPSV/PASV in passive mode and sends EPRT/PORT in active mode.
    EXPECT_TRUE(log.contains(QLatin1String("EPSV")) || log.contains(QLatin1String("PASV"))) << text(log);
    EXPECT_TRUE(log.contains(QLatin1String("EPRT")) || log.contains(QLatin1String("PORT "))) << text(log);
    EXPECT_FALSE(FtpLib::setActiveMode(99999, true));
}

TEST_F(FtpLibTest, AConnectionClosedForIdlenessIsOpenedAgainOnceAndTheCommandRepeated)
{
    ASSERT_EQ(FTPChangeDir(handle, QStringLiteral("/htdocs")), 1);
    EXPECT_TRUE(FtpLib::takeNotices(handle).isEmpty());
    const QByteArray bytes = randomBytes(70000);
    TestEnv::writeBytes(localFile(QStringLiteral("neu.bin")), bytes);

    // Each kind of operation after the server dropped the idle connection: a listing, a command, both transfers.
    const std::function<bool()> operations[] = {
        [&] {
            QStringList lines;
            return FTPFileListEx(handle, server.host(), lines) == 0 && FTPFileParseName(lines.at(0)) == QStringLiteral("a b.txt");
        },
        [&] { return FTPMakeDir(handle, QStringLiteral("neu")) == 1 && QFileInfo(remoteFile(QStringLiteral("htdocs/neu"))).isDir(); },
        [&] {
            return FTPFileUpload(handle, {}, server.host(), QStringLiteral("neu.bin"), localFile(QStringLiteral("neu.bin")), 2) == 1
                && TestEnv::readBytes(remoteFile(QStringLiteral("htdocs/neu.bin"))) == bytes;
        },
        [&] { return FTPFileRead(handle, {}, server.host(), QStringLiteral("a b.txt"), 2) == QStringLiteral("hello"); },
    };
    for (const auto &operation : operations) {
        ASSERT_EQ(server.closeIdleSessions(), 1);
        EXPECT_TRUE(operation()) << text(FTPStatusMsg());
        EXPECT_GE(FTPStatusCode(), 200);
        EXPECT_LT(FTPStatusCode(), 300);
        const QStringList notices = FtpLib::takeNotices(handle);
        ASSERT_EQ(notices.size(), 1);
        // The server's 421 is read, or lost with the line when the command went out before the close arrived.
        EXPECT_TRUE(notices.at(0).startsWith(QStringLiteral("Der Server hatte die Verbindung getrennt (421 "))
                    || notices.at(0).startsWith(QStringLiteral("Der Server hatte die Verbindung getrennt (Verbindung unterbrochen)")))
            << text(notices.at(0));
        EXPECT_TRUE(notices.at(0).endsWith(QStringLiteral("Sie wird neu aufgebaut und der Befehl wiederholt.")));
    }
    // The connection opened again is in the folder the old one was in.
    EXPECT_EQ(FTPCurDir(handle), QStringLiteral("/htdocs"));
    EXPECT_TRUE(FtpLib::takeNotices(handle).isEmpty());
}

TEST_F(FtpLibTest, ASecondFailureAfterTheIdleCloseIsReportedAsAnyFailure)
{
    ASSERT_EQ(server.closeIdleSessions(), 1);
    server.stop();
    QStringList lines;
    EXPECT_EQ(FTPFileListEx(handle, server.host(), lines), -1);
    EXPECT_EQ(FTPStatusCode(), 0);
    EXPECT_TRUE(FTPStatusMsg().startsWith(QStringLiteral("Keine Verbindung zum Server 127.0.0.1"))) << text(FTPStatusMsg());
    EXPECT_EQ(FtpLib::takeNotices(handle).size(), 1);
    // Tried once, not again and again.
    EXPECT_EQ(FTPFileListEx(handle, server.host(), lines), -1);
    EXPECT_TRUE(FtpLib::takeNotices(handle).isEmpty());
}

TEST_F(FtpLibTest, AnEntryIsThereMissingOrLeftOpenWhenTheServerCannotAnswer)
{
    EXPECT_EQ(FtpLib::remoteExists(handle, QStringLiteral("/htdocs"), QStringLiteral("a b.txt")), true);
    EXPECT_EQ(FtpLib::remoteExists(handle, QStringLiteral("/htdocs"), QStringLiteral("A B.txt"), true), false);
    EXPECT_EQ(FtpLib::remoteExists(handle, QStringLiteral("/htdocs"), QStringLiteral("fehlt.txt")), false);
    EXPECT_EQ(FtpLib::remoteExists(handle, QStringLiteral("/htdocs"), QString()), std::nullopt);
    // A lost server is no answer: the file may well be there.
    server.stop();
    EXPECT_EQ(FtpLib::remoteExists(handle, QStringLiteral("/htdocs"), QStringLiteral("a b.txt")), std::nullopt);
    EXPECT_FALSE(FtpLib::wasCancelled());
    EXPECT_FALSE(FTPStatusMsg().isEmpty());
}

TEST(FtpLibIdle, A421AfterCommandsThatWentThroughIsNoIdleCloseAndNothingIsRepeated)
{
    FtpLib::setTimeouts(5, 5);
    qputenv("FTPLOG", "INFO");
    FtpServer server;
    server.closeOnRenameTarget();
    const bool started = server.start();
    qunsetenv("FTPLOG");
    ASSERT_TRUE(started) << text(server.errorString());
    TestEnv::writeBytes(server.localPath(QStringLiteral("alt.txt")), "alt");
    const int handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
    ASSERT_GT(handle, 0) << text(FTPStatusMsg());
    ASSERT_EQ(FTPCurDir(handle), QStringLiteral("/"));
    EXPECT_EQ(FTPFileRename(handle, QStringLiteral("alt.txt"), QStringLiteral("neu.txt")), 0);
    EXPECT_EQ(FTPStatusCode(), 421);
    EXPECT_TRUE(FtpLib::takeNotices(handle).isEmpty());
    // One session only: the rename was not sent again on a new connection.
    EXPECT_EQ(server.serverLog().count(QStringLiteral("logged in")), 1) << text(server.serverLog());
    EXPECT_TRUE(QFileInfo::exists(server.localPath(QStringLiteral("alt.txt"))));
    FTPQuit(handle);
}
