#include "modalwindows.h"
#include "windowtest.h"
#include "testenv.h"

#include "app/anzeigen.h"
#include "app/copyright1.h"
#include "app/form1.h"
#include "app/hilfe1.h"
#include "app/widgets/sevtabstrip.h"
#include "app/core/settingsstore.h"
#include "app/feed/addresses.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QTest>

class CommandsTest : public WindowTest
{
protected:
    Form1 *open()
    {
        return openMainWindow();
    }
};

TEST_F(CommandsTest, ExitAsksFirst)
{
    Form1 *f = open();
    seam.answerMessage(Seam::Button::No);
    f->dat[9]->trigger();
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest m = seam.messages().at(0);
    EXPECT_EQ(m.text, QStringLiteral("Wollen Sie das Programm wirklich beenden?"));
    EXPECT_EQ(m.title, QStringLiteral("Programm beenden"));
    EXPECT_EQ(m.icon, Seam::Icon::Question);
    EXPECT_EQ(m.buttons, Seam::Buttons::YesNo);
    EXPECT_TRUE(f->isVisible());

    seam.answerMessage(Seam::Button::Yes);
    f->dat_Click(9);
    EXPECT_FALSE(f->isVisible());
}

TEST_F(CommandsTest, ExitClosesHiddenWindowsToo)
{
    Form1 *f = open();
    anzeigen *hidden = anzeigen::instance();
    ASSERT_FALSE(hidden->isVisible());
    seam.answerMessage(Seam::Button::Yes);
    f->dat_Click(9);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(anzeigen::exists());
}

TEST_F(CommandsTest, MenusAndTheirItemsCarryTheirNames)
{
    Form1 *f = open();
    const std::pair<QMenu *, const char *> menus[] = {
        {f->dateimen, "dateimen"}, {f->filetranfer, "filetranfer"}, {f->einstel, "einstel"}, {f->ext, "ext"},
        {f->infr, "infr"}};
    for (const auto &[menu, name] : menus)
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(name));
    EXPECT_EQ(f->dat[9]->objectName(), QStringLiteral("dat_9"));
    EXPECT_EQ(f->ftpmen[3]->objectName(), QStringLiteral("ftpmen_3"));
    EXPECT_EQ(f->mnu_ein[1]->objectName(), QStringLiteral("mnu_ein_1"));
    EXPECT_EQ(f->extr[5]->objectName(), QStringLiteral("extr_5"));
    EXPECT_EQ(f->info[7]->objectName(), QStringLiteral("info_7"));
}

TEST_F(CommandsTest, OnlineUpdateNoLeavesTheProgramRunning)
{
    Form1 *f = open();
    seam.answerMessage(Seam::Button::No);
    f->dat_Click(7);
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest m = seam.messages().at(0);
    EXPECT_EQ(m.title, QStringLiteral("Online-Update"));
    EXPECT_EQ(m.icon, Seam::Icon::Information);
    EXPECT_EQ(m.buttons, Seam::Buttons::YesNo);
    EXPECT_EQ(m.text, QString::fromUtf8("Um das Update-Modul nun aufzurufen, wird das Programm\r"
                                        "für diesen Vorgang kurz geschlossen.\r\r"
                                        "Wenn ein Update vorhanden ist, wird dieses direkt installiert\r"
                                        "und das Hauptprogramm wird anschließend wieder aufgerufen.\r\r"
                                        "Bitte sichern Sie zurvor Ihre eingegebenen Daten.\r\r"
                                        "Soll das Update-Modul nun aufgerufen werden?"));
    EXPECT_TRUE(seam.startedPrograms().isEmpty());
    EXPECT_TRUE(f->isVisible());
}

TEST_F(CommandsTest, OnlineUpdateYesStartsTheUpdaterAndEndsTheProgram)
{
    Form1 *f = open();
    seam.answerMessage(Seam::Button::Yes);
    // The updater need not exist: the program ends all the same.
    seam.startProgramResult = false;
    bool timedOut = false;
    QTimer::singleShot(0, f, [f] { f->dat_Click(7); });
    QTimer::singleShot(5000, f, [&timedOut] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    const int rc = QCoreApplication::exec();
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(rc, 0);
    const QList<ScriptedSeam::Call> started = seam.startedPrograms();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started.at(0).program, home(QStringLiteral("update")));
    EXPECT_TRUE(started.at(0).arguments.isEmpty());
}

TEST_F(CommandsTest, CleanUpOfAnEmptyPictureFolder)
{
    Form1 *f = open();
    seam.answerMessage(Seam::Button::Yes);
    f->mnu_ein[1]->trigger();
    const QList<Seam::MessageRequest> m = seam.messages();
    ASSERT_EQ(m.size(), 3);
    EXPECT_EQ(m.at(0).text, QStringLiteral("Im lokalen Bildverzeichnis:\r\r") + home(QStringLiteral("images")) +
                                QStringLiteral("/\r\rbefinden sich Bilder. \r\rWollen Sie das Verzeichnis bereinigen?"));
    EXPECT_EQ(m.at(0).title, QStringLiteral("Bereinigung"));
    EXPECT_EQ(m.at(0).icon, Seam::Icon::Question);
    EXPECT_EQ(m.at(0).buttons, Seam::Buttons::YesNo);
    EXPECT_EQ(m.at(1).text, QStringLiteral("Keine Datei vorhanden!"));
    EXPECT_EQ(m.at(1).title, QStringLiteral("Kuriando"));
    EXPECT_EQ(m.at(1).icon, Seam::Icon::None);
    EXPECT_EQ(m.at(2).text, QStringLiteral("Das Verzeichnis wurde bereinigt!"));
    EXPECT_EQ(m.at(2).title, QStringLiteral("Bereinigung"));
    EXPECT_EQ(m.at(2).icon, Seam::Icon::Information);
}

TEST_F(CommandsTest, CleanUpDeletesOnlyTheFilesInsideThePictureFolder)
{
    Form1 *f = open();
    const QString images = home(QStringLiteral("images"));
    TestEnv::writeBytes(images + QStringLiteral("/a.jpg"), "a");
    TestEnv::writeBytes(images + QStringLiteral("/b.png"), "b");
    TestEnv::writeBytes(images + QStringLiteral("/.versteckt"), "c");
    ASSERT_TRUE(QDir().mkpath(images + QStringLiteral("/unter")));
    TestEnv::writeBytes(images + QStringLiteral("/unter/bleibt.gif"), "d");
    const QString outside = TestEnv::makeDir(QStringLiteral("draussen"));
    TestEnv::writeBytes(outside + QStringLiteral("/wichtig.jpg"), "wichtig");
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/wichtig.jpg"), images + QStringLiteral("/verweis.jpg")));
    ASSERT_TRUE(QFile::link(outside, images + QStringLiteral("/ordnerverweis")));

    seam.answerMessage(Seam::Button::No);
    f->mnu_ein_Click(1);
    EXPECT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(QFile::exists(images + QStringLiteral("/a.jpg")));

    seam.clear();
    seam.answerMessage(Seam::Button::Yes);
    f->mnu_ein_Click(1);
    EXPECT_EQ(seam.messageTexts().value(1), QStringLiteral("Das Verzeichnis wurde bereinigt!"));
    EXPECT_EQ(seam.messages().size(), 2);
    const QStringList left =
        QDir(images).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("ordnerverweis"), QStringLiteral("unter")}));
    EXPECT_EQ(TestEnv::readBytes(images + QStringLiteral("/unter/bleibt.gif")), QByteArray("d"));
    EXPECT_EQ(TestEnv::readBytes(outside + QStringLiteral("/wichtig.jpg")), QByteArray("wichtig"));
}

TEST_F(CommandsTest, InfoAndWwwItemsOpenTheirAddresses)
{
    Form1 *f = open();
    f->info[2]->trigger();
    f->wwwItems[0]->trigger();
    f->wwwItems[3]->trigger();
    EXPECT_EQ(seam.openedUrls(),
              (QStringList{Addresses::ProgramNewsFeed, Addresses::ProgramHomePage, Addresses::ProgramForum}));

    // Separators, the submenu's own item and the windows of later work do nothing.
    seam.clear();
    ModalWindows modal;
    for (int i : {2, 6, 8})
        f->dat_Click(i);
    for (int i : {1, 3, 4, 5, 6})
        f->info_Click(i);
    for (int i : {1, 2})
        f->www_Click(i);
    for (int i : {2})
        f->ftpmen_Click(i);
    for (int i : {2, 4})
        f->extr_Click(i);
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_TRUE(modal.seen.isEmpty());
}

TEST_F(CommandsTest, HelpShowsTheInstalledPage)
{
    Form1 *f = open();
    ModalWindows modal;
    modal.then([this](QDialog *d) {
        auto *help = qobject_cast<hilfe1 *>(d);
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->windowTitle(), QStringLiteral("Hilfe zum Programm Kuriando"));
        EXPECT_EQ(help->WebBrowser1->source(), QUrl::fromLocalFile(home(QStringLiteral("hilfe/index.htm"))));
        EXPECT_TRUE(help->WebBrowser1->toPlainText().contains(QString::fromUtf8("Feed-Eigenschaften")));
        EXPECT_TRUE(help->WebBrowser1->toPlainText().contains(QString::fromUtf8("Veröffentlichen")));
        EXPECT_EQ(help->Command1->text(), QStringLiteral("&Okay"));
        EXPECT_EQ(help->Command1->toolTip(), QString::fromUtf8("Hilfe schließen!"));
        // The browser keeps its share of the window when it grows.
        const QRect before = help->WebBrowser1->geometry();
        help->resize(help->width() * 2, help->height());
        EXPECT_GT(help->WebBrowser1->width(), before.width() * 3 / 2);
        help->Command1->click();
    });
    f->info_Click(0);
    EXPECT_EQ(modal.seen, QStringList{QStringLiteral("hilfe1")});
    EXPECT_FALSE(hilfe1::exists());
}

TEST_F(CommandsTest, F1OpensTheHelp)
{
    Form1 *f = open();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ModalWindows modal;
    modal.then([](QDialog *d) { d->close(); });
    QTest::keyClick(f, Qt::Key_F1);
    EXPECT_EQ(modal.seen, QStringList{QStringLiteral("hilfe1")});
}

TEST_F(CommandsTest, AboutWindowShowsVersionAndInstallation)
{
    SettingsStore::set(QStringLiteral("Benutzer"), QStringLiteral("Firma"), QStringLiteral("Beispiel GmbH"));
    SettingsStore::set(QStringLiteral("Benutzer"), QStringLiteral("Name"), QString::fromUtf8("Jürgen"));
    SettingsStore::set(QStringLiteral("Benutzer"), QStringLiteral("Datum"), QStringLiteral("05.11.2012"));
    Form1 *f = open();
    ModalWindows modal;
    modal.then([this](QDialog *d) {
        auto *about = qobject_cast<copyright1 *>(d);
        ASSERT_NE(about, nullptr);
        EXPECT_EQ(about->windowTitle(), QStringLiteral("Copyright"));
        EXPECT_EQ(about->Label2->text(), QStringLiteral("Version 3.1.0"));
        EXPECT_EQ(about->sevTabStrip1->SelectedItem(), 1);
        EXPECT_EQ(about->sevTabStrip1->count(), 3);
        EXPECT_EQ(about->Label_Firma->text(), QStringLiteral("Beispiel GmbH"));
        EXPECT_EQ(about->Label_Benutzer->text(), QString::fromUtf8("Jürgen"));
        EXPECT_EQ(about->Label_Inst->text(), QStringLiteral("05.11.2012"));
        EXPECT_EQ(about->Label_Verzeichnis->text(), home(QString()));
        EXPECT_EQ(about->Label_Verzeichnis->toolTip(), home(QString()));
        EXPECT_EQ(about->Label_Programm->text(), QStringLiteral("commands_test"));
        EXPECT_TRUE(about->Label_Firma->isReadOnly());
        about->Command2->click();
        about->Command1->click();
    });
    f->info[7]->trigger();
    EXPECT_EQ(modal.seen, QStringList{QStringLiteral("copyright1")});
    EXPECT_EQ(seam.openedUrls(), QStringList{Addresses::ProgramHomePage});
}
