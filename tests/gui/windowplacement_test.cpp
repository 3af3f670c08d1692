#include "windowtest.h"

#include "app/copyright1.h"
#include "app/form1.h"
#include "app/ui/windowplacement.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

namespace {

constexpr int M = WindowPlacement::kEdgeMargin;
constexpr int T = WindowPlacement::kTitleRoom;

QRect clearArea(const QRect &area)
{
    return area.adjusted(M, M + T, -M, -M);
}

} // namespace

TEST(WindowPlacementRule, CentredOnTheOwnerAndKeptClearOfTheEdges)
{
    const QRect area(0, 0, 1000, 800);
    struct Case {
        const char *what;
        QSize size;
        QRect owner;
        QRect expected;
    };
    const Case cases[] = {
        {"on the screen", {400, 200}, QRect(), QRect(300, 316, 400, 200)},
        {"on its owner", {200, 100}, QRect(100, 100, 400, 300), QRect(200, 200, 200, 100)},
        {"owner at the right edge", {300, 200}, QRect(800, 300, 200, 200), QRect(1000 - M - 300, 300, 300, 200)},
        {"owner at the top left", {300, 200}, QRect(0, 0, 100, 100), QRect(M, M + T, 300, 200)},
        {"owner below the screen", {300, 200}, QRect(400, 900, 200, 200), QRect(350, 800 - M - 200, 300, 200)},
        {"larger than the screen", {1200, 900}, QRect(), QRect(M, M + T, 1200, 900)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowPlacement::place(c.size, c.owner, area), c.expected) << c.what;
}

class WindowPlacementTest : public WindowTest
{
};

TEST_F(WindowPlacementTest, WindowsOpenOnTheScreenCentredOnTheirOwner)
{
    Form1 *f = openMainWindow();
    const QRect area = f->screen()->availableGeometry();
    // Larger than a small screen, it starts at the top left corner of the clear area.
    if (f->width() <= clearArea(area).width() && f->height() <= clearArea(area).height())
        EXPECT_TRUE(clearArea(area).contains(f->geometry()));
    else
        EXPECT_TRUE(clearArea(area).contains(f->geometry().topLeft()));

    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    copyright1 *about = copyright1::instance();
    about->show();
    EXPECT_LE((about->geometry().center() - f->geometry().center()).manhattanLength(), 2);
    about->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With its owner pushed into a corner the window still opens whole and clear of the edges.
    f->move(area.right() - 100, area.bottom() - 80);
    about = copyright1::instance();
    about->show();
    EXPECT_TRUE(clearArea(area).contains(about->geometry()));
    about->close();
}

TEST_F(WindowPlacementTest, TheMainWindowReopensWhereItWasLast)
{
    Form1 *f = openMainWindow();
    const QRect area = clearArea(f->screen()->availableGeometry());
    f->resize(500, 400);
    const QPoint moved = area.topLeft() + QPoint(30, 20);
    f->move(moved);
    const QRect before = f->geometry();
    closeAllWindows();
    f = openMainWindow();
    EXPECT_EQ(f->geometry().topLeft(), before.topLeft());
}
