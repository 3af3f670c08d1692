#include "ftpserver.h"
#include "silentpeer.h"
#include "modalwindows.h"
#include "testenv.h"
#include "windowtest.h"

#include "app/form1.h"
#include "app/core/programfolder.h"
#include "app/core/settingsstore.h"
#include "app/ftplib/ftplib.h"
#include "app/widgets/listview.h"
#include "app/widgets/progressbar.h"
#include "app/widgets/sevtext.h"
#include "app/widgets/shortcutbar.h"
#include "ftp/frmview.h"
#include "ftp/ftp1.h"
#include "ftp/ftpdaten1.h"
#include "app/core/protectedpassword.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/grid.h"

#include <QAction>
#include <QTimer>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QToolButton>

#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

QStringList column(const ListView *list, int index)
{
    QStringList values;
    for (int i = 0; i < list->Count(); ++i)
        values.append(index < 0 ? list->Item(i)->SmallIcon() : list->Item(i)->SubItems(index));
    return values;
}

QStringList logLines(const ftp1 *w)
{
    return w->txtStatus->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QList<frmView *> viewers()
{
    QList<frmView *> found;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<frmView *>(top); v && v->isVisible())
            found.append(v);
    }
    return found;
}

} // namespace

class Ftp1Test : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        FtpLib::setTimeouts(5, 5);
        local = TestEnv::makeDir(QStringLiteral("lokal"));
    }

    ftp1 *openWindow()
    {
        ftp1 *w = ftp1::instance();
        w->show();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    void fillAccount(ftp1 *w, const QString &password, const QString &port)
    {
        w->txtHostName->SetText(server.host());
        w->txtUserName->SetText(server.user());
        w->txtPassword->SetText(password);
        w->txtPort->SetText(port);
    }

    /** The window connected to the started server, its local list showing the test's local folder. */
    ftp1 *openConnected()
    {
        if (!server.start()) {
            ADD_FAILURE() << text(server.errorString());
            return nullptr;
        }
        ftp1 *w = openWindow();
        w->ListLocalFolder(local);
        fillAccount(w, server.password(), QString::number(server.port()));
        QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
        EXPECT_TRUE(w->Connected) << text(w->txtStatus->Text());
        return w;
    }

    static ListItem *row(ListView *list, const QString &name)
    {
        ListItem *item = list->FindItem(name);
        EXPECT_NE(item, nullptr) << text(name);
        return item;
    }

    /** Clicks a row as the user does (the list gets the focus and becomes the active side). */
    static void pick(ListView *list, const QString &name)
    {
        // A click into a window that a viewer covered activates it first.
        QWidget *window = list->window();
        if (!window->isActiveWindow()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        list->ClickItem(row(list, name));
    }

    FtpServer server;
    QString local;
};

TEST_F(Ftp1Test, OpensDisconnectedWithTheProgramFolderAndBinaryMode)
{
    ftp1 *w = openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("FTP"));
    EXPECT_FALSE(w->Connected);
    EXPECT_EQ(w->TransferMode, 2);
    EXPECT_TRUE(w->optMode[1]->isChecked());
    EXPECT_EQ(w->LocalFolder, ProgramFolder::path() + QStringLiteral("/"));
    EXPECT_TRUE(w->LocalFolder.endsWith(QLatin1Char('/')));
    EXPECT_EQ(w->lvwRemote->Count(), 0);
    EXPECT_FALSE(w->picStatus->isVisible());
    EXPECT_EQ(w->lblStatus->text(), QStringLiteral("StatusLabel: "));
    EXPECT_EQ(w->txtPort->Text(), QStringLiteral("21"));
    EXPECT_EQ(w->cmdConnect->text(), QStringLiteral("Verbinden"));
    EXPECT_EQ(w->ShortcutBar2->BarKey(1), QStringLiteral("FTP"));
    EXPECT_EQ(w->ShortcutBar2->BarCaption(2), QStringLiteral("Einstellungen"));
    EXPECT_EQ(w->ShortcutBar2->SelectedBar(), 1);
    EXPECT_TRUE(w->cmdDelete->isVisible());
    const QStringList headers = {QStringLiteral("^"), QStringLiteral("Name"), QStringLiteral("Datum/Zeit"), QStringLiteral("Größe")};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w->lvwRemote->headerItem()->text(i), headers[i]);
    EXPECT_EQ(w->txtPassword->findChild<QLineEdit *>()->echoMode(), QLineEdit::Password);
}

TEST_F(Ftp1Test, ConnectListsTheServersFolderAndNavigatesInAndOut)
{
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("htdocs/bilder")));
    TestEnv::writeBytes(server.localPath(QStringLiteral("a b.txt")), "12345");
    TestEnv::writeBytes(server.localPath(QStringLiteral("Müller Ä.txt")), "1");
    TestEnv::writeBytes(server.localPath(QStringLiteral("htdocs/index.html")), "<html>");
    ASSERT_TRUE(QFile::link(server.localPath(QStringLiteral("a b.txt")), server.localPath(QStringLiteral("verweis"))));
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);

    const QStringList log = logLines(w);
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("Connecting to 127.0.0.1 on Port ") + QString::number(server.port()));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("230-"))) << text(log[1]);
    EXPECT_EQ(w->cmdConnect->text(), QStringLiteral("Trennen"));
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/"));
    EXPECT_EQ(w->lblPath[1]->text(), QStringLiteral("/"));
    // No updir row at "/"; folders first, then the files, the link by its own name.
    EXPECT_EQ(column(w->lvwRemote, -1), (QStringList{QStringLiteral("folder"), QStringLiteral("file"), QStringLiteral("file"),
                                                     QStringLiteral("file")}));
    EXPECT_EQ(column(w->lvwRemote, 1).first(), QStringLiteral("htdocs"));
    QStringList files = column(w->lvwRemote, 1).mid(1);
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("Müller Ä.txt"), QStringLiteral("a b.txt"), QStringLiteral("verweis")}));
    EXPECT_EQ(row(w->lvwRemote, QStringLiteral("a b.txt"))->SubItems(3), QStringLiteral("5"));
    const QRegularExpression shownDate(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d$"));
    for (const QString &date : column(w->lvwRemote, 2))
        EXPECT_TRUE(shownDate.match(date).hasMatch()) << text(date);
    EXPECT_EQ(w->lvwRemote->SelectedItem(), w->lvwRemote->Item(0));
    EXPECT_EQ(w->ActiveSide, 1);

    w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral("htdocs")));
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/htdocs/"));
    EXPECT_EQ(w->lblPath[1]->text(), QStringLiteral("/htdocs"));
    EXPECT_EQ(column(w->lvwRemote, -1), (QStringList{QStringLiteral("updir"), QStringLiteral("folder"), QStringLiteral("file")}));
    EXPECT_EQ(column(w->lvwRemote, 1), (QStringList{QStringLiteral(".."), QStringLiteral("bilder"), QStringLiteral("index.html")}));
    EXPECT_EQ(logLines(w).at(2), QStringLiteral("ChangeDir htdocs"));
    EXPECT_TRUE(logLines(w).at(3).startsWith(QStringLiteral("250-"))) << text(logLines(w).at(3));

    w->lvwRemote->DoubleClickItem(w->lvwRemote->Item(0));
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/"));
    EXPECT_EQ(w->lvwRemote->Item(0)->SubItems(1), QStringLiteral("htdocs"));

    // A folder that vanished meanwhile: the message, and the list stays.
    ASSERT_TRUE(QDir(server.localPath(QStringLiteral("htdocs"))).removeRecursively());
    seam.answerMessage(Seam::Button::Ok);
    w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral("htdocs")));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages()[0].text.startsWith(QStringLiteral("Fehler beim Verzeichniswechsel.\r\n550, ")))
        << text(seam.messages()[0].text);
    EXPECT_EQ(seam.messages()[0].icon, Seam::Icon::Critical);
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/"));
    EXPECT_EQ(w->lvwRemote->Count(), 4);

    const int handle = w->ConnectionHandle;
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    EXPECT_FALSE(w->Connected);
    EXPECT_EQ(w->cmdConnect->text(), QStringLiteral("Verbinden"));
    // The reply logged after "Quit..." is the server's answer to it, not an earlier one.
    const QStringList quitLog = logLines(w);
    ASSERT_GE(quitLog.size(), 2);
    EXPECT_EQ(quitLog.at(quitLog.size() - 2), QStringLiteral("Quit..."));
    EXPECT_TRUE(quitLog.last().startsWith(QStringLiteral("221-"))) << text(quitLog.last());
    EXPECT_EQ(w->lvwRemote->Count(), 0);
    EXPECT_EQ(w->lblPath[1]->text(), QString());
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/"));
    EXPECT_EQ(FTPCurDir(handle), QString());
    EXPECT_FALSE(w->txtStatus->Text().contains(server.password()));
}

TEST_F(Ftp1Test, EnterOnARowDoesWhatADoubleClickDoesInBothLists)
{
    QDir(local).mkpath(QStringLiteral("unter ordner"));
    TestEnv::writeBytes(local + QStringLiteral("/datei.txt"), "x");
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("htdocs/bilder")));
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    const auto key = [](ListView *list, Qt::Key k) { QTest::keyClick(list, k); };

    // Local side: the arrow keys choose a row as a click does, Enter opens it.
    w->lvwLocale->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->ActiveSide, 0);
    key(w->lvwLocale, Qt::Key_Home);
    key(w->lvwLocale, Qt::Key_Down);
    key(w->lvwLocale, Qt::Key_Down);
    ASSERT_NE(w->lvwLocale->SelectedItem(), nullptr);
    EXPECT_EQ(w->lvwLocale->SelectedItem()->SubItems(1), QStringLiteral("datei.txt"));
    EXPECT_TRUE(w->cmdView->isEnabled());
    key(w->lvwLocale, Qt::Key_Up);
    EXPECT_EQ(w->lvwLocale->SelectedItem()->SubItems(1), QStringLiteral("unter ordner"));
    EXPECT_FALSE(w->cmdView->isEnabled());
    key(w->lvwLocale, Qt::Key_Return);
    EXPECT_EQ(w->LocalFolder, local + QStringLiteral("/unter ordner/"));
    key(w->lvwLocale, Qt::Key_Home);
    key(w->lvwLocale, Qt::Key_Enter);
    EXPECT_EQ(w->LocalFolder, local + QStringLiteral("/"));

    // Remote side: into a folder and up again by "..".
    w->lvwRemote->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w->ActiveSide, 1);
    key(w->lvwRemote, Qt::Key_Home);
    EXPECT_EQ(w->lvwRemote->SelectedItem()->SubItems(1), QStringLiteral("htdocs"));
    key(w->lvwRemote, Qt::Key_Return);
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/htdocs/"));
    EXPECT_EQ(column(w->lvwRemote, 1), (QStringList{QStringLiteral(".."), QStringLiteral("bilder")}));
    key(w->lvwRemote, Qt::Key_Home);
    key(w->lvwRemote, Qt::Key_Return);
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/"));
    // Enter without a selected row does nothing.
    w->lvwRemote->clearSelection();
    key(w->lvwRemote, Qt::Key_Return);
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/"));
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(Ftp1Test, FailedConnectShowsTheCodeAndStaysDisconnected)
{
    ASSERT_TRUE(server.start()) << text(server.errorString());
    ftp1 *w = openWindow();
    fillAccount(w, QStringLiteral("falsch"), QString::number(server.port()) + QStringLiteral(".4abc"));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    EXPECT_FALSE(w->Connected);
    EXPECT_EQ(w->cmdConnect->text(), QStringLiteral("Verbinden"));
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest box = seam.messages()[0];
    // The server refused the login: German first, the server's words in brackets.
    EXPECT_EQ(text(box.text), text(QStringLiteral("Verbindung konnte nicht hergestellt werden.\r\nStatuscode: 530\r\n"
                                                  "Der Server hat den Benutzernamen oder das Passwort abgelehnt. (")
                                   + FTPStatusMsg() + QLatin1Char(')')));
    EXPECT_EQ(box.icon, Seam::Icon::Critical);
    EXPECT_EQ(box.buttons, Seam::Buttons::Ok);
    const QStringList log = logLines(w);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], QStringLiteral("Connecting to 127.0.0.1 on Port ") + QString::number(server.port()));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("530-")));

    // An empty port box connects to port 0, which fails without a server reply.
    w->txtPort->SetText(QString());
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    EXPECT_EQ(logLines(w).at(2), QStringLiteral("Connecting to 127.0.0.1 on Port 0"));
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_TRUE(seam.messages()[1].text.startsWith(QStringLiteral("Verbindung konnte nicht hergestellt werden.\r\nStatuscode: 0\r\n")));
    EXPECT_FALSE(w->Connected);

    // A port where nothing listens: libcurl's reason follows the German sentence, with its code.
    const ClosedPort closed;
    w->txtPort->SetText(QString::number(closed.port()));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 3);
    const QString refused = seam.messages()[2].text;
    EXPECT_TRUE(refused.startsWith(QStringLiteral("Verbindung konnte nicht hergestellt werden.\r\nStatuscode: 0\r\n"
                                                  "Keine Verbindung zum Server 127.0.0.1 (Port %1) möglich. (Fehler 7: ")
                                       .arg(closed.port())))
        << text(refused);
    EXPECT_TRUE(refused.endsWith(QLatin1Char(')'))) << text(refused);
    EXPECT_FALSE(w->Connected);
}

TEST_F(Ftp1Test, TenDigitSizesShowWholeInBothLists)
{
    // Sparse files: ten digits of size without the bytes.
    for (const QString &path : {local + QStringLiteral("/gross.bin"), server.localPath(QStringLiteral("gross.bin"))}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(Q_INT64_C(9876543210)));
    }
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    for (ListView *list : {w->lvwLocale, w->lvwRemote}) {
        ListItem *item = row(list, QStringLiteral("gross.bin"));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->SubItems(3), QStringLiteral("9876543210"));
        const int size = list->ColumnIndex(QStringLiteral("size"));
        EXPECT_GE(list->columnWidth(size), static_cast<QAbstractItemView *>(list)->sizeHintForColumn(size)) << text(list->objectName());
        // The cell shows the text, not an elided form of it.
        const QRect cell = list->visualItemRect(item).intersected(list->visualRect(list->indexFromItem(item, size)));
        EXPECT_GE(cell.width(), list->fontMetrics().horizontalAdvance(item->SubItems(3))) << text(list->objectName());
    }
}

TEST_F(Ftp1Test, LocalListingShowsFoldersFilesAndTheDrives)
{
    QDir(local).mkpath(QStringLiteral("unter ordner"));
    TestEnv::writeBytes(local + QStringLiteral("/größe.txt"), "12345");
    TestEnv::writeBytes(local + QStringLiteral("/.versteckt"), "x");
    ftp1 *w = openWindow();
    w->ListLocalFolder(local);
    EXPECT_EQ(w->LocalFolder, local + QStringLiteral("/"));
    EXPECT_EQ(column(w->lvwLocale, -1), (QStringList{QStringLiteral("updir"), QStringLiteral("folder"), QStringLiteral("file"),
                                                    QStringLiteral("drive"), QStringLiteral("drive")}));
    EXPECT_EQ(column(w->lvwLocale, 1), (QStringList{QStringLiteral(".."), QStringLiteral("unter ordner"),
                                                   QStringLiteral("größe.txt"), QStringLiteral("/"), QDir::homePath()}));
    EXPECT_EQ(column(w->lvwLocale, 3).mid(1, 2), (QStringList{QStringLiteral("0"), QStringLiteral("5")}));
    const QString label = w->lblPath[0]->text();
    EXPECT_TRUE(label.endsWith(QStringLiteral("/lokal"))) << text(label);

    w->lvwLocale->DoubleClickItem(row(w->lvwLocale, QStringLiteral("unter ordner")));
    EXPECT_EQ(w->LocalFolder, local + QStringLiteral("/unter ordner/"));
    EXPECT_EQ(column(w->lvwLocale, -1), (QStringList{QStringLiteral("updir"), QStringLiteral("drive"), QStringLiteral("drive")}));
    w->lvwLocale->DoubleClickItem(w->lvwLocale->Item(0));
    EXPECT_EQ(w->LocalFolder, local + QStringLiteral("/"));

    // The root drive: no updir row there.
    w->lvwLocale->DoubleClickItem(row(w->lvwLocale, QStringLiteral("/")));
    EXPECT_EQ(w->LocalFolder, QStringLiteral("/"));
    EXPECT_EQ(w->lblPath[0]->text(), QStringLiteral("/"));
    EXPECT_NE(w->lvwLocale->Item(0)->SmallIcon(), QStringLiteral("updir"));

    // A drive that cannot be listed.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", (local + QStringLiteral("/fehlt")).toUtf8());
    w->ListLocalFolder(local);
    qputenv("HOME", oldHome);
    seam.answerMessage(Seam::Button::Ok);
    w->lvwLocale->DoubleClickItem(row(w->lvwLocale, local + QStringLiteral("/fehlt")));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages()[0].text, QStringLiteral("Laufwerk nicht bereit!"));
    EXPECT_EQ(seam.messages()[0].icon, Seam::Icon::Critical);
    EXPECT_EQ(w->LocalFolder, local + QStringLiteral("/"));
}

TEST_F(Ftp1Test, CommandButtonsFollowTheSelectedRowAndTheConnection)
{
    QDir(local).mkpath(QStringLiteral("ordner"));
    TestEnv::writeBytes(local + QStringLiteral("/datei.txt"), "x");
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("sub/tief")));
    TestEnv::writeBytes(server.localPath(QStringLiteral("sub/r.txt")), "x");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral("sub")));
    auto states = [w] {
        QString s;
        for (QPushButton *b : {w->cmdView, w->cmdUpDownload, w->cmdDelete, w->cmdRename, w->cmdMakeDir})
            s += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return s;
    };
    struct Case {
        bool remote;
        const char *row;
        const char *connected;
        const char *disconnected;
    };
    // View, Up-/Download, Delete, Rename, New folder.
    const Case cases[] = {
        {false, "datei.txt", "11111", "10111"}, {false, "ordner", "00111", "00111"}, {false, "..", "00001", "00001"},
        {false, "/", "00001", "00001"},         {true, "r.txt", "11111", "11110"},   {true, "tief", "00111", "00110"},
        {true, "..", "00001", "00000"},
    };
    for (const bool connected : {true, false}) {
        if (!connected) {
            // The disconnect empties the remote list; its rows come back without a connection to test the rule alone.
            QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
            w->lvwRemote->AddItem(QString(), QStringLiteral("updir"), {QStringLiteral(".."), QStringLiteral(" "), QStringLiteral(" ")});
            w->lvwRemote->AddItem(QString(), QStringLiteral("folder"), {QStringLiteral("tief"), QString(), QStringLiteral("0")});
            w->lvwRemote->AddItem(QString(), QStringLiteral("file"), {QStringLiteral("r.txt"), QString(), QStringLiteral("1")});
        }
        for (const Case &c : cases) {
            ListView *list = c.remote ? w->lvwRemote : w->lvwLocale;
            pick(list, QString::fromUtf8(c.row));
            EXPECT_EQ(w->ActiveSide, c.remote ? 1 : 0);
            EXPECT_EQ(states(), QString::fromLatin1(connected ? c.connected : c.disconnected)) << c.row << " " << connected;
        }
    }
    // Connected again with a local file selected: the disconnect itself turns the upload off.
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    pick(w->lvwLocale, QStringLiteral("datei.txt"));
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    EXPECT_FALSE(w->cmdUpDownload->isEnabled());
    // No selected row on the remote side: new folder follows the connection, the rest is off.
    w->lvwRemote->clearSelection();
    w->lvwLocale->setFocus();
    w->lvwRemote->setFocus();
    EXPECT_EQ(states(), QStringLiteral("00000"));
}

TEST_F(Ftp1Test, UploadReplacesTheRemoteFileWholeAndDownloadAsksBeforeReplacing)
{
    const QByteArray content(300000, 'u');
    TestEnv::writeBytes(local + QStringLiteral("/a b.txt"), content);
    TestEnv::writeBytes(server.localPath(QStringLiteral("a b.txt")), "alt");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    w->lvwLocale->ListView::ClickItem(row(w->lvwLocale, QStringLiteral("a b.txt")));

    QStringList captions;
    bool commandsOff = true;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [&] {
        captions.append(w->picStatus->isVisible() ? w->lblStatus->text() : QString());
        commandsOff = commandsOff && !w->cmdDelete->isEnabled() && !w->cmdConnect->isEnabled() && !w->cmdUpDownload->isEnabled();
    });
    // The server's file is replaced only after the question.
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages()[0].text, QStringLiteral("Die Datei 'a b.txt' existiert bereits auf dem Server. Überschreiben?"));
    seam.clear();
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("a b.txt"))), content);
    EXPECT_EQ(QDir(server.root()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a b.txt")});
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.first(), QStringLiteral("Upload a b.txt... "));
    EXPECT_TRUE(commandsOff);
    EXPECT_FALSE(w->picStatus->isVisible());
    EXPECT_TRUE(w->cmdUpDownload->isEnabled());
    EXPECT_TRUE(logLines(w).contains(QStringLiteral("Upload von a b.txt")));
    EXPECT_EQ(row(w->lvwRemote, QStringLiteral("a b.txt"))->SubItems(3), QString::number(content.size()));

    // Download onto the existing local file: No keeps it, Yes replaces it.
    TestEnv::writeBytes(server.localPath(QStringLiteral("a b.txt")), "neu vom Server");
    pick(w->lvwRemote, QStringLiteral("a b.txt"));
    const int logSize = int(logLines(w).size());
    seam.answerMessage(Seam::Button::No);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages()[0].text, QStringLiteral("Die Datei 'a b.txt' existiert bereits. Überschreiben?"));
    EXPECT_EQ(seam.messages()[0].buttons, Seam::Buttons::YesNo);
    EXPECT_EQ(TestEnv::readBytes(local + QStringLiteral("/a b.txt")), content);
    EXPECT_EQ(logLines(w).size(), logSize);

    captions.clear();
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_EQ(TestEnv::readBytes(local + QStringLiteral("/a b.txt")), QByteArray("neu vom Server"));
    EXPECT_EQ(logLines(w).at(logSize), QStringLiteral("Download von a b.txt"));
    ASSERT_FALSE(captions.isEmpty());
    EXPECT_EQ(captions.first(), QStringLiteral("Download a b.txt... "));
    EXPECT_FALSE(w->picStatus->isVisible());

    // A new name lands without a question; a file the server lacks fails with its reply.
    TestEnv::writeBytes(server.localPath(QStringLiteral("neu.txt")), "n");
    w->ListRemoteFolder(QString());
    pick(w->lvwRemote, QStringLiteral("neu.txt"));
    QFile::remove(server.localPath(QStringLiteral("neu.txt")));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 3);
    EXPECT_TRUE(seam.messages()[2].text.startsWith(QStringLiteral("Fehler beim Download.\r\n550, "))) << text(seam.messages()[2].text);
    EXPECT_EQ(seam.messages()[2].icon, Seam::Icon::None);
    EXPECT_FALSE(QFile::exists(local + QStringLiteral("/neu.txt")));
    EXPECT_FALSE(w->picStatus->isVisible());
}

TEST_F(Ftp1Test, TransferModeReachesTheLibrary)
{
    TestEnv::writeBytes(local + QStringLiteral("/text.txt"), "eins\r\nzwei\r\n");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->optMode[0], Qt::LeftButton);
    EXPECT_EQ(w->TransferMode, 1);
    pick(w->lvwLocale, QStringLiteral("text.txt"));
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    // In text mode the server stores its own line ends.
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("text.txt"))), QByteArray("eins\nzwei\n"));

    QTest::mouseClick(w->optMode[1], Qt::LeftButton);
    EXPECT_EQ(w->TransferMode, 2);
    pick(w->lvwLocale, QStringLiteral("text.txt"));
    EXPECT_TRUE(seam.calls().isEmpty());
    // The second upload replaces the first one's file, so it asks.
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("text.txt"))), QByteArray("eins\r\nzwei\r\n"));
    EXPECT_EQ(seam.calls().size(), 1);
}

TEST_F(Ftp1Test, ViewOpensANewViewerForEachLocalOrRemoteFile)
{
    TestEnv::writeBytes(local + QStringLiteral("/lies.txt"), "Gr\xfc\xdf""e");
    TestEnv::writeBytes(local + QStringLiteral("/leer.txt"), "");
    TestEnv::writeBytes(server.localPath(QStringLiteral("fern.txt")), "vom Server \xc3\xa4");
    TestEnv::writeBytes(server.localPath(QStringLiteral("leer.txt")), "");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);

    pick(w->lvwLocale, QStringLiteral("lies.txt"));
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    QList<frmView *> open = viewers();
    ASSERT_EQ(open.size(), 2);
    EXPECT_EQ(open[0]->windowTitle(), local + QStringLiteral("/lies.txt"));
    EXPECT_EQ(open[0]->RichTextBox1->toPlainText(), QStringLiteral("Grüße"));
    for (frmView *v : open)
        v->close();

    pick(w->lvwLocale, QStringLiteral("leer.txt"));
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    open = viewers();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->RichTextBox1->toPlainText(), QString());
    open[0]->close();

    const int logSize = int(logLines(w).size());
    pick(w->lvwRemote, QStringLiteral("fern.txt"));
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    open = viewers();
    ASSERT_EQ(open.size(), 1);
    EXPECT_EQ(open[0]->windowTitle(), QStringLiteral("/fern.txt"));
    EXPECT_EQ(open[0]->RichTextBox1->toPlainText(), QStringLiteral("vom Server ä"));
    EXPECT_EQ(logLines(w).at(logSize), QStringLiteral("View fern.txt"));
    EXPECT_FALSE(w->picStatus->isVisible());
    open[0]->close();

    // An empty remote file opens nothing and says nothing.
    pick(w->lvwRemote, QStringLiteral("leer.txt"));
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    EXPECT_TRUE(viewers().isEmpty());
    EXPECT_TRUE(seam.calls().isEmpty());

    // Files above 16 MB are not shown, on either side.
    QFile huge(local + QStringLiteral("/gross.log"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(16 * 1024 * 1024 + 1));
    huge.close();
    ASSERT_TRUE(QFile::copy(huge.fileName(), server.localPath(QStringLiteral("gross.log"))));
    w->ListLocalFolder(local);
    w->ListRemoteFolder(QString());
    for (ListView *list : {w->lvwLocale, w->lvwRemote}) {
        pick(list, QStringLiteral("gross.log"));
        seam.answerMessage(Seam::Button::Ok);
        QTest::mouseClick(w->cmdView, Qt::LeftButton);
        EXPECT_EQ(seam.messages().last().text, QStringLiteral("Die Datei 'gross.log' ist zu groß für die Anzeige (mehr als 16 MB)."));
        EXPECT_TRUE(viewers().isEmpty());
    }
    EXPECT_FALSE(logLines(w).contains(QStringLiteral("View gross.log")));
    seam.clear();

    // A file that vanished locally: the critical box with the error.
    pick(w->lvwLocale, QStringLiteral("lies.txt"));
    QFile::remove(local + QStringLiteral("/lies.txt"));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages()[0].text, QStringLiteral("Fehler beim Lesen der Datei\r\n2, Datei oder Ordner nicht gefunden"));
    EXPECT_EQ(seam.messages()[0].icon, Seam::Icon::Critical);
    EXPECT_TRUE(viewers().isEmpty());
}

TEST_F(Ftp1Test, DeleteRenameAndNewFolderOnTheLocalSide)
{
    QDir(local).mkpath(QStringLiteral("bilder/voll"));
    QDir(local).mkpath(QStringLiteral("leer"));
    TestEnv::writeBytes(local + QStringLiteral("/alt.txt"), "a");
    TestEnv::writeBytes(local + QStringLiteral("/neu.txt"), "n");
    ftp1 *w = openWindow();
    w->ListLocalFolder(local);

    pick(w->lvwLocale, QStringLiteral("alt.txt"));
    seam.answerMessage(Seam::Button::No);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(seam.messages().last().text, QStringLiteral("Datei 'alt.txt' wirklich löschen?"));
    EXPECT_EQ(seam.messages().last().icon, Seam::Icon::Question);
    EXPECT_TRUE(QFile::exists(local + QStringLiteral("/alt.txt")));

    const QStringList before = column(w->lvwLocale, 1);
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(local + QStringLiteral("/alt.txt")));
    QStringList expected = before;
    expected.removeOne(QStringLiteral("alt.txt"));
    EXPECT_EQ(column(w->lvwLocale, 1), expected);

    pick(w->lvwLocale, QStringLiteral("bilder"));
    seam.answerMessage(Seam::Button::Yes);
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 4);
    EXPECT_EQ(seam.messages()[2].text, QStringLiteral("Ordner 'bilder' wirklich löschen?"));
    EXPECT_EQ(seam.messages()[3].text, QStringLiteral("Fehler beim Löschen des Ordners\r\n39, Der Ordner ist nicht leer"));
    EXPECT_EQ(seam.messages()[3].icon, Seam::Icon::Critical);
    EXPECT_NE(w->lvwLocale->FindItem(QStringLiteral("bilder")), nullptr);

    pick(w->lvwLocale, QStringLiteral("leer"));
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_FALSE(QFileInfo::exists(local + QStringLiteral("/leer")));
    EXPECT_EQ(w->lvwLocale->FindItem(QStringLiteral("leer")), nullptr);

    // Rename: only the row's name changes; an existing name is refused and nothing is lost.
    ListItem *renamed = row(w->lvwLocale, QStringLiteral("neu.txt"));
    const int position = w->lvwLocale->indexOfTopLevelItem(renamed);
    pick(w->lvwLocale, QStringLiteral("neu.txt"));
    seam.answerInput(QStringLiteral("neuer Name.txt"));
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_EQ(seam.calls().last().input.prompt, QStringLiteral("Umbenennen nach:"));
    EXPECT_EQ(seam.calls().last().input.title, QStringLiteral("Umbenennen"));
    EXPECT_EQ(TestEnv::readBytes(local + QStringLiteral("/neuer Name.txt")), QByteArray("n"));
    EXPECT_EQ(w->lvwLocale->Item(position)->SubItems(1), QStringLiteral("neuer Name.txt"));

    TestEnv::writeBytes(local + QStringLiteral("/belegt.txt"), "b");
    seam.answerInput(QStringLiteral("belegt.txt"));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_EQ(seam.messages().last().text,
              QStringLiteral("Fehler beim Umbenennen der Datei\r\n17, Eine Datei oder ein Ordner dieses Namens existiert bereits"));
    EXPECT_EQ(TestEnv::readBytes(local + QStringLiteral("/belegt.txt")), QByteArray("b"));
    EXPECT_EQ(TestEnv::readBytes(local + QStringLiteral("/neuer Name.txt")), QByteArray("n"));
    // A path instead of a name would move the file out of the folder.
    seam.answerInput(QStringLiteral("../weg.txt"));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_EQ(seam.messages().last().text,
              QStringLiteral("Fehler beim Umbenennen der Datei\r\n22, Der Name \"../weg.txt\" ist nicht zulässig: Er darf weder "
                             "\"/\" enthalten noch \".\" oder \"..\" sein"));
    EXPECT_EQ(TestEnv::readBytes(local + QStringLiteral("/neuer Name.txt")), QByteArray("n"));

    // New folder: Cancel does nothing; a name makes the folder and selects its row.
    const int calls = int(seam.calls().size());
    seam.answerInput(std::nullopt);
    QTest::mouseClick(w->cmdMakeDir, Qt::LeftButton);
    EXPECT_EQ(seam.calls().size(), calls + 1);
    EXPECT_EQ(seam.calls().last().input.prompt, QStringLiteral("Neuer Ordner: "));
    EXPECT_EQ(seam.calls().last().input.title, QStringLiteral("Neuen Ordner erstellen"));
    seam.answerInput(QStringLiteral("0"));
    QTest::mouseClick(w->cmdMakeDir, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(local + QStringLiteral("/0")).isDir());
    ASSERT_NE(w->lvwLocale->SelectedItem(), nullptr);
    EXPECT_EQ(w->lvwLocale->SelectedItem()->SubItems(1), QStringLiteral("0"));
    EXPECT_EQ(w->lvwLocale->SelectedItem()->SmallIcon(), QStringLiteral("folder"));
    EXPECT_EQ(w->txtStatus->Text(), QString());
    EXPECT_TRUE(seam.allAnswersUsed());
}

TEST_F(Ftp1Test, DeleteRenameAndNewFolderOnTheServer)
{
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("voll/drin")));
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("leer")));
    TestEnv::writeBytes(server.localPath(QStringLiteral("alt.txt")), "a");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);

    pick(w->lvwRemote, QStringLiteral("alt.txt"));
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(server.localPath(QStringLiteral("alt.txt"))));
    EXPECT_EQ(w->lvwRemote->FindItem(QStringLiteral("alt.txt")), nullptr);
    EXPECT_TRUE(logLines(w).contains(QStringLiteral("Delete alt.txt")));

    pick(w->lvwRemote, QStringLiteral("voll"));
    seam.answerMessage(Seam::Button::Yes);
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 3);
    EXPECT_TRUE(seam.messages()[2].text.startsWith(QStringLiteral("Fehler beim Löschen des Ordners\r\n550, ")))
        << text(seam.messages()[2].text);
    EXPECT_NE(w->lvwRemote->FindItem(QStringLiteral("voll")), nullptr);
    const QStringList log = logLines(w);
    EXPECT_EQ(log.at(log.size() - 2), QStringLiteral("Delete voll"));
    EXPECT_TRUE(log.last().startsWith(QStringLiteral("550-")));

    pick(w->lvwRemote, QStringLiteral("leer"));
    seam.answerInput(QStringLiteral("umbenannt"));
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(server.localPath(QStringLiteral("umbenannt"))).isDir());
    EXPECT_EQ(w->lvwRemote->SelectedItem()->SubItems(1), QStringLiteral("umbenannt"));
    EXPECT_TRUE(logLines(w).contains(QStringLiteral("Rename leer as umbenannt")));

    // The renamed row is the same empty folder: it goes.
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(seam.messages().last().text, QStringLiteral("Ordner 'umbenannt' wirklich löschen?"));
    EXPECT_FALSE(QFileInfo::exists(server.localPath(QStringLiteral("umbenannt"))));
    EXPECT_EQ(w->lvwRemote->FindItem(QStringLiteral("umbenannt")), nullptr);

    seam.answerInput(QStringLiteral("Neuer Ordner"));
    QTest::mouseClick(w->cmdMakeDir, Qt::LeftButton);
    EXPECT_TRUE(QFileInfo(server.localPath(QStringLiteral("Neuer Ordner"))).isDir());
    ASSERT_NE(w->lvwRemote->SelectedItem(), nullptr);
    EXPECT_EQ(w->lvwRemote->SelectedItem()->SubItems(1), QStringLiteral("Neuer Ordner"));
    EXPECT_TRUE(logLines(w).contains(QStringLiteral("MakeDir Neuer Ordner")));

    seam.answerInput(QStringLiteral("Neuer Ordner"));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdMakeDir, Qt::LeftButton);
    EXPECT_TRUE(seam.messages().last().text.startsWith(QStringLiteral("Fehler beim Erstellen des Ordners.\r\n550, ")))
        << text(seam.messages().last().text);
    EXPECT_TRUE(seam.allAnswersUsed());
}

TEST_F(Ftp1Test, ANameInTheServersOlderSingleByteFormIsViewedDownloadedAndDeleted)
{
    // Made with the system's own call, which takes the bytes as they are: "tee ü.txt" in Windows-1252.
    const QByteArray onDisk = QFile::encodeName(server.root()) + "/tee \xfc.txt";
    {
        const int fd = ::open(onDisk.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "tee", 3), 3);
        ::close(fd);
    }
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    const QString name = QStringLiteral("tee ü.txt");
    pick(w->lvwRemote, name);
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    QList<frmView *> open = viewers();
    ASSERT_EQ(open.size(), 1) << text(w->txtStatus->Text());
    EXPECT_EQ(open[0]->RichTextBox1->toPlainText(), QStringLiteral("tee"));
    open[0]->close();

    pick(w->lvwRemote, name);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_EQ(TestEnv::readBytes(local + QStringLiteral("/") + name), QByteArray("tee"));

    pick(w->lvwRemote, name);
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
    EXPECT_NE(::access(onDisk.constData(), F_OK), 0);
    EXPECT_EQ(w->lvwRemote->FindItem(name), nullptr);
    EXPECT_TRUE(seam.allAnswersUsed());
}

TEST_F(Ftp1Test, CancelDuringALargeUploadKeepsTheOldFileAndTheConnection)
{
    QFile big(local + QStringLiteral("/gross.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.write(QByteArray(40 * 1024 * 1024, 'g')));
    big.close();
    TestEnv::writeBytes(server.localPath(QStringLiteral("gross.bin")), "alt und ganz");
    TestEnv::writeBytes(local + QStringLiteral("/klein.txt"), "k");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    pick(w->lvwLocale, QStringLiteral("gross.bin"));

    bool clicked = false;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [&] {
        if (!clicked && w->cmdCancel->isVisible()) {
            clicked = true;
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        }
    });
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_TRUE(clicked);
    EXPECT_TRUE(w->CancelRequested);
    // A cancel is no error: the log tells it, and no box follows the question before replacing.
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(logLines(w).last(), QStringLiteral("Upload abgebrochen."));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("gross.bin"))), QByteArray("alt und ganz"));
    // The part that arrived under the temporary name is gone.
    EXPECT_FALSE(QDir(server.root()).entryList(QDir::Files | QDir::Hidden).contains(QStringLiteral(".gross.bin.kuriando-neu")));
    EXPECT_FALSE(w->picStatus->isVisible());

    // The connection still works.
    pick(w->lvwLocale, QStringLiteral("klein.txt"));
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("klein.txt"))), QByteArray("k"));
    EXPECT_NE(w->lvwRemote->FindItem(QStringLiteral("klein.txt")), nullptr);
}

TEST_F(Ftp1Test, ClosingQuitsTheConnectionAndWaitsForARunningTransfer)
{
    QFile big(local + QStringLiteral("/gross.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.write(QByteArray(40 * 1024 * 1024, 'g')));
    big.close();
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    const int handle = w->ConnectionHandle;
    QPointer<ftp1> window(w);
    pick(w->lvwLocale, QStringLiteral("gross.bin"));
    bool closed = false;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [&] {
        if (!closed) {
            closed = true;
            w->close();
            // Still there: the transfer call is running under it.
            EXPECT_TRUE(window);
            EXPECT_TRUE(w->TransferRunning());
        }
    });
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_TRUE(closed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
    EXPECT_EQ(FTPCurDir(handle), QString());
    EXPECT_FALSE(QFile::exists(server.localPath(QStringLiteral("gross.bin"))));
    EXPECT_TRUE(seam.calls().isEmpty());

    // "&Schließen" while connected quits the connection, too.
    ftp1 *again = openConnected();
    ASSERT_NE(again, nullptr);
    const int second = again->ConnectionHandle;
    QTest::mouseClick(again->cmdExit, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ftp1::exists());
    EXPECT_EQ(FTPCurDir(second), QString());

    // And so does the program's exit.
    Form1 *main = openMainWindow();
    ftp1 *third = openConnected();
    ASSERT_NE(third, nullptr);
    const int last = third->ConnectionHandle;
    seam.answerMessage(Seam::Button::Yes);
    main->dat[9]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ftp1::exists());
    EXPECT_EQ(FTPCurDir(last), QString());
}

TEST_F(Ftp1Test, AccountBoxesFollowTheStoredSettingsAndKeepTyping)
{
    SettingsStore::set(QStringLiteral("FTP"), QStringLiteral("Host"), QStringLiteral("ftp.example.org"));
    SettingsStore::set(QStringLiteral("FTP"), QStringLiteral("Port"), QString());
    ftp1 *w = openWindow();
    EXPECT_EQ(w->txtHostName->Text(), QStringLiteral("ftp.example.org"));
    EXPECT_EQ(w->txtUserName->Text(), QString());
    EXPECT_EQ(w->txtPort->Text(), QStringLiteral("21"));

    w->txtUserName->SetText(QStringLiteral("getippt"));
    w->txtPassword->SetText(QStringLiteral("geheim ä;1"));
    SettingsStore::set(QStringLiteral("FTP"), QStringLiteral("Host"), QStringLiteral("ftp.example.net"));
    Form1 *main = openMainWindow();
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The typing stays; the untouched box takes the newly stored value.
    EXPECT_EQ(w->txtUserName->Text(), QStringLiteral("getippt"));
    EXPECT_EQ(w->txtHostName->Text(), QStringLiteral("ftp.example.net"));

    QTest::mouseClick(w->ShortcutBar2->LargeButton(2), Qt::LeftButton);
    ASSERT_TRUE(w->Command1->isVisible());
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(SettingsStore::get(QStringLiteral("FTP"), QStringLiteral("User")), QStringLiteral("getippt"));
    EXPECT_EQ(SettingsStore::getPassword(QStringLiteral("FTP"), QStringLiteral("Passwort")), QStringLiteral("geheim ä;1"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("FTP"), QStringLiteral("Port")), QStringLiteral("21"));
    QSettings raw(SettingsStore::configFolder() + QStringLiteral("/Kuriando.ini"), QSettings::IniFormat);
    EXPECT_TRUE(raw.value(QStringLiteral("FTP/Passwort")).toString().startsWith(QStringLiteral("enc1:")));
    EXPECT_TRUE(seam.calls().isEmpty());
}

TEST_F(Ftp1Test, ProfileButtonTakesAProfileIntoTheAccountBoxes)
{
    TestEnv::writeBytes(FtpProfileFile::path(),
                        (QStringLiteral("eins.example;anna;") + ProtectedPassword::protect(QStringLiteral("pw 1"))
                         + QStringLiteral(";/htdocs/;2121;news.xml\r\n"))
                            .toUtf8());
    ftp1 *w = openWindow();
    QTest::mouseClick(w->ShortcutBar2->LargeButton(2), Qt::LeftButton);
    ASSERT_TRUE(w->Command2->isVisible());
    QTest::mouseClick(w->Command2, Qt::LeftButton);
    ASSERT_TRUE(ftpdaten1::exists());
    ftpdaten1 *profiles = ftpdaten1::instance();
    EXPECT_FALSE(profiles->isModal());
    EXPECT_TRUE(profiles->Coolbar1->ButtonByKey(QStringLiteral("ueber_ftp"))->isVisible());
    EXPECT_FALSE(profiles->Coolbar1->ButtonByKey(QStringLiteral("hinzu_bar"))->isVisible());
    profiles->Grid2->SetRow(1);
    profiles->Coolbar1->Click(QStringLiteral("ueber_ftp"));
    EXPECT_EQ(w->txtHostName->Text(), QStringLiteral("eins.example"));
    EXPECT_EQ(w->txtUserName->Text(), QStringLiteral("anna"));
    EXPECT_EQ(w->txtPassword->Text(), QStringLiteral("pw 1"));
    EXPECT_EQ(w->txtPort->Text(), QStringLiteral("2121"));
    EXPECT_EQ(SettingsStore::getPassword(QStringLiteral("FTP"), QStringLiteral("Passwort")), QStringLiteral("pw 1"));

    // Back in the client the boxes show the taken-over account, now stored.
    profiles->close();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(w->txtHostName->Text(), QStringLiteral("eins.example"));
    EXPECT_EQ(w->txtPort->Text(), QStringLiteral("2121"));
}

TEST_F(Ftp1Test, PopupMenuChangesTheLargeButtonsOneByOne)
{
    ftp1 *w = openWindow();
    EXPECT_EQ(w->ShortcutBar2->LargeButtonCount(), 2);
    QTest::mouseClick(w->ShortcutBar2->MenuButton(), Qt::LeftButton);
    EXPECT_TRUE(w->mnuPopupTop->isVisible());
    const QList<QAction *> items = w->mnuPopupTop->actions();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Mehr Buttons"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("&Weniger Buttons"));
    EXPECT_TRUE(items[2]->isSeparator());
    EXPECT_EQ(items[3]->text(), QStringLiteral("&Navigationsoption ansehen..."));
    w->mnuPopupTop->hide();

    const std::pair<int, int> steps[] = {{1, 1}, {1, 0}, {1, 0}, {0, 1}, {0, 2}, {0, 2}};
    for (const auto &[item, large] : steps) {
        w->mnuPopup[item]->trigger();
        EXPECT_EQ(w->ShortcutBar2->LargeButtonCount(), large);
    }
    ModalWindows modal;
    modal.then([](QDialog *d) {
        EXPECT_EQ(d->objectName(), QStringLiteral("ShortcutBarOptions"));
        d->reject();
    });
    w->mnuPopup[3]->trigger();
    EXPECT_TRUE(modal.allHandled());
}

TEST_F(Ftp1Test, CompactPathKeepsTheLastPartAndFitsTheLabel)
{
    QLabel label;
    label.resize(180, 20);
    const QFontMetrics metrics(label.font());
    const QString cases[] = {
        QStringLiteral("/home"),
        QStringLiteral("/home/benutzer/webseiten/kuriando/entwurf/feed/ausgabe/bilder"),
        QStringLiteral("/sehr/lang/ein/ordnername/der/selbst/nicht/passt/ueberhaupt_nicht_in_das_feld_hinein"),
    };
    EXPECT_EQ(ftp1::CompactPath(cases[0], &label), cases[0]);
    const QString shortened = ftp1::CompactPath(cases[1], &label);
    EXPECT_TRUE(shortened.startsWith(QStringLiteral("/home"))) << text(shortened);
    EXPECT_TRUE(shortened.endsWith(QStringLiteral(".../bilder"))) << text(shortened);
    EXPECT_LE(metrics.horizontalAdvance(shortened), label.width());
    EXPECT_TRUE(ftp1::CompactPath(cases[2], &label).startsWith(QStringLiteral(".../ueberhaupt")));

    // The window's path label follows its width.
    const QString deep = local + QStringLiteral("/ein/recht/tief/verschachtelter/ordner/mit/vielen/ebenen/darunter/ziel");
    ASSERT_TRUE(QDir().mkpath(deep));
    ftp1 *w = openWindow();
    w->ListLocalFolder(deep);
    const QString narrow = w->lblPath[0]->text();
    EXPECT_TRUE(narrow.endsWith(QStringLiteral(".../ziel"))) << text(narrow);
    EXPECT_LE(QFontMetrics(w->lblPath[0]->font()).horizontalAdvance(narrow), w->lblPath[0]->width());
    w->resize(2400, w->height());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->lblPath[0]->text(), deep);
}

TEST_F(Ftp1Test, MainWindowOpensTheOneClient)
{
    Form1 *f = openMainWindow();
    QTest::mouseClick(f->Command2, Qt::LeftButton);
    ASSERT_TRUE(ftp1::exists());
    ftp1 *w = ftp1::instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(f->ftpmen[3]->text(), QStringLiteral("&Komplettes FTP aufrufen"));
    f->ftpmen[3]->trigger();
    EXPECT_EQ(ftp1::instance(), w);
    EXPECT_GE(w->width(), 800);
    EXPECT_GE(w->height(), 560);
}

TEST_F(Ftp1Test, AFailedListingLeavesTheFolderAndTheNextUploadGoesThere)
{
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("htdocs/sub")));
    TestEnv::writeBytes(server.localPath(QStringLiteral("index.html")), "Startseite");
    TestEnv::writeBytes(local + QStringLiteral("/index.html"), "neue Unterseite");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral("htdocs")));
    w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral("sub")));
    ASSERT_EQ(w->RemoteFolder, QStringLiteral("/htdocs/sub/"));

    // The server goes away: the upload fails, and so does the listing after it.
    server.stop();
    pick(w->lvwLocale, QStringLiteral("index.html"));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages()[0].text.startsWith(QStringLiteral("Fehler beim Upload."))) << text(seam.messages()[0].text);
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/htdocs/sub/"));
    EXPECT_EQ(w->lblPath[1]->text(), QStringLiteral("/htdocs/sub"));

    // Back again, the next upload lands where the label says, and the site's root stays as it was.
    ASSERT_TRUE(server.start()) << text(server.errorString());
    pick(w->lvwLocale, QStringLiteral("index.html"));
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/sub/index.html"))), QByteArray("neue Unterseite"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("index.html"))), QByteArray("Startseite"));
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/htdocs/sub/"));
    EXPECT_NE(w->lvwRemote->FindItem(QStringLiteral("index.html")), nullptr);
}

TEST_F(Ftp1Test, AnUploadOverAFileOnTheServerAsksAndNoLeavesItWhole)
{
    TestEnv::writeBytes(server.localPath(QStringLiteral("seite.html")), "vom Server");
    TestEnv::writeBytes(server.localPath(QStringLiteral(".htaccess")), "Deny from all");
    TestEnv::writeBytes(local + QStringLiteral("/seite.html"), "von hier");
    TestEnv::writeBytes(local + QStringLiteral("/.htaccess"), "Allow from all");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    const QStringList before = QDir(server.root()).entryList(QDir::Files | QDir::Hidden);
    const int logSize = int(logLines(w).size());

    pick(w->lvwLocale, QStringLiteral("seite.html"));
    seam.answerMessage(Seam::Button::No);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages()[0].text, QStringLiteral("Die Datei 'seite.html' existiert bereits auf dem Server. Überschreiben?"));
    EXPECT_EQ(seam.messages()[0].buttons, Seam::Buttons::YesNo);
    EXPECT_EQ(seam.messages()[0].icon, Seam::Icon::Question);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("seite.html"))), QByteArray("vom Server"));
    EXPECT_EQ(QDir(server.root()).entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_EQ(logLines(w).size(), logSize);
    EXPECT_FALSE(w->picStatus->isVisible());

    // A file the listing hides is asked for as well (the local list hides it, so it is chosen as the program does).
    w->lvwLocale->AddItem(QString(), QStringLiteral("file"), {QStringLiteral(".htaccess"), QString(), QStringLiteral("14")});
    pick(w->lvwLocale, QStringLiteral(".htaccess"));
    seam.answerMessage(Seam::Button::No);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(seam.messages()[1].text, QStringLiteral("Die Datei '.htaccess' existiert bereits auf dem Server. Überschreiben?"));
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral(".htaccess"))), QByteArray("Deny from all"));

    pick(w->lvwLocale, QStringLiteral("seite.html"));
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_EQ(seam.messages().size(), 3);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("seite.html"))), QByteArray("von hier"));
    EXPECT_TRUE(seam.allAnswersUsed());
}

TEST_F(Ftp1Test, AnExistsCheckTheServerCannotAnswerUploadsAndRenamesNothing)
{
    TestEnv::writeBytes(server.localPath(QStringLiteral("eins.txt")), "eins vom Server");
    TestEnv::writeBytes(local + QStringLiteral("/eins.txt"), "von hier");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    // The server goes away: whether a file of the name is there stays open, so nothing may replace it.
    server.stop();

    pick(w->lvwLocale, QStringLiteral("eins.txt"));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages()[0].text.startsWith(
        QStringLiteral("Fehler beim Upload.\r\n0, Ob die Datei 'eins.txt' bereits auf dem Server existiert, ließ sich nicht prüfen (")))
        << text(seam.messages()[0].text);
    EXPECT_EQ(seam.messages()[0].buttons, Seam::Buttons::Ok);

    seam.clear();
    pick(w->lvwRemote, QStringLiteral("eins.txt"));
    seam.answerInput(QStringLiteral("zwei.txt"));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages()[0].text.contains(
        QStringLiteral("0, Ob 'zwei.txt' bereits auf dem Server existiert, ließ sich nicht prüfen (")))
        << text(seam.messages()[0].text);
    EXPECT_TRUE(seam.messages()[0].text.endsWith(QStringLiteral("Es wurde nichts umbenannt.")));
    EXPECT_TRUE(seam.allAnswersUsed());
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("eins.txt"))), QByteArray("eins vom Server"));
    EXPECT_FALSE(QFileInfo::exists(server.localPath(QStringLiteral("zwei.txt"))));
}

TEST_F(Ftp1Test, ARemoteRenameOntoAnExistingNameIsRefusedAsTheLocalOneIs)
{
    TestEnv::writeBytes(local + QStringLiteral("/eins.txt"), "1");
    TestEnv::writeBytes(local + QStringLiteral("/zwei.txt"), "2");
    TestEnv::writeBytes(server.localPath(QStringLiteral("eins.txt")), "eins vom Server");
    TestEnv::writeBytes(server.localPath(QStringLiteral("zwei.txt")), "zwei vom Server");
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("ordner")));
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);

    pick(w->lvwLocale, QStringLiteral("eins.txt"));
    seam.answerInput(QStringLiteral("zwei.txt"));
    seam.answerMessage(Seam::Button::Ok);
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest localRefusal = seam.messages()[0];

    for (const char *taken : {"zwei.txt", "ordner"}) {
        seam.clear();
        pick(w->lvwRemote, QStringLiteral("eins.txt"));
        const int logSize = int(logLines(w).size());
        seam.answerInput(QString::fromLatin1(taken));
        seam.answerMessage(Seam::Button::Ok);
        QTest::mouseClick(w->cmdRename, Qt::LeftButton);
        ASSERT_EQ(seam.messages().size(), 1) << taken;
        EXPECT_EQ(seam.messages()[0].text, localRefusal.text) << taken;
        EXPECT_EQ(seam.messages()[0].icon, Seam::Icon::Critical);
        EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("eins.txt"))), QByteArray("eins vom Server"));
        EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("zwei.txt"))), QByteArray("zwei vom Server"));
        EXPECT_TRUE(QFileInfo(server.localPath(QStringLiteral("ordner"))).isDir());
        EXPECT_NE(w->lvwRemote->FindItem(QStringLiteral("eins.txt")), nullptr);
        EXPECT_EQ(logLines(w).size(), logSize);
    }

    // A new name, and a change of case alone, rename as before.
    seam.clear();
    pick(w->lvwRemote, QStringLiteral("eins.txt"));
    seam.answerInput(QStringLiteral("Eins.txt"));
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("Eins.txt"))), QByteArray("eins vom Server"));
    EXPECT_EQ(w->lvwRemote->SelectedItem()->SubItems(1), QStringLiteral("Eins.txt"));
    seam.answerInput(QStringLiteral("drei.txt"));
    QTest::mouseClick(w->cmdRename, Qt::LeftButton);
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("drei.txt"))), QByteArray("eins vom Server"));
    EXPECT_EQ(seam.messages().size(), 0);
}

TEST_F(Ftp1Test, AConnectionTheServerClosedForIdlenessIsOpenedAgainAndTheLogSaysSo)
{
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("htdocs/sub")));
    TestEnv::writeBytes(local + QStringLiteral("/neu.txt"), "neu");
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral("htdocs")));
    ASSERT_EQ(w->RemoteFolder, QStringLiteral("/htdocs/"));

    ASSERT_EQ(server.closeIdleSessions(), 1);
    const int logSize = int(logLines(w).size());
    w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral("sub")));
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_EQ(w->RemoteFolder, QStringLiteral("/htdocs/sub/"));
    QStringList log = logLines(w).mid(logSize);
    ASSERT_GE(log.size(), 3);
    EXPECT_EQ(log[0], QStringLiteral("ChangeDir sub"));
    EXPECT_TRUE(log[1].startsWith(QStringLiteral("Der Server hatte die Verbindung getrennt ("))) << text(log[1]);
    EXPECT_TRUE(log[2].startsWith(QStringLiteral("250-"))) << text(log[2]);

    ASSERT_EQ(server.closeIdleSessions(), 1);
    pick(w->lvwLocale, QStringLiteral("neu.txt"));
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/sub/neu.txt"))), QByteArray("neu"));
    EXPECT_EQ(logLines(w).filter(QStringLiteral("Der Server hatte die Verbindung getrennt")).size(), 2);
}

TEST_F(Ftp1Test, AConnectThatWaitsForASilentServerIsCancelledFromThePanel)
{
    FtpLib::setTimeouts(30, 30);
    for (const QByteArray &greeting : {QByteArray(), QByteArray("220 Willkommen\r\n")}) {
        SCOPED_TRACE(greeting.isEmpty() ? "never greets" : "never answers USER");
        SilentPeer peer(greeting);
        ASSERT_TRUE(peer.start());
        ftp1 *w = openWindow();
        w->txtHostName->SetText(QStringLiteral("127.0.0.1"));
        w->txtUserName->SetText(QStringLiteral("anna"));
        w->txtPassword->SetText(QStringLiteral("pw"));
        w->txtPort->SetText(QString::number(peer.port()));
        const qsizetype logBefore = logLines(w).size();
        int ticks = 0;
        QString caption;
        bool commandsOff = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (++ticks != 5)
                return;
            caption = w->picStatus->isVisible() && w->cmdCancel->isEnabled() ? w->lblStatus->text() : QString();
            commandsOff = !w->cmdConnect->isEnabled() && !w->cmdUpDownload->isEnabled();
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
        });
        timer.start(5);
        QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
        EXPECT_GE(ticks, 5) << "the window's timer ran during the wait";
        EXPECT_EQ(caption, QStringLiteral("Verbinden mit 127.0.0.1... "));
        EXPECT_TRUE(commandsOff);
        EXPECT_FALSE(w->Connected);
        EXPECT_EQ(w->cmdConnect->text(), QStringLiteral("Verbinden"));
        EXPECT_TRUE(w->cmdConnect->isEnabled());
        EXPECT_FALSE(w->picStatus->isVisible());
        EXPECT_TRUE(seam.messages().isEmpty()) << "a cancel is no error";
        const QStringList log = logLines(w).mid(logBefore);
        ASSERT_EQ(log.size(), 2);
        EXPECT_TRUE(log[0].startsWith(QStringLiteral("Connecting to 127.0.0.1 on Port ")));
        EXPECT_EQ(log[1], QStringLiteral("Verbindung abgebrochen."));
    }
    FtpLib::setTimeouts(5, 5);
}

TEST_F(Ftp1Test, AStalledListingIsCancelledFromThePanel)
{
    server.stallDataAfter(0);
    ftp1 *w = openWindow();
    ASSERT_TRUE(server.start());
    TestEnv::writeBytes(server.localPath(QStringLiteral("a.txt")), "a");
    w->ListLocalFolder(local);
    fillAccount(w, server.password(), QString::number(server.port()));
    int ticks = 0;
    QStringList captions;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++ticks % 5 != 0 || !w->picStatus->isVisible())
            return;
        captions << w->lblStatus->text();
        // Only the listing is cancelled, however long the login takes.
        if (w->lblStatus->text() == QStringLiteral("Verzeichnis wird gelesen... "))
            QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    });
    timer.start(5);
    // The connect goes through; the listing after it stalls and is cancelled.
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    EXPECT_TRUE(w->Connected);
    EXPECT_TRUE(captions.contains(QStringLiteral("Verzeichnis wird gelesen... "))) << text(captions.join(QLatin1Char('|')));
    EXPECT_EQ(logLines(w).last(), QStringLiteral("Auflisten abgebrochen."));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_TRUE(w->cmdConnect->isEnabled());
}

TEST_F(Ftp1Test, AStalledTextDownloadShowsItsBytesAndIsLoggedAsCancelled)
{
    server.stallDataAfter(64 * 1024);
    ASSERT_TRUE(server.start());
    QByteArray lines;
    while (lines.size() < 1024 * 1024)
        lines += QByteArray(98, 't') + "\r\n";
    TestEnv::writeBytes(server.localPath(QStringLiteral("zeilen.txt")), lines);
    TestEnv::writeBytes(local + QStringLiteral("/zeilen.txt"), "alt");
    ftp1 *w = openWindow();
    w->ListLocalFolder(local);
    fillAccount(w, server.password(), QString::number(server.port()));
    // The listing stalls too (after its first bytes, so it is whole here) and is not in the way.
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    ASSERT_TRUE(w->Connected);
    ASSERT_NE(w->lvwRemote->FindItem(QStringLiteral("zeilen.txt")), nullptr);
    QTest::mouseClick(w->optMode[0], Qt::LeftButton);
    ASSERT_EQ(w->TransferMode, FtpModeText);
    pick(w->lvwRemote, QStringLiteral("zeilen.txt"));

    QString shown;
    bool busyBar = false;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (!w->TransferRunning() || !w->lblStatus->text().endsWith(QStringLiteral(" Bytes")) || !shown.isEmpty())
            return;
        shown = w->lblStatus->text();
        busyBar = w->ProgressBar1->maximum() == 0;
        QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
    });
    timer.start(5);
    seam.answerMessage(Seam::Button::Yes);
    QTest::mouseClick(w->cmdUpDownload, Qt::LeftButton);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Download zeilen.txt... "))) << text(shown);
    EXPECT_TRUE(busyBar) << "a bar that cannot know the end only shows that something goes on";
    EXPECT_EQ(logLines(w).last(), QStringLiteral("Download abgebrochen."));
    ASSERT_EQ(seam.messages().size(), 1) << "only the question before replacing the local file";
    EXPECT_EQ(TestEnv::readBytes(local + QStringLiteral("/zeilen.txt")), QByteArray("alt"));
    EXPECT_EQ(QDir(local).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("zeilen.txt")});
    EXPECT_FALSE(w->picStatus->isVisible());
}

TEST_F(Ftp1Test, AShortCommandThatTheServerNeverAnswersEndsQuietlyWhenTheWindowIsClosed)
{
    // The cancelled command returns at the latest at its reply limit; a short one keeps the test short.
    FtpLib::setTimeouts(2, 2);
    server.silentOn(QStringLiteral("DELE,MKD,RNFR,CDUP"));
    ASSERT_TRUE(server.start());
    TestEnv::writeBytes(server.localPath(QStringLiteral("a.txt")), "a");
    ASSERT_TRUE(QDir(server.root()).mkdir(QStringLiteral("sub")));
    struct Case
    {
        const char *name;
        std::function<void(ftp1 *)> command;
        qsizetype messages;
        std::function<void(ftp1 *)> before = {};
    };
    const QList<Case> cases = {
        {"Delete ",
         [this](ftp1 *w) {
             pick(w->lvwRemote, QStringLiteral("a.txt"));
             seam.answerMessage(Seam::Button::Yes);
             QTest::mouseClick(w->cmdDelete, Qt::LeftButton);
         },
         1},
        {"MakeDir ",
         [this](ftp1 *w) {
             pick(w->lvwRemote, QStringLiteral("a.txt"));
             seam.answerInput(QStringLiteral("neu"));
             QTest::mouseClick(w->cmdMakeDir, Qt::LeftButton);
         },
         0},
        {"Rename ",
         [this](ftp1 *w) {
             pick(w->lvwRemote, QStringLiteral("a.txt"));
             seam.answerInput(QStringLiteral("b.txt"));
             QTest::mouseClick(w->cmdRename, Qt::LeftButton);
         },
         0},
        // Up from a subfolder: the way into it is answered, the way back is not.
        {"", [](ftp1 *w) { w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral(".."))); }, 0,
         [](ftp1 *w) {
             w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral("sub")));
             EXPECT_EQ(w->RemoteFolder, QStringLiteral("/sub/"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seam.clear();
        ftp1 *w = openWindow();
        QPointer<ftp1> window(w);
        w->ListLocalFolder(local);
        fillAccount(w, server.password(), QString::number(server.port()));
        QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
        ASSERT_TRUE(w->Connected) << text(w->txtStatus->Text());
        if (c.before)
            c.before(w);
        const QString folder = w->RemoteFolder;
        bool closed = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            // During the command itself, after what the window asks the server before it.
            if (!closed && w->Waiting() && logLines(w).value(logLines(w).size() - 1).startsWith(QLatin1String(c.name))) {
                closed = true;
                w->close();
            }
        });
        timer.start(5);
        c.command(w);
        timer.stop();
        EXPECT_TRUE(closed);
        EXPECT_EQ(seam.messages().size(), c.messages) << text(seam.messageTexts().join(QLatin1Char('|')));
        const QStringList log = logLines(w);
        ASSERT_GE(log.size(), 2);
        EXPECT_TRUE(log[log.size() - 2].startsWith(QLatin1String(c.name))) << text(log[log.size() - 2]);
        EXPECT_EQ(log.last(), QStringLiteral("Abgebrochen."));
        EXPECT_EQ(w->RemoteFolder, folder);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !window;
        }));
    }
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("a.txt"))), QByteArray("a"));
    EXPECT_EQ(QDir(server.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("a.txt"), QStringLiteral("sub")}));
    FtpLib::setTimeouts(5, 5);
}

TEST_F(Ftp1Test, AFolderListedAfreshLeavesNoCommandOnForARowThatIsGone)
{
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("htdocs")));
    ftp1 *w = openConnected();
    ASSERT_NE(w, nullptr);
    pick(w->lvwRemote, QStringLiteral("htdocs"));
    ASSERT_TRUE(w->cmdDelete->isEnabled());
    w->lvwRemote->DoubleClickItem(row(w->lvwRemote, QStringLiteral("htdocs")));
    ASSERT_EQ(w->RemoteFolder, QStringLiteral("/htdocs/"));
    EXPECT_EQ(w->lvwRemote->SelectedItem(), nullptr);
    EXPECT_FALSE(w->cmdDelete->isEnabled());
    EXPECT_FALSE(w->cmdRename->isEnabled());
    EXPECT_TRUE(w->cmdMakeDir->isEnabled());
}
