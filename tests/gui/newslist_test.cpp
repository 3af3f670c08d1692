#include "windowtest.h"
#include "testenv.h"

#include "app/form1.h"
#include "app/widgets/grid.h"
#include "app/widgets/outbar.h"
#include "app/widgets/sevtext.h"
#include "app/ui/moddraw.h"
#include "app/core/settingsstore.h"

#include <QApplication>
#include <QDialog>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>

namespace {
QByteArray threeItems()
{
    return QByteArray("Eins~http://a/1~<p>eins</p>~A~a@x.de~~Tue, 03 Mar 2026 09:05:03 GMT~{1}~~~~~\r\n"
                      "Zwei~http://a/2~zwei~B~~~~{2}~~http://a/f.zip~12~application/zip~News\r\n"
                      "Drei~~~~~~~~~~~~\r\n");
}

QString cell(Form1 *f, int row, int column)
{
    return f->Grid1->Cell(row, column);
}
} // namespace

class NewsListTest : public WindowTest
{
protected:
    Form1 *open(const QByteArray &newsTxt)
    {
        TestEnv::writeBytes(home(QStringLiteral("news.txt")), newsTxt);
        return openMainWindow();
    }
};

TEST_F(NewsListTest, LoadShowsOnlyTitlesAndSavesByteForByte)
{
    Form1 *f = open(threeItems());
    ASSERT_EQ(f->Grid1->RowCount(), 3);
    EXPECT_EQ(f->Grid1->ColumnCount(), 13);
    EXPECT_EQ(f->Grid1->ColumnKey(1), QStringLiteral("rss_titel"));
    EXPECT_EQ(f->Grid1->ColumnCaption(11), QStringLiteral("Groesse"));
    EXPECT_TRUE(f->Grid1->ColumnVisible(1));
    for (int c = 2; c <= 13; ++c)
        EXPECT_FALSE(f->Grid1->ColumnVisible(c)) << c;
    EXPECT_EQ(f->Grid1->Row(), 1);
    EXPECT_EQ(cell(f, 2, 10), QStringLiteral("http://a/f.zip"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("3"));
    EXPECT_TRUE(QFile::exists(home(QStringLiteral("report"))));

    ASSERT_TRUE(f->SaveNewsList());
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), threeItems());
}

TEST_F(NewsListTest, MissingOrEmptyWorkingListGivesAnEmptyList)
{
    Form1 *f = Form1::instance();
    f->show();
    EXPECT_EQ(f->Grid1->RowCount(), 0);
    ASSERT_TRUE(f->SaveNewsList());
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), QByteArray());
}

TEST_F(NewsListTest, SaveAsWritesACopyAndLeavesTheWorkingListAlone)
{
    Form1 *f = open(threeItems());
    const QString target = TestEnv::makeDir(QStringLiteral("out")) + QStringLiteral("/kopie.kur");
    seam.answerFile(target);
    f->dat_Click(4);
    ASSERT_EQ(seam.calls().size(), 1);
    const Seam::FileRequest &req = seam.calls().at(0).file;
    EXPECT_TRUE(req.save);
    EXPECT_EQ(req.title, QStringLiteral("Kuriando Nachrichten speichern unter..."));
    EXPECT_EQ(req.filter, QStringLiteral("Kuriando Nachrichten (*.kur)|*.kur"));
    EXPECT_EQ(req.defaultExt, QStringLiteral(".kur"));
    EXPECT_EQ(req.initDir, home(QString()));
    const QByteArray copy = TestEnv::readBytes(target);
    EXPECT_EQ(copy, threeItems());
    EXPECT_EQ(copy.count('\n'), 3);
    for (const QByteArray &line : copy.split('\n').mid(0, 3))
        EXPECT_EQ(line.count('~'), 12);

    seam.answerFile(std::nullopt);
    f->SaveNewsFileAs();
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), threeItems());
}

TEST_F(NewsListTest, OpenReplacesTheListAndTheWorkingFile)
{
    Form1 *f = open(threeItems());
    const QString file = TestEnv::makeDir(QStringLiteral("in")) + QStringLiteral("/alt.kur");
    // Windows-1252 bytes as older versions wrote them.
    TestEnv::writeBytes(file, QByteArray("M\xFC" "ller \xE4rgert sich~l~d~~~~~~~~~~\r\nZweite~~~~~~~~~~~~\r\n"));
    f->Grid1->SetRow(3);
    seam.answerFile(file);
    f->dat_Click(3);
    const Seam::FileRequest &req = seam.calls().at(0).file;
    EXPECT_FALSE(req.save);
    EXPECT_EQ(req.title, QStringLiteral("Kuriando Nachrichten öffnen"));
    EXPECT_EQ(req.flags, 0x80200);
    EXPECT_TRUE(req.initDir.isEmpty());
    ASSERT_EQ(f->Grid1->RowCount(), 2);
    EXPECT_EQ(cell(f, 1, 1), QString::fromUtf8("Müller ärgert sich"));
    EXPECT_EQ(f->Grid1->Row(), 1);
    EXPECT_EQ(f->Label5->text(), QStringLiteral("2"));
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))),
              QByteArray("M\xC3\xBCller \xC3\xA4rgert sich~l~d~~~~~~~~~~\r\nZweite~~~~~~~~~~~~\r\n"));
}

TEST_F(NewsListTest, CancelledOrFailedOpenChangesNothing)
{
    Form1 *f = open(threeItems());
    seam.answerFile(std::nullopt);
    f->OpenNewsFile();
    seam.answerFile(TestEnv::root() + QStringLiteral("/gibt-es-nicht.kur"));
    f->OpenNewsFile();
    EXPECT_EQ(f->Grid1->RowCount(), 3);
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), threeItems());
    const QStringList texts = seam.messageTexts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.at(0).startsWith(QStringLiteral("Die Nachrichtendatei konnte nicht geöffnet werden."))) << texts.at(0).toStdString();
}

TEST_F(NewsListTest, AFailedSaveSaysSoAndKeepsTheList)
{
    Form1 *f = open(threeItems());
    // A folder in the working file's place cannot be replaced, not even by root.
    QFile::remove(home(QStringLiteral("news.txt")));
    QDir().mkpath(home(QStringLiteral("news.txt")));
    f->Grid1->AddItem(QStringLiteral("Neu"), 1);
    EXPECT_FALSE(f->SaveNewsList());
    EXPECT_EQ(f->Grid1->RowCount(), 4);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.startsWith(QStringLiteral("Die Nachrichten konnten nicht gespeichert werden.\r")));
    EXPECT_EQ(seam.messages().at(0).title, QStringLiteral("Kuriando"));
    EXPECT_TRUE(QFileInfo(home(QStringLiteral("news.txt"))).isDir());
}

TEST_F(NewsListTest, ActivationRefreshesTheCountLabel)
{
    Form1 *f = open(threeItems());
    f->Grid1->RemoveItem(1);
    f->Grid1->RemoveItem(1);
    EXPECT_EQ(f->Label5->text(), QStringLiteral("3"));
    f->Form_Activate();
    EXPECT_EQ(f->Label5->text(), QStringLiteral("1"));
}

TEST_F(NewsListTest, ActivationReloadsTheBoxesButNotAfterAnotherApplicationOrADialog)
{
    const QString section = QStringLiteral("Feed_Eigenschaft");
    SettingsStore::set(section, QStringLiteral("Titel"), QStringLiteral("Gespeichert"));
    Form1 *f = open(threeItems());
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    ASSERT_EQ(f->usrTitel->Text(), QStringLiteral("Gespeichert"));
    // Typed text stays through every activation; the untouched link box shows when a reload ran.
    f->usrTitel->SetText(QStringLiteral("Getippt"));
    SettingsStore::set(section, QStringLiteral("Link"), QStringLiteral("http://example.org/"));

    // The user works in another program and comes back: no reload.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    QApplication::setActiveWindow(nullptr);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->usrLink->Text(), QString());

    // Closing a message box or file dialog is no return to the window either.
    auto *box = new QDialog;
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setProperty(Seam::kSeamDialogProperty, true);
    box->show();
    QApplication::setActiveWindow(box);
    QCoreApplication::processEvents();
    box->close();
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->usrLink->Text(), QString());

    // Back from another window of the program: the unchanged boxes are reloaded.
    auto *other = new QWidget;
    other->setAttribute(Qt::WA_DeleteOnClose);
    other->show();
    QApplication::setActiveWindow(other);
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(f);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->usrLink->Text(), QStringLiteral("http://example.org/"));
    EXPECT_EQ(f->usrTitel->Text(), QStringLiteral("Getippt"));
}

TEST_F(NewsListTest, NavigationBarShowsOnePanelAtATime)
{
    Form1 *f = open(QByteArray());
    EXPECT_EQ(f->OutBar1->Group(), 1);
    EXPECT_TRUE(f->picObjects->isVisible());
    EXPECT_FALSE(f->picObjects2->isVisible());
    const QRect area = f->OutBar1->GroupArea();
    EXPECT_EQ(f->picObjects->geometry(),
              QRect(f->OutBar1->x() + area.left(), f->OutBar1->y() + area.top(), area.width(), area.height()));

    f->OutBar1->SetGroup(2);
    EXPECT_FALSE(f->picObjects->isVisible());
    EXPECT_TRUE(f->picObjects2->isVisible());
    // A resize with group 2 open hides its panel until a group is opened again.
    f->resize(f->width() + 120, f->height() + 60);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->picObjects2->isVisible());
    f->OutBar1->SetGroup(2);
    EXPECT_TRUE(f->picObjects2->isVisible());

    f->OutBar1->SetGroup(3);
    EXPECT_FALSE(f->picObjects->isVisible());
    EXPECT_FALSE(f->picObjects2->isVisible());
    f->OutBar1->ClickItem(3, 3);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Diese Funktion steht z. Zt. nicht zur Verfügung!"));
    EXPECT_EQ(seam.messages().at(0).title, QStringLiteral("Kuriando"));
    EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::None);

    f->OutBar1->SetGroup(1);
    EXPECT_TRUE(f->picObjects->isVisible());
    EXPECT_TRUE(f->picObjects->HasGradient());
}

TEST_F(NewsListTest, LoadSetsTheInitialStatesAndHelpTexts)
{
    Form1 *f = open(QByteArray());
    EXPECT_FALSE(f->Command8[0]->isEnabled());
    EXPECT_FALSE(f->Command8[1]->isEnabled());
    EXPECT_FALSE(f->rssBeschreibung2->isVisible());
    EXPECT_TRUE(f->Image1[0]->isVisible());
    EXPECT_FALSE(f->Image1[1]->isVisible());
    EXPECT_FALSE(f->Label12->isVisible());
    EXPECT_TRUE(f->Label2->text().startsWith(QStringLiteral("Herzlich willkommen!\r\n\r\nWenn Sie")));
    EXPECT_TRUE(f->Label10[0]->text().startsWith(QStringLiteral("Zu jeder Nachricht")));
    EXPECT_EQ(f->rssISO->ListCount(), 17);
    EXPECT_EQ(f->rssISO->ListItemText(16, 1), QStringLiteral("us-ascii"));
    EXPECT_GT(f->usrSprache->ListCount(), 5);
    EXPECT_EQ(f->usrSprache->ListItemText(0, 0), QStringLiteral("Deutsch"));
    EXPECT_EQ(f->usrSprache->ListItemText(0, 1), QStringLiteral("de"));
    EXPECT_EQ(f->rssAutor->PhraseListName(), QStringLiteral("Autor"));
    EXPECT_EQ(f->rssAutor->PhraseListFile(), home(QStringLiteral("daten/autor.dat")));
    EXPECT_NE(f->findChild<QWidget *>(QStringLiteral("Command8_1")), nullptr);
}

TEST_F(NewsListTest, AMissingLanguageListStillOpensTheWindow)
{
    QFile::remove(home(QStringLiteral("daten/sprache.dat")));
    Form1 *f = open(threeItems());
    EXPECT_EQ(f->usrSprache->ListCount(), 0);
    EXPECT_EQ(f->Label5->text(), QStringLiteral("3"));
    EXPECT_EQ(f->rssISO->Text(), QStringLiteral("ISO-8859-1"));
}
