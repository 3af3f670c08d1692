#include "windowtest.h"
#include "testenv.h"

#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/widgets/grid.h"
#include "tools/neues_format.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>

using StartupTest = WindowTest;

TEST_F(StartupTest, FirstStartWritesTheMarkerAndOpensTheConversion)
{
    ASSERT_FALSE(QFile::exists(home(QStringLiteral("umwandlung.dat"))));
    frmSplash *splash = frmSplash::instance();
    splash->show();
    EXPECT_EQ(splash->Label1->text(), QStringLiteral("Version 3.1.0"));
    EXPECT_EQ(splash->Label2->text(), QStringLiteral("Programm wird gestartet..."));
    EXPECT_TRUE(splash->Timer1->isActive());
    EXPECT_EQ(splash->Timer1->interval(), 2000);
    EXPECT_EQ(splash->Timer2->interval(), 1000);
    splash->Timer2_Timer();
    EXPECT_EQ(splash->Label2->text(), QStringLiteral("Nachrichten werden eingelesen und verarbeitet..."));

    splash->Timer1_Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmSplash::exists());
    EXPECT_TRUE(neues_format::exists());
    EXPECT_FALSE(Form1::exists());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const QByteArray marker = TestEnv::readBytes(home(QStringLiteral("umwandlung.dat")));
    EXPECT_TRUE(marker.startsWith("Umwandlung gestartet am: ")) << marker.constData();
    EXPECT_TRUE(marker.endsWith("\r\n"));
    EXPECT_EQ(marker.count("\r\n"), 1);
}

TEST_F(StartupTest, AnExistingMarkerOfAnyContentGoesStraightToTheMainWindow)
{
    TestEnv::writeBytes(home(QStringLiteral("umwandlung.dat")), QByteArray());
    frmSplash *splash = frmSplash::instance();
    splash->show();
    splash->Timer1_Timer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmSplash::exists());
    EXPECT_FALSE(neues_format::exists());
    ASSERT_TRUE(Form1::exists());
    Form1 *f = Form1::instance();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Kuriando V3.1.0"));
    EXPECT_EQ(f->Grid1->RowCount(), 0);
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("umwandlung.dat"))), QByteArray());
}

TEST_F(StartupTest, TheSplashTimerStartsTheProgramByItself)
{
    TestEnv::writeBytes(home(QStringLiteral("umwandlung.dat")), QByteArray("x"));
    frmSplash *splash = frmSplash::instance();
    splash->Timer1->setInterval(1);
    splash->show();
    ASSERT_TRUE(QTest::qWaitFor([] { return Form1::exists(); }, 5000));
}
