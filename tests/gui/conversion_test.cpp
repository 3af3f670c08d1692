#include "windowtest.h"
#include "testenv.h"

#include "app/form1.h"
#include "app/widgets/grid.h"
#include "app/widgets/progressbar.h"
#include "app/widgets/sevtext.h"
#include "tools/neues_format.h"
#include "tools/neues_format2.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest/QTest>

using ConversionTest = WindowTest;


TEST_F(ConversionTest, FirstStartConvertsTheWorkingList)
{
    // 13 fields, five fields, an empty line, and an entity split at its ";".
    TestEnv::writeBytes(home(QStringLiteral("news.txt")),
                        QByteArray("a;b;c;d;e;f;g;h;i;j;k;l;m\r\n1;2;3;4;5\r\n\r\nT;L;Hallo&nbsp;Welt\r\n"));
    neues_format *w = neues_format::instance();
    w->show();
    ASSERT_EQ(w->Grid1->RowCount(), 4);
    EXPECT_FALSE(w->ProgressBar1->isVisible());
    QList<int> values;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [&values](int v) { values.append(v); });

    QTest::mouseClick(w->Command1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(values, (QList<int>{25, 50, 75, 100}));
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))),
              QByteArray("a~b~c~d~e~f~g~h~i~j~k~l~m\r\n"
                         "1~2~3~4~5~~~~~~~~\r\n"
                         "~~~~~~~~~~~~\r\n"
                         "T~L~Hallo&nbsp~Welt~~~~~~~~~\r\n"));
    EXPECT_FALSE(neues_format::exists());
    ASSERT_TRUE(Form1::exists());
    EXPECT_EQ(Form1::instance()->Grid1->RowCount(), 4);
    EXPECT_EQ(Form1::instance()->Grid1->Cell(4, 4), QStringLiteral("Welt"));
}

TEST_F(ConversionTest, ThreeItemsShowThirdsAndCancelKeepsTheFile)
{
    const QByteArray three("x;1\r\ny;2\r\nz;3\r\n");
    TestEnv::writeBytes(home(QStringLiteral("news.txt")), three);
    {
        neues_format *w = neues_format::instance();
        w->show();
        QTest::mouseClick(w->Command2, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(neues_format::exists());
        EXPECT_TRUE(Form1::exists());
        EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), three);
    }
    closeAllWindows();

    neues_format *w = neues_format::instance();
    QList<int> values;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [&values](int v) { values.append(v); });
    w->show();
    w->Command1_Click();
    EXPECT_EQ(values, (QList<int>{33, 67, 100}));
}

TEST_F(ConversionTest, AnEmptyListWritesAnEmptyFileAndOpensTheMainWindow)
{
    TestEnv::writeBytes(home(QStringLiteral("news.txt")), QByteArray());
    neues_format *w = neues_format::instance();
    w->show();
    w->Command1_Click();
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), QByteArray());
    EXPECT_TRUE(Form1::exists());
}

TEST_F(ConversionTest, WhileRunningTheWindowCannotBeCancelledOrClosed)
{
    TestEnv::writeBytes(home(QStringLiteral("news.txt")), QByteArray("a;b\r\nc;d\r\n"));
    neues_format *w = neues_format::instance();
    w->show();
    bool tried = false;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w, [&](int v) {
        if (v != 50 || tried)
            return;
        tried = true;
        EXPECT_FALSE(w->Command2->isEnabled());
        w->Command2_Click();
        EXPECT_FALSE(w->close());
        // Nothing is written until every row is.
        EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), QByteArray("a;b\r\nc;d\r\n"));
    });
    w->Command1_Click();
    EXPECT_TRUE(tried);
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))),
              QByteArray("a~b~~~~~~~~~~~\r\nc~d~~~~~~~~~~~\r\n"));
}

TEST_F(ConversionTest, OnDemandConvertsTheChosenFile)
{
    const QString file = TestEnv::makeDir(QStringLiteral("alt")) + QStringLiteral("/alt.kur");
    TestEnv::writeBytes(file, QByteArray("Titel;Link;Text mit &auml; drin\r\n"));
    TestEnv::writeBytes(home(QStringLiteral("news.txt")), QByteArray("bleibt\r\n"));
    neues_format2 *w = neues_format2::instance();
    w->show();
    EXPECT_EQ(w->Grid1->ColumnCount(), 0);
    EXPECT_FALSE(w->Command3->isVisible());

    seam.answerFile(file);
    w->sevText1->ClickButton();
    const Seam::FileRequest &req = seam.calls().at(0).file;
    EXPECT_EQ(req.title, QStringLiteral("Datenbank öffnen"));
    EXPECT_EQ(req.filter, QStringLiteral("Kuriando Datei (*.kur)|*.kur|Textdatei (*.txt)|*.txt|alle Dateien (*.*)|*.*"));
    EXPECT_EQ(req.defaultExt, QStringLiteral(".kur"));
    EXPECT_EQ(req.initDir, home(QString()));
    ASSERT_EQ(w->Grid1->RowCount(), 1);
    EXPECT_EQ(w->Grid1->ColumnCount(), 13);

    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(TestEnv::readBytes(file), QByteArray("Titel~Link~Text mit &auml~ drin~~~~~~~~~\r\n"));
    EXPECT_FALSE(w->Command1->isVisible());
    EXPECT_TRUE(w->Command3->isVisible());
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), QByteArray("bleibt\r\n"));
    QTest::mouseClick(w->Command3, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(neues_format2::exists());
}

TEST_F(ConversionTest, OnDemandTypedPathsAndBadInputAreHarmless)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("tipp"));
    TestEnv::writeBytes(dir + QStringLiteral("/a.txt"), QByteArray("x;y\r\n"));
    neues_format2 *w = neues_format2::instance();
    w->show();
    w->Command1_Click();
    ASSERT_EQ(seam.messages().size(), 1);
    // Every keystroke tries to load; only a readable file does.
    w->sevText1->SetText(dir);
    w->sevText1->SetText(dir + QStringLiteral("/a"));
    EXPECT_EQ(w->Grid1->RowCount(), 0);
    w->sevText1->SetText(dir + QStringLiteral("/a.txt"));
    EXPECT_EQ(w->Grid1->RowCount(), 1);
    // Typing on: the list follows the box.
    w->sevText1->SetText(dir + QStringLiteral("/a.txt "));
    EXPECT_EQ(w->Grid1->RowCount(), 0);
}

TEST_F(ConversionTest, OnDemandConvertsOnlyTheFileTheBoxNamesWhenItsRowsAreShown)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("daten"));
    const QByteArray prefixFile("Andere;Datei\r\nzwei;Zeilen\r\n");
    TestEnv::writeBytes(dir + QStringLiteral("/alt"), prefixFile);
    TestEnv::writeBytes(dir + QStringLiteral("/alt.kur"), QByteArray("Titel;Link\r\n"));
    neues_format2 *w = neues_format2::instance();
    w->show();
    // Typed key by key: on the way the box names "alt" for a moment.
    const QString typed = dir + QStringLiteral("/alt.kur");
    for (qsizetype n = 1; n <= typed.size(); ++n)
        w->sevText1->SetText(typed.left(n));
    EXPECT_FALSE(w->sevText1->ReadOnly());
    ASSERT_EQ(w->Grid1->RowCount(), 1);
    EXPECT_EQ(w->Grid1->Cell(1, 1), QStringLiteral("Titel"));
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(TestEnv::readBytes(dir + QStringLiteral("/alt.kur")), QByteArray("Titel~Link~~~~~~~~~~~\r\n"));
    EXPECT_EQ(TestEnv::readBytes(dir + QStringLiteral("/alt")), prefixFile);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(ConversionTest, OnDemandNeverWritesAFileWhoseRowsAreNotShown)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("spaeter"));
    neues_format2 *w = neues_format2::instance();
    w->show();
    // The file appears only after its name was typed: nothing of it was loaded.
    const QString later = dir + QStringLiteral("/neu.kur");
    w->sevText1->SetText(later);
    TestEnv::writeBytes(later, QByteArray("wichtig;Inhalt\r\n"));
    w->Command1_Click();
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Bitte wählen Sie zuerst eine Datei aus."));
    EXPECT_EQ(TestEnv::readBytes(later), QByteArray("wichtig;Inhalt\r\n"));
    EXPECT_TRUE(w->Command1->isVisibleTo(w));
}

TEST_F(ConversionTest, AnUnreadableFileIsNotReplacedByAnEmptyOne)
{
    // A folder in the file's place: it exists and cannot be read as a file, not even by root.
    QDir().mkpath(home(QStringLiteral("news.txt")));
    neues_format *w = neues_format::instance();
    w->show();
    EXPECT_EQ(w->Grid1->RowCount(), 0);
    w->Command1_Click();
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.contains(QStringLiteral("wird nicht umgewandelt")));
    EXPECT_TRUE(QFileInfo(home(QStringLiteral("news.txt"))).isDir());
    EXPECT_TRUE(neues_format::exists());
    // The way to the main window stays open.
    w->Command2_Click();
    EXPECT_TRUE(Form1::exists());
}
