/*
 * Checks the German error texts for transfers, first as plain table lookups and then with messages
 * from real connections. CurlErrors::describe puts its own sentence first and libcurl's code and
 * words in brackets after it, while loginReply does the like for a server's reply to a login. The
 * last test provokes a refused connection, a cut upload and a wrong password through the FTP calls
 * and reads the outcome from FTPStatusCode and FTPStatusMsg. Those two describe the latest call,
 * so they have to be read before the next one.
 */
#include "app/core/curlerrors.h"
#include "app/ftplib/ftplib.h"
#include "ftpserver.h"
#include "testenv.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// A std::string makes a failed comparison print readable text.
std::string text(const QString &s)
{
    return s.toStdString();
}

// The fallback sentence, fetched with a code the table does not have. Comparing with it shows
// whether a code has an entry of its own. It is computed during static initialization, so
// sentence() must not depend on globals that another source file initializes at run time.
const QString kGeneral = CurlErrors::sentence(1000);

} // namespace

TEST(CurlErrors, EachCodeTheProgramMeetsHasItsOwnGermanSentence)
{
    // libcurl's codes that FTP and HTTP transfers can end with (the numbers are libcurl's CURLcode values).
    const int codes[] = {1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26,
                         27, 28, 30, 31, 33, 35, 36, 37, 42, 43, 45, 47, 52, 55, 56, 58, 60, 61, 63, 64, 65, 67, 70,
                         73, 77, 78, 80, 81, 84, 87, 88, 92, 94, 97, 99};
    // A sentence must end with a full stop and hold no opening bracket, because describe appends "
    // (Fehler <code>: <text>)" straight after it.
    for (const int code : codes) {
        const QString sentence = CurlErrors::sentence(code);
        EXPECT_NE(sentence, kGeneral) << code;
        EXPECT_TRUE(sentence.endsWith(QLatin1Char('.'))) << code << " " << text(sentence);
        EXPECT_FALSE(sentence.contains(QLatin1Char('('))) << code;
    }
    // A code the table does not know still gets a German sentence, and libcurl's words after it.
    EXPECT_EQ(CurlErrors::describe(1000, QString()), kGeneral + QStringLiteral(" (Fehler 1000: Unknown error)"));
}

TEST(CurlErrors, TheSentenceComesFirstAndLibcurlsCodeAndTextInBrackets)
{
    const CurlErrors::Peer local{QStringLiteral("127.0.0.1"), 2121};
    struct Case {
        int code;
        QString detail;
        CurlErrors::Peer peer;
        QString shown;
    };
    const Case cases[] = {
        {56, QStringLiteral("Recv failure: Connection reset by peer"), local,
         QStringLiteral("Beim Empfangen vom Server 127.0.0.1 ist die Verbindung abgerissen. (Fehler 56: Recv failure: "
                        "Connection reset by peer)")},
        // Without a description of its own, libcurl's text for the code.
        {18, QString(), {}, QStringLiteral("Die Datei wurde nur zum Teil übertragen. (Fehler 18: Transferred a partial file)")},
        {28, QStringLiteral("server response timeout\n"), local,
         QStringLiteral("Zeitüberschreitung: Der Server antwortet nicht. (Fehler 28: server response timeout)")},
        {7, QStringLiteral("Failed to connect to 127.0.0.1 port 2121"), local,
         QStringLiteral("Keine Verbindung zum Server 127.0.0.1 (Port 2121) möglich. (Fehler 7: Failed to connect to 127.0.0.1 "
                        "port 2121)")},
        {7, QString(), {QStringLiteral("example.org"), 0},
         QStringLiteral("Keine Verbindung zum Server example.org möglich. (Fehler 7: Couldn't connect to server)")},
        {6, QString(), {QStringLiteral("ftp.nirgends.invalid"), 21},
         QStringLiteral("Der Server \"ftp.nirgends.invalid\" wurde nicht gefunden. (Fehler 6: Couldn't resolve host name)")},
        {67, QStringLiteral("Access denied: 530"), local,
         QStringLiteral("Der Server hat den Benutzernamen oder das Passwort abgelehnt. (Fehler 67: Access denied: 530)")},
        // A cancel is no error: no libcurl words.
        {42, QStringLiteral("Callback aborted"), local, QStringLiteral("Die Übertragung wurde abgebrochen.")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(CurlErrors::describe(c.code, c.detail, c.peer)), text(c.shown)) << c.code;
}

TEST(CurlErrors, ARefusedLoginSaysSoInGermanWithTheServersWordsAfterIt)
{
    struct Case {
        int code;
        QString reply;
        QString shown;
    };
    // Only a login refusal (530) and a server that takes no connections (421) get a sentence. An
    // empty reply must not leave an empty pair of brackets behind.
    const Case cases[] = {
        {530, QStringLiteral("Login incorrect."),
         QStringLiteral("Der Server hat den Benutzernamen oder das Passwort abgelehnt. (Login incorrect.)")},
        {530, QString(), QStringLiteral("Der Server hat den Benutzernamen oder das Passwort abgelehnt.")},
        {421, QStringLiteral("Too many connections."),
         QStringLiteral("Der Server nimmt zurzeit keine Verbindung an. (Too many connections.)")},
        // Other replies and libcurl's German texts (code 0) stay as they are.
        {550, QStringLiteral("No such file."), QStringLiteral("No such file.")},
        {0, QStringLiteral("Keine Verbindung zum Server x möglich."), QStringLiteral("Keine Verbindung zum Server x möglich.")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(text(CurlErrors::loginReply(c.code, c.reply)), text(c.shown)) << c.code;
}

TEST(CurlErrors, FailedFtpCallsReportTheSentenceAndLibcurlsReason)
{
    FtpLib::setTimeouts(5, 5);
    // A sentence, then "(Fehler <code>: <libcurl's text>)".
    const QRegularExpression shape(QStringLiteral("^.+\\. \\(Fehler [1-9][0-9]*: [^()]+\\)$"));

    const ClosedPort closed;
    // Nobody answers on this port, so there is no reply code: the handle and the status code are
    // both 0, and only the message holds the reason.
    EXPECT_EQ(FTPConnect(QStringLiteral("127.0.0.1"), QStringLiteral("ich"), QStringLiteral("x"), closed.port()), 0);
    EXPECT_EQ(FTPStatusCode(), 0);
    const QString refused = FTPStatusMsg();
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Keine Verbindung zum Server 127.0.0.1 (Port %1) möglich. (Fehler 7: ")
                                       .arg(closed.port())))
        << text(refused);
    EXPECT_TRUE(shape.match(refused).hasMatch()) << text(refused);

    // An upload whose data connection the server cuts.
    FtpServer server;
    // The server cuts after 1000 bytes and the file has 4 MiB (4 << 20 = 4194304 bytes), so the
    // upload cannot be complete by then.
    server.cutUploadsAfter(1000);
    ASSERT_TRUE(server.start()) << text(server.errorString());
    const int handle = FTPConnect(server.host(), server.user(), server.password(), server.port());
    ASSERT_GT(handle, 0) << text(FTPStatusMsg());
    const QString local = TestEnv::makeDir(QStringLiteral("local")) + QStringLiteral("/gross.bin");
    TestEnv::writeBytes(local, QByteArray(4 << 20, 'x'));
    EXPECT_EQ(FTPFileUpload(handle, {}, server.host(), QStringLiteral("gross.bin"), local, FtpModeBinary), 0);
    // The cut can be reported in two ways. Status 0 means that libcurl's error is the message and
    // must have the full shape; any other status is accepted with whatever text came along, as
    // long as there is some.
    if (FTPStatusCode() == 0)
        EXPECT_TRUE(shape.match(FTPStatusMsg()).hasMatch()) << text(FTPStatusMsg());
    else
        EXPECT_FALSE(FTPStatusMsg().isEmpty());
    FTPQuit(handle);

    // The refused login keeps the server's own reply; the windows put the German sentence before it.
    EXPECT_EQ(FTPConnect(server.host(), server.user(), QStringLiteral("falsch"), server.port()), 0);
    // Unlike the refused connection above, this failure has a server reply, so the status is its
    // code and loginReply can choose the sentence by it.
    EXPECT_EQ(FTPStatusCode(), 530);
    EXPECT_EQ(CurlErrors::loginReply(FTPStatusCode(), FTPStatusMsg()),
              QStringLiteral("Der Server hat den Benutzernamen oder das Passwort abgelehnt. (") + FTPStatusMsg() + QLatin1Char(')'));
}
