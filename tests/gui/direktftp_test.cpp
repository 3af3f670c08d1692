#include "ftpserver.h"
#include "silentpeer.h"
#include "testenv.h"
#include "windowtest.h"

#include "ftp/direktftp.h"
#include "app/widgets/sevtext.h"
#include "app/ftplib/ftplib.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

namespace {

QByteArray feedBytes()
{
    QByteArray bytes("<?xml version=\"1.0\"?>\r\n<rss>\xe4\xf6\xfc\n");
    for (int i = 0; i < 20000; ++i)
        bytes.append(char(i % 256));
    return bytes;
}

} // namespace

class DirektFtpTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        FtpLib::setTimeouts(5, 5);
        TestEnv::writeBytes(home(QStringLiteral("\\feed\\feed.xml")), feedBytes());
    }

    direktftp *openConnected(const QString &folder, const QString &password)
    {
        if (!server.start()) {
            ADD_FAILURE() << server.errorString().toStdString();
            return nullptr;
        }
        QDir(server.root()).mkpath(QStringLiteral("html"));
        direktftp *w = direktftp::instance();
        w->show();
        w->txtHostName->SetText(server.host());
        w->txtUserName->SetText(server.user());
        w->txtPassword->SetText(password);
        w->txtPort->SetText(QString::number(server.port()));
        w->txtVerzeichnis->SetText(folder);
        return w;
    }

    static bool showsConnected(direktftp *w)
    {
        EXPECT_NE(w->Image1[0]->isHidden(), w->Image1[1]->isHidden());
        return !w->Image1[0]->isHidden();
    }

    FtpServer server;
};

TEST_F(DirektFtpTest, OpensWithItsDefaultsAndTheNotConnectedPicture)
{
    direktftp *w = direktftp::instance();
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Form2"));
    EXPECT_EQ(w->txtPort->Text(), QStringLiteral("21"));
    EXPECT_EQ(qobject_cast<QLineEdit *>(w->txtPort->editor())->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(w->txtVerzeichnis->Text(), QStringLiteral("\\html\\"));
    EXPECT_EQ(w->txtStatus->Text(), QString());
    EXPECT_EQ(w->Command4->text(), QStringLiteral("Übertragung &starten"));
    EXPECT_EQ(w->Command7->text(), QStringLiteral("Command7"));
    EXPECT_EQ(w->Image1[0]->objectName(), QStringLiteral("Image1_0"));
    EXPECT_FALSE(showsConnected(w));
    // Closing before any connection only resets the pictures.
    w->Command7->click();
    EXPECT_FALSE(showsConnected(w));
    EXPECT_EQ(w->txtStatus->Text(), QString());
}

TEST_F(DirektFtpTest, UploadsTheFeedAsFeed1AndKeepsTheConnection)
{
    direktftp *w = openConnected(QStringLiteral("/html/"), server.password());
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    EXPECT_EQ(w->txtStatus->Text(), QStringLiteral("Verbindung steht\nÜbertragung erfolgreich!\n"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("html/feed1.xml"))), feedBytes());
    // Its uploads are plain: no temporary name on the server.
    EXPECT_EQ(QDir(server.localPath(QStringLiteral("html"))).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("feed1.xml")});
    EXPECT_TRUE(showsConnected(w));
    const int first = w->ConnectionHandle();
    EXPECT_GT(first, 0);
    EXPECT_GT(FTPCurDir(first).size(), 0);

    // A second run adds its entries; the held connection is replaced by the new one.
    w->Command4->click();
    EXPECT_EQ(w->txtStatus->Text(),
              QStringLiteral("Verbindung steht\nÜbertragung erfolgreich!\nVerbindung steht\nÜbertragung erfolgreich!\n"));
    EXPECT_NE(w->ConnectionHandle(), first);
    EXPECT_EQ(FTPCurDir(first), QString());

    const int held = w->ConnectionHandle();
    w->Command7->click();
    EXPECT_FALSE(showsConnected(w));
    EXPECT_EQ(w->ConnectionHandle(), 0);
    EXPECT_EQ(FTPCurDir(held), QString());
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_FALSE(w->txtStatus->Text().contains(server.password()));
}

TEST_F(DirektFtpTest, TheDefaultBackslashFolderIsReadWithSlashes)
{
    const QString folder = direktftp::instance()->txtVerzeichnis->Text();
    ASSERT_EQ(folder, QStringLiteral("\\html\\"));
    direktftp *w = openConnected(folder, server.password());
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    EXPECT_EQ(w->txtStatus->Text(), QStringLiteral("Verbindung steht\nÜbertragung erfolgreich!\n"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("html/feed1.xml"))), feedBytes());
    EXPECT_EQ(QDir(server.root()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(DirektFtpTest, AFileTheServerKeptOnlyInPartIsSentOnceMoreAndOtherwiseReportedIncomplete)
{
    const QString retry = QStringLiteral("Die Übertragung wurde unterbrochen; sie wird auf einer neuen Verbindung wiederholt.\n");
    const QByteArray feed = feedBytes();
    server.truncateUploadsAfter(1000);
    server.limitUploadFaultsTo(1);
    direktftp *w = openConnected(QStringLiteral("/html/"), server.password());
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    EXPECT_EQ(w->txtStatus->Text(), QStringLiteral("Verbindung steht\n") + retry + QStringLiteral("Übertragung erfolgreich!\n"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("html/feed1.xml"))), feed);

    // A server that keeps dropping: the log says what arrived and that the file may be incomplete now.
    closeAllWindows();
    server.stop();
    server.limitUploadFaultsTo(0);
    w = openConnected(QStringLiteral("/html/"), server.password());
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    EXPECT_EQ(w->txtStatus->Text(), QStringLiteral("Verbindung steht\n") + retry + QStringLiteral("Fehler beim Upload.\n0, Die Datei "
                                                                                              "ist nicht vollständig auf dem "
                                                                                              "Server angekommen (1000 von %1 "
                                                                                              "Bytes). Die Datei auf dem Server "
                                                                                              "ist jetzt möglicherweise "
                                                                                              "unvollständig.\n")
                                                                           .arg(feed.size()));
    EXPECT_TRUE(showsConnected(w));
    EXPECT_TRUE(seam.calls().isEmpty());
}

TEST_F(DirektFtpTest, EmptyFolderSendsTheBareName)
{
    direktftp *w = openConnected(QString(), server.password());
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    EXPECT_EQ(w->txtStatus->Text(), QStringLiteral("Verbindung steht\nÜbertragung erfolgreich!\n"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("feed1.xml"))), feedBytes());
}

TEST_F(DirektFtpTest, RefusedUploadIsLoggedAndTheConnectionStays)
{
    direktftp *w = openConnected(QStringLiteral("/fehlt/"), server.password());
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    const QStringList lines = w->txtStatus->Text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << w->txtStatus->Text().toStdString();
    EXPECT_EQ(lines.at(0), QStringLiteral("Verbindung steht"));
    EXPECT_EQ(lines.at(1), QStringLiteral("Fehler beim Upload."));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("550, "))) << lines.at(2).toStdString();
    EXPECT_TRUE(showsConnected(w));
    EXPECT_GT(FTPCurDir(w->ConnectionHandle()).size(), 0);
    EXPECT_TRUE(seam.calls().isEmpty());
}

TEST_F(DirektFtpTest, FailedConnectionLogsTheReplyOnly)
{
    direktftp *w = openConnected(QStringLiteral("/html/"), QStringLiteral("falsch"));
    ASSERT_NE(w, nullptr);
    w->Command4->click();
    EXPECT_EQ(FTPStatusCode(), 530);
    EXPECT_EQ(w->txtStatus->Text(), QStringLiteral("530 - ") + FTPStatusMsg() + QLatin1Char('\n'));
    EXPECT_FALSE(showsConnected(w));
    EXPECT_EQ(w->ConnectionHandle(), 0);
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_FALSE(w->txtStatus->Text().contains(QStringLiteral("falsch")));
}

TEST_F(DirektFtpTest, BadPortIsLogged)
{
    direktftp *w = direktftp::instance();
    w->show();
    w->txtHostName->SetText(QStringLiteral("127.0.0.1"));
    w->txtPort->SetText(QStringLiteral("ftp"));
    w->Command4->click();
    EXPECT_EQ(w->txtStatus->Text(),
              QStringLiteral("Ungültiger Port: \"ftp\". Der Port muss eine ganze Zahl von 1 bis 65535 sein.\n"));
    EXPECT_FALSE(showsConnected(w));
    EXPECT_TRUE(seam.calls().isEmpty());
}

TEST_F(DirektFtpTest, IsOneSharedInstanceDiscardedOnClose)
{
    direktftp *w = direktftp::instance();
    EXPECT_EQ(direktftp::instance(), w);
    w->show();
    w->close();
    closeAllWindows();
    EXPECT_FALSE(direktftp::exists());
}

TEST_F(DirektFtpTest, ARunThatWaitsIsCancelledByItsButtonOrByClosingTheWindow)
{
    FtpLib::setTimeouts(30, 30);
    SilentPeer silent(QByteArray("220 Willkommen\r\n"));
    ASSERT_TRUE(silent.start());
    direktftp *w = direktftp::instance();
    w->show();
    w->txtHostName->SetText(QStringLiteral("127.0.0.1"));
    w->txtUserName->SetText(QStringLiteral("anna"));
    w->txtPort->SetText(QString::number(silent.port()));
    int ticks = 0;
    bool offered = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks != 5)
            return;
        offered = w->cmdCancel->isVisible() && w->cmdCancel->isEnabled() && w->Command4->isHidden() && !w->Command7->isEnabled();
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    });
    timer.start(5);
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_GE(ticks, 5);
    EXPECT_TRUE(offered);
    EXPECT_EQ(w->txtStatus->Text(), QStringLiteral("Verbindung abgebrochen.\n"));
    EXPECT_FALSE(showsConnected(w));
    EXPECT_FALSE(w->Command4->isHidden());
    EXPECT_TRUE(w->cmdCancel->isHidden());
    EXPECT_TRUE(seam.calls().isEmpty());
    timer.stop();

    // A close during the wait cancels it; the window goes once the run has ended.
    QPointer<direktftp> window(w);
    bool stayed = false;
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        w->close();
        stayed = !window.isNull() && w->isVisible();
    });
    closer.start(30);
    QTest::mouseClick(w->Command4, Qt::LeftButton);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(FtpLib::wasCancelled());
    QTRY_VERIFY(window.isNull() || !window->isVisible());
    closeAllWindows();
    EXPECT_FALSE(direktftp::exists());
    FtpLib::setTimeouts(5, 5);
}
