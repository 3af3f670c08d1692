#include "ftpserver.h"
#include "silentpeer.h"
#include "testenv.h"
#include "windowtest.h"

#include "app/form1.h"
#include "app/widgets/sevtext.h"
#include "app/core/settingsstore.h"
#include "app/ftplib/ftplib.h"

#include <QAction>
#include <QTimer>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>


namespace {

const QString kSection = QStringLiteral("Direkt_FTP");
const QString kFeedOk = QStringLiteral("Ihr RSS-Feed wurde erfolgreich auf den Server übertragen.");
const QString kPageOk = QStringLiteral("Ihre HTML-Datei wurde erfolgreich auf den Server übertragen.");
const QString kFallback = QStringLiteral("Der Server erlaubt kein Umbenennen; die Datei wird direkt übertragen.");

/** Binary content with CR LF, LF, NUL and bytes above 127, large enough to take several buffers. */
QByteArray feedBytes(char tag)
{
    QByteArray bytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<rss>\xe4\xf6\xfc\n");
    bytes.append(tag);
    for (int i = 0; i < 40000; ++i)
        bytes.append(char(i % 256));
    bytes.append("</rss>\r\n");
    return bytes;
}

/** A port on 127.0.0.1 that was free a moment ago and has no listener. */
QStringList remoteFiles(const FtpServer &server, const QString &folder)
{
    return QDir(server.localPath(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

class PublishTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        FtpLib::setTimeouts(5, 5);
        TestEnv::writeBytes(home(QStringLiteral("\\feed\\feed.xml")), feedBytes('f'));
        TestEnv::writeBytes(home(QStringLiteral("\\feed\\feed.html")), feedBytes('h'));
    }

    bool startServer(const QString &permissions = QString())
    {
        if (!permissions.isEmpty())
            server.setPermissions(permissions);
        if (!server.start()) {
            ADD_FAILURE() << server.errorString().toStdString();
            return false;
        }
        QDir(server.root()).mkpath(QStringLiteral("htdocs"));
        return true;
    }

    void storeAccount(const QString &folder, const QString &password, int port)
    {
        SettingsStore::set(kSection, QStringLiteral("Host"), server.host());
        SettingsStore::set(kSection, QStringLiteral("User"), server.user());
        SettingsStore::setPassword(kSection, QStringLiteral("Passwort"), password);
        SettingsStore::set(kSection, QStringLiteral("Verzeichnis"), folder);
        SettingsStore::set(kSection, QStringLiteral("Port"), QString::number(port));
        SettingsStore::set(kSection, QStringLiteral("Feed_Name"), QStringLiteral("news.xml"));
        SettingsStore::set(kSection, QStringLiteral("HTML_Name"), QStringLiteral("news.html"));
    }

    Form1 *open()
    {
        return openMainWindow();
    }

    Form1 *openWith(const QString &folder)
    {
        storeAccount(folder, server.password(), server.port());
        return open();
    }

    /** The form is at rest: button enabled, normal pointer, "no connection" picture. */
    static void expectAtRest(Form1 *f)
    {
        EXPECT_TRUE(f->Command4->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(f->Image1[0]->isHidden());
        EXPECT_TRUE(f->Image1[1]->isHidden());
    }

    void expectNoPassword(Form1 *f)
    {
        const QString password = server.password();
        EXPECT_FALSE(f->txtStatus->Text().contains(password));
        for (const QString &text : seam.messageTexts())
            EXPECT_FALSE(text.contains(password)) << text.toStdString();
    }

    FtpServer server;
};

TEST_F(PublishTest, FeedRunReplacesTheTargetWholeAndReports)
{
    ASSERT_TRUE(startServer());
    TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/news.xml")), QByteArray("alt"));
    Form1 *f = open();
    // The account typed into the boxes and saved, then loaded again by the activation.
    f->txtHostName->SetText(server.host());
    f->txtUserName->SetText(server.user());
    f->txtPassword->SetText(server.password());
    f->txtPort->SetText(QString::number(server.port()));
    f->txtVerzeichnis->SetText(QStringLiteral("/htdocs/"));
    f->sevText1->SetText(QStringLiteral("news.xml"));
    f->SaveDirectFtpSettings();
    EXPECT_TRUE(SettingsStore::get(kSection, QStringLiteral("Passwort")).startsWith(QStringLiteral("enc1:")));
    f->Form_Activate();
    ASSERT_EQ(f->txtPassword->Text(), server.password());

    seam.answerMessage(Seam::Button::Ok);
    f->Command4->click();

    EXPECT_EQ(f->txtStatus->Text(), QStringLiteral("Verbindung steht\nÜbertragung erfolgreich!\n"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))), feedBytes('f'));
    EXPECT_EQ(remoteFiles(server, QStringLiteral("htdocs")), QStringList{QStringLiteral("news.xml")});
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest box = seam.messages().at(0);
    EXPECT_EQ(box.text, kFeedOk);
    EXPECT_EQ(box.title, QStringLiteral("Direkt-FTP"));
    EXPECT_EQ(box.icon, Seam::Icon::Information);
    EXPECT_EQ(box.buttons, Seam::Buttons::Ok);
    expectAtRest(f);
    expectNoPassword(f);
}

TEST_F(PublishTest, RemotePathIsFolderTextAndNameJoined)
{
    ASSERT_TRUE(startServer());
    struct Case {
        QString folder;
        QString target;
    };
    const Case cases[] = {
        {QStringLiteral("/htdocs/pre_"), QStringLiteral("htdocs/pre_news.xml")},
        {QStringLiteral("htdocs/"), QStringLiteral("htdocs/news.xml")},
        {QString(), QStringLiteral("news.xml")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        Form1 *f = openWith(c.folder);
        seam.answerMessage(Seam::Button::Ok);
        f->Command4_Click();
        EXPECT_EQ(f->txtStatus->Text(), QStringLiteral("Verbindung steht\nÜbertragung erfolgreich!\n"));
        EXPECT_EQ(TestEnv::readBytes(server.localPath(c.target)), feedBytes('f'));
        const QString folder = QFileInfo(server.localPath(c.target)).absolutePath();
        for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.startsWith(QLatin1Char('.'))) << name.toStdString();
        QFile::remove(server.localPath(c.target));
        closeAllWindows();
        seam.clear();
    }
}

TEST_F(PublishTest, RefusedUploadLogsTheReplyAndShowsNoBox)
{
    struct Case {
        const char *name;
        QString permissions;
        QString folder;
    };
    const Case cases[] = {
        {"missing folder", QString(), QStringLiteral("/fehlt/")},
        {"read-only user", QStringLiteral("elr"), QStringLiteral("/htdocs/")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.stop();
        ASSERT_TRUE(startServer(c.permissions.isEmpty() ? QStringLiteral("elradfmwMT") : c.permissions));
        Form1 *f = openWith(c.folder);
        f->Command4->click();
        // The temporary name is refused, and then the target itself.
        const QStringList lines = f->txtStatus->Text().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 5) << f->txtStatus->Text().toStdString();
        EXPECT_EQ(lines.at(0), QStringLiteral("Verbindung steht"));
        EXPECT_EQ(lines.at(1), kFallback);
        EXPECT_EQ(lines.at(2), QStringLiteral("Fehler beim Upload."));
        EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("550, "))) << lines.at(3).toStdString();
        EXPECT_GT(lines.at(3).size(), 5);
        EXPECT_EQ(lines.at(4), QString());
        EXPECT_TRUE(seam.messages().isEmpty());
        EXPECT_TRUE(remoteFiles(server, QStringLiteral("htdocs")).isEmpty());
        expectAtRest(f);
        expectNoPassword(f);
        closeAllWindows();
    }
}

TEST_F(PublishTest, FailedConnectionOffersRetryUntilCancel)
{
    ASSERT_TRUE(startServer());
    const ClosedPort closed;
    struct Case {
        const char *name;
        QString password;
        int port;
        int code;
    };
    const Case cases[] = {
        {"wrong password", QStringLiteral("falsch"), server.port(), 530},
        {"closed port", server.password(), closed.port(), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        storeAccount(QStringLiteral("/htdocs/"), c.password, c.port);
        Form1 *f = open();
        int boxes = 0;
        auto duringBox = [&](const Seam::MessageRequest &) {
            ++boxes;
            EXPECT_TRUE(f->Command4->isEnabled());
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            EXPECT_FALSE(f->Image1[0]->isHidden());
            EXPECT_TRUE(f->Image1[1]->isHidden());
            EXPECT_EQ(f->txtStatus->Text().count(QLatin1Char('\n')), 1);
        };
        seam.onNextMessage(duringBox);
        seam.answerMessage(Seam::Button::Retry);
        seam.onNextMessage(duringBox);
        seam.answerMessage(Seam::Button::Cancel);
        f->Command4->click();

        EXPECT_EQ(boxes, 2);
        EXPECT_EQ(FTPStatusCode(), c.code);
        const QString line = QString::number(FTPStatusCode()) + QStringLiteral(" - ") + FTPStatusMsg();
        // The log keeps the server's reply; the box says a refused login in German first.
        const QString shown = c.code == 530 ? QStringLiteral("530 - Der Server hat den Benutzernamen oder das Passwort abgelehnt. (")
                                                  + FTPStatusMsg() + QLatin1Char(')')
                                            : line;
        EXPECT_FALSE(FTPStatusMsg().isEmpty());
        EXPECT_EQ(f->txtStatus->Text(), line + QLatin1Char('\n'));
        ASSERT_EQ(seam.messages().size(), 2);
        for (const Seam::MessageRequest &box : seam.messages()) {
            EXPECT_EQ(box.text, QStringLiteral("Es ist folgender Fehler beim FTP aufgetreten:\r\r") + shown);
            EXPECT_EQ(box.title, QStringLiteral("Direkt-FTP"));
            EXPECT_EQ(box.icon, Seam::Icon::Critical);
            EXPECT_EQ(box.buttons, Seam::Buttons::RetryCancel);
        }
        EXPECT_FALSE(QFile::exists(server.localPath(QStringLiteral("htdocs/news.xml"))));
        expectAtRest(f);
        expectNoPassword(f);
        EXPECT_TRUE(seam.allAnswersUsed());
        closeAllWindows();
        seam.clear();
    }
}

TEST_F(PublishTest, RetryOfThePageRunUploadsThePage)
{
    ASSERT_TRUE(startServer());
    storeAccount(QStringLiteral("/htdocs/"), QStringLiteral("falsch"), server.port());
    Form1 *f = open();
    // The user mends the password while the box is open, then chooses Retry.
    seam.onNextMessage([&](const Seam::MessageRequest &) { f->txtPassword->SetText(server.password()); });
    seam.answerMessage(Seam::Button::Retry);
    seam.answerMessage(Seam::Button::Ok);
    f->Command4Menu->actions().at(0)->trigger();

    EXPECT_EQ(f->txtStatus->Text(), QStringLiteral("Verbindung steht\nÜbertragung erfolgreich!\n"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.html"))), feedBytes('h'));
    EXPECT_EQ(remoteFiles(server, QStringLiteral("htdocs")), QStringList{QStringLiteral("news.html")});
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(seam.messages().at(1).text, kPageOk);
    EXPECT_EQ(seam.messages().at(1).icon, Seam::Icon::Information);
    expectAtRest(f);
    expectNoPassword(f);
}

TEST_F(PublishTest, AMouseClickOnTheButtonStartsTheFeedRun)
{
    ASSERT_TRUE(startServer());
    Form1 *f = openWith(QStringLiteral("/htdocs/"));
    f->OutBar1_GroupChange(2);
    ASSERT_TRUE(f->Command4->isVisible());
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(f->Command4, Qt::LeftButton, {}, QPoint(20, f->Command4->height() / 2));
    EXPECT_EQ(f->txtStatus->Text(), QStringLiteral("Verbindung steht\nÜbertragung erfolgreich!\n"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))), feedBytes('f'));
}

TEST_F(PublishTest, OnlyTheHtmlKeyStartsThePageRun)
{
    Form1 *f = open();
    for (const QString &key : {QStringLiteral("HTMLuebertragen"), QStringLiteral("htmluebertragen "), QString(),
                               QStringLiteral("rssveroeffentlichen")})
        f->Command4_MenuClick(key);
    EXPECT_EQ(f->txtStatus->Text(), QStringLiteral("Status:"));
    EXPECT_TRUE(seam.calls().isEmpty());
    // The drop-down arrow of the button offers the page run.
    auto *arrow = f->Command4->findChild<QToolButton *>(QStringLiteral("Command4DropDown"));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->menu(), f->Command4Menu);
    EXPECT_EQ(f->Command4Menu->actions().at(0)->data().toString(), QStringLiteral("htmluebertragen"));
}

TEST_F(PublishTest, EmptyStoredValuesLoadTheDefaults)
{
    for (const char *key : {"Host", "User", "Passwort", "Verzeichnis", "Port", "Feed_Name", "HTML_Name"})
        SettingsStore::set(kSection, QString::fromLatin1(key), QString());
    Form1 *f = open();
    EXPECT_EQ(f->txtPort->Text(), QStringLiteral("21"));
    EXPECT_EQ(f->sevText1->Text(), QStringLiteral("feed.xml"));
    EXPECT_EQ(f->sevText2->Text(), QStringLiteral("feed.html"));
    EXPECT_EQ(f->txtHostName->Text(), QString());
    EXPECT_EQ(f->txtVerzeichnis->Text(), QString());
}

TEST_F(PublishTest, BadPortEndsTheRunWithAMessage)
{
    Form1 *f = open();
    for (const QString &port : {QString(), QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-21"),
                                QStringLiteral("65536"), QStringLiteral("99999999999"), QStringLiteral("21x"),
                                QStringLiteral("2.5")}) {
        SCOPED_TRACE(port.toStdString());
        seam.clear();
        f->txtHostName->SetText(QStringLiteral("127.0.0.1"));
        f->txtPort->SetText(port);
        seam.answerMessage(Seam::Button::Ok);
        f->Command4->click();
        const QString text = QStringLiteral("Ungültiger Port: \"%1\". Der Port muss eine ganze Zahl von 1 bis 65535 sein.").arg(port);
        EXPECT_EQ(f->txtStatus->Text(), text + QLatin1Char('\n'));
        ASSERT_EQ(seam.messages().size(), 1);
        EXPECT_EQ(seam.messages().at(0).text, text);
        EXPECT_EQ(seam.messages().at(0).title, QStringLiteral("Direkt-FTP"));
        EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::Critical);
        expectAtRest(f);
    }
}

TEST_F(PublishTest, RefusedRenameFallsBackToADirectUpload)
{
    // Without "f" the user may store and delete but not rename.
    ASSERT_TRUE(startServer(QStringLiteral("elradmwMT")));
    TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/news.xml")), QByteArray("alt"));
    Form1 *f = openWith(QStringLiteral("/htdocs/"));
    seam.answerMessage(Seam::Button::Ok);
    f->Command4->click();

    EXPECT_EQ(f->txtStatus->Text(), QStringLiteral("Verbindung steht\n") + kFallback + QStringLiteral("\nÜbertragung erfolgreich!\n"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))), feedBytes('f'));
    EXPECT_EQ(remoteFiles(server, QStringLiteral("htdocs")), QStringList{QStringLiteral("news.xml")});
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text, kFeedOk);
    expectAtRest(f);
}

TEST_F(PublishTest, ACutConnectionKeepsTheOldFeedWholeAlsoWithoutRenames)
{
    QByteArray big = feedBytes('f');
    while (big.size() < 3 * 1024 * 1024)
        big += big;
    TestEnv::writeBytes(home(QStringLiteral("\\feed\\feed.xml")), big);
    for (const QString &permissions : {QStringLiteral("elradfmwMT"), QStringLiteral("elradmwMT")}) {
        SCOPED_TRACE(permissions.toStdString());
        server.stop();
        server.cutUploadsAfter(400 * 1024);
        ASSERT_TRUE(startServer(permissions));
        TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/news.xml")), QByteArray("alt"));
        Form1 *f = openWith(QStringLiteral("/htdocs/"));
        f->Command4->click();
        const QStringList lines = f->txtStatus->Text().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 4) << f->txtStatus->Text().toStdString();
        EXPECT_EQ(lines.at(1), QStringLiteral("Fehler beim Upload."));
        EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))), QByteArray("alt"));
        EXPECT_EQ(remoteFiles(server, QStringLiteral("htdocs")), QStringList{QStringLiteral("news.xml")});
        EXPECT_TRUE(seam.messages().isEmpty());
        expectAtRest(f);
        closeAllWindows();
    }
}

TEST_F(PublishTest, MissingLocalFileIsAFailedUploadAndKeepsTheTarget)
{
    ASSERT_TRUE(startServer());
    TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/news.xml")), QByteArray("alt"));
    QFile::remove(home(QStringLiteral("\\feed\\feed.xml")));
    Form1 *f = openWith(QStringLiteral("/htdocs/"));
    f->Command4->click();
    const QStringList lines = f->txtStatus->Text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(1), QStringLiteral("Fehler beim Upload."));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("0, ")));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))), QByteArray("alt"));
    EXPECT_EQ(remoteFiles(server, QStringLiteral("htdocs")), QStringList{QStringLiteral("news.xml")});
    EXPECT_TRUE(seam.messages().isEmpty());
    expectAtRest(f);
}

TEST_F(PublishTest, AFolderWrittenWithBackslashesIsReadWithSlashes)
{
    ASSERT_TRUE(startServer());
    struct Case {
        QString folder;
        QString target;
    };
    // "\" is the folder of the sample profile.
    const Case cases[] = {
        {QStringLiteral("\\"), QStringLiteral("news.xml")},
        {QStringLiteral("\\htdocs\\"), QStringLiteral("htdocs/news.xml")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        Form1 *f = openWith(c.folder);
        seam.answerMessage(Seam::Button::Ok);
        f->Command4->click();
        EXPECT_EQ(f->txtStatus->Text(), QStringLiteral("Verbindung steht\nÜbertragung erfolgreich!\n"));
        EXPECT_EQ(TestEnv::readBytes(server.localPath(c.target)), feedBytes('f'));
        EXPECT_EQ(remoteFiles(server, QString()).filter(QStringLiteral("\\")), QStringList());
        QFile::remove(server.localPath(c.target));
        closeAllWindows();
        seam.clear();
    }
}

TEST_F(PublishTest, WhereTheServerRefusesRenamesAFeedThatArrivedInPartIsSentAgainOrReportedIncomplete)
{
    const QString retry = QStringLiteral("Die Übertragung wurde unterbrochen; sie wird auf einer neuen Verbindung wiederholt.");
    for (const int faulty : {1, 0}) {
        SCOPED_TRACE(faulty);
        server.stop();
        // The first upload (to the temporary name) goes whole; the direct one after the refused rename loses bytes.
        server.truncateUploadsAfter(1000);
        server.limitUploadFaultsTo(faulty, 1);
        ASSERT_TRUE(startServer(QStringLiteral("elradmwMT")));
        TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/news.xml")), QByteArray("alt"));
        Form1 *f = openWith(QStringLiteral("/htdocs/"));
        if (faulty == 1)
            seam.answerMessage(Seam::Button::Ok);
        f->Command4->click();
        QStringList lines = f->txtStatus->Text().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.takeLast(), QString());
        ASSERT_GE(lines.size(), 4) << f->txtStatus->Text().toStdString();
        EXPECT_EQ(lines.mid(0, 3), (QStringList{QStringLiteral("Verbindung steht"), kFallback, retry}));
        if (faulty == 1) {
            EXPECT_EQ(lines.mid(3), QStringList{QStringLiteral("Übertragung erfolgreich!")});
            EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))), feedBytes('f'));
            ASSERT_EQ(seam.messages().size(), 1);
            EXPECT_EQ(seam.messages().at(0).text, kFeedOk);
        } else {
            ASSERT_EQ(lines.size(), 5);
            EXPECT_EQ(lines.at(3), QStringLiteral("Fehler beim Upload."));
            EXPECT_TRUE(lines.at(4).startsWith(QStringLiteral("0, Die Datei ist nicht vollständig auf dem Server angekommen")));
            EXPECT_TRUE(lines.at(4).endsWith(QStringLiteral("Die Datei auf dem Server ist jetzt möglicherweise unvollständig.")));
            EXPECT_TRUE(seam.messages().isEmpty());
        }
        EXPECT_EQ(remoteFiles(server, QStringLiteral("htdocs")), QStringList{QStringLiteral("news.xml")});
        expectAtRest(f);
        closeAllWindows();
        seam.clear();
    }
}

TEST_F(PublishTest, ARunThatWaitsForASilentServerCanBeCancelledWhileTheWindowAnswers)
{
    FtpLib::setTimeouts(30, 30);
    for (const QByteArray &greeting : {QByteArray(), QByteArray("220 Willkommen\r\n")}) {
        SCOPED_TRACE(greeting.isEmpty() ? "never greets" : "never answers USER");
        SilentPeer peer(greeting);
        ASSERT_TRUE(peer.start());
        storeAccount(QStringLiteral("htdocs/"), server.password(), peer.port());
        Form1 *f = open();
        ASSERT_NE(f, nullptr);
        int ticks = 0;
        bool cancelOffered = false;
        bool commandOff = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (++ticks != 5)
                return;
            cancelOffered = !f->cmdPublishCancel->isHidden() && f->cmdPublishCancel->isEnabled();
            commandOff = !f->Command4->isEnabled() || f->Command4->isHidden();
            QTest::mouseClick(f->cmdPublishCancel, Qt::LeftButton);
        });
        timer.start(5);
        QTest::mouseClick(f->Command4, Qt::LeftButton);
        EXPECT_GE(ticks, 5) << "the window's timer ran during the wait";
        EXPECT_TRUE(cancelOffered);
        EXPECT_TRUE(commandOff);
        EXPECT_EQ(f->txtStatus->Text(), QStringLiteral("Verbindung abgebrochen.\n"));
        EXPECT_TRUE(seam.messages().isEmpty()) << "a cancel is no error";
        expectAtRest(f);
        EXPECT_FALSE(f->Command4->isHidden());
        EXPECT_TRUE(f->cmdPublishCancel->isHidden());
        EXPECT_EQ(peer.accepted(), 1);
        seam.clear();
    }
    FtpLib::setTimeouts(5, 5);
}
