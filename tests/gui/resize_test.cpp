#include "app/ui/resize.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using resize::ResizeEntry;

namespace {

// The module's records last for the whole run, so every test uses window names of its own.
std::unique_ptr<QWidget> makeWindow(const QString &name, int width, int height)
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(name);
    window->move(20, 20);
    window->resize(width, height);
    return window;
}

QWidget *addControl(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *control = new QPushButton(parent);
    control->setObjectName(name);
    control->setMinimumSize(0, 0);
    control->setGeometry(geometry);
    return control;
}

void resizeTo(QWidget *window, int width, int height)
{
    window->resize(width, height);
    resize::ResizeForm(window);
}

int windowEntries(const QString &name)
{
    int count = 0;
    for (const ResizeEntry &e : resize::WindowTable())
        count += e.Name == name ? 1 : 0;
    return count;
}

} // namespace

TEST(ResizeArithmetic, WholePercentAndTruncatedScaling)
{
    const struct {
        int current, recorded, percent;
    } percents[] = {
        {13500, 9000, 150}, {9089, 9000, 100} /* less than one percent more */, {9090, 9000, 101},
        {4500, 9000, 50},   {500, 0, 100} /* nothing recorded */,
    };
    for (const auto &c : percents)
        EXPECT_EQ(resize::Percent(c.current, c.recorded), c.percent) << c.current << " / " << c.recorded;

    const struct {
        int recorded, percent, value;
    } scaled[] = {
        {600, 150, 900}, {3000, 150, 4500}, {301, 50, 150}, {-301, 50, -150} /* toward zero */, {100000, 300, 300000},
    };
    for (const auto &c : scaled)
        EXPECT_EQ(resize::ScaleValue(c.recorded, c.percent), c.value) << c.recorded << " at " << c.percent << " %";

    const struct {
        int stored, position;
    } positions[] = {{1000 - 75000, 1000}, {0, 0}, {42, 42}};
    for (const auto &c : positions)
        EXPECT_EQ(resize::TruePosition(c.stored), c.position) << c.stored;
}

TEST(ResizeArithmetic, ScaledEntries)
{
    ResizeEntry e;
    e.Left = 600;
    e.Top = 300;
    e.Width = 3000;
    e.Height = 301;
    EXPECT_EQ(resize::ScaledGeometry(e, 150, 50, false), QRect(900, 150, 4500, 150));
    EXPECT_EQ(resize::ScaledGeometry(e, 150, 100, true), QRect(900 - 75000, 300, 4500, 301));

    ResizeEntry line;
    line.Left = 100;
    line.Top = 200;
    line.Width = 5000;
    line.Height = 200;
    const resize::LinePoints p = resize::ScaledLine(line, 200, 100, false, false);
    EXPECT_EQ(p.X1, 200);
    EXPECT_EQ(p.Y1, 200);
    EXPECT_EQ(p.X2, 10000);
    EXPECT_EQ(p.Y2, 200);
    EXPECT_EQ(resize::ScaledLine(line, 100, 100, true, false).X1, 100 - 75000);
}

TEST(ResizeForm, OneAndAHalfTimesAndBack)
{
    auto window = makeWindow(QStringLiteral("Fenster150"), 900, 600);
    QWidget *a = addControl(window.get(), QStringLiteral("Command1"), QRect(60, 40, 300, 45));
    QWidget *b = addControl(window.get(), QStringLiteral("Command2"), QRect(0, 101, 899, 3));
    window->show();

    resize::ResizeForm(window.get()); // records
    EXPECT_EQ(a->geometry(), QRect(60, 40, 300, 45));
    EXPECT_EQ(windowEntries(QStringLiteral("Fenster150")), 1);

    resizeTo(window.get(), 1350, 900);
    EXPECT_EQ(a->geometry(), QRect(90, 60, 450, 67));
    EXPECT_EQ(b->geometry(), QRect(0, 151, 1348, 4));

    resizeTo(window.get(), 900, 600);
    EXPECT_EQ(a->geometry(), QRect(60, 40, 300, 45));
    EXPECT_EQ(b->geometry(), QRect(0, 101, 899, 3));
    EXPECT_EQ(windowEntries(QStringLiteral("Fenster150")), 1);
}

TEST(ResizeForm, ControlsOnTabPagesScaleButNotTheTabWidgetsOwnParts)
{
    auto window = makeWindow(QStringLiteral("FensterReiter"), 900, 600);
    auto *tabs = new QTabWidget(window.get());
    tabs->setObjectName(QStringLiteral("sevTabStrip1"));
    tabs->setGeometry(0, 0, 900, 600);
    auto *page = new QWidget;
    tabs->addTab(page, QStringLiteral("Seite"));
    QWidget *onPage = addControl(page, QStringLiteral("usrTitel"), QRect(60, 40, 300, 45));
    window->show();
    resize::ResizeForm(window.get());
    const QList<QWidget *> controls = resize::Controls(window.get());
    EXPECT_TRUE(controls.contains(onPage));
    EXPECT_FALSE(controls.contains(page));

    resizeTo(window.get(), 1350, 900);
    EXPECT_EQ(onPage->geometry(), QRect(90, 60, 450, 67));
    EXPECT_EQ(tabs->geometry(), QRect(0, 0, 1350, 900));
    // The tab bar's own buttons are placed by the tab bar.
    for (const QWidget *c : resize::Controls(window.get()))
        EXPECT_FALSE(tabs->tabBar()->isAncestorOf(c)) << c->objectName().toStdString();
}

TEST(ResizeForm, AWidgetPlacingItsOwnChildrenIsMovedAsAWhole)
{
    auto window = makeWindow(QStringLiteral("FensterLeiste"), 900, 600);
    QWidget *bar = addControl(window.get(), QStringLiteral("OutBar1"), QRect(0, 0, 300, 600));
    bar->setProperty("placesOwnChildren", true);
    QWidget *inner = addControl(bar, QStringLiteral("group_1"), QRect(0, 0, 300, 24));
    window->show();
    resize::ResizeForm(window.get());
    EXPECT_FALSE(resize::Controls(window.get()).contains(inner));
    resizeTo(window.get(), 1350, 900);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 450, 900));
    EXPECT_EQ(inner->geometry(), QRect(0, 0, 300, 24));
}

TEST(ResizeForm, AControlScalesInWholePercentOfTheWindow)
{
    const struct {
        const char *window;
        QSize recorded;
        QRect control;
        QSize resized;
        QRect expected;
    } cases[] = {
        // Less than one percent moves nothing.
        {"FensterKlein", {900, 600}, {60, 40, 300, 45}, {908, 605}, {60, 40, 300, 45}},
        // Half the size drops the fractions.
        {"FensterHalb", {602, 400}, {33, 21, 301, 101}, {301, 200}, {16, 10, 150, 50}},
        // Only the height changes.
        {"FensterHoch", {400, 400}, {10, 20, 100, 30}, {400, 800}, {10, 40, 100, 60}},
    };
    for (const auto &c : cases) {
        auto window = makeWindow(QString::fromLatin1(c.window), c.recorded.width(), c.recorded.height());
        QWidget *a = addControl(window.get(), QStringLiteral("Text1"), c.control);
        resize::ResizeForm(window.get());
        resizeTo(window.get(), c.resized.width(), c.resized.height());
        EXPECT_EQ(a->geometry(), c.expected) << c.window;
    }
}

TEST(ResizeForm, HiddenControlStaysHidden)
{
    auto window = makeWindow(QStringLiteral("FensterVersteckt"), 900, 600);
    QWidget *hidden = addControl(window.get(), QStringLiteral("Picture1"), QRect(1000 - 75000, 40, 200, 100));
    resize::ResizeForm(window.get());
    EXPECT_EQ(hidden->x(), 1000 - 75000);

    const auto entry = std::find_if(resize::ControlTable().begin(), resize::ControlTable().end(),
                                    [](const ResizeEntry &e) { return e.Parent == QStringLiteral("FensterVersteckt"); });
    ASSERT_NE(entry, resize::ControlTable().end());
    EXPECT_EQ(entry->Left, 1000);

    resizeTo(window.get(), 1350, 900);
    EXPECT_EQ(hidden->geometry(), QRect(1500 - 75000, 60, 300, 150));
    resizeTo(window.get(), 450, 300);
    EXPECT_EQ(hidden->geometry(), QRect(500 - 75000, 20, 100, 50));
}

TEST(ResizeForm, LineIsWidenedByItsEndPoints)
{
    auto window = makeWindow(QStringLiteral("FensterLinie"), 600, 400);
    auto *line = new QFrame(window.get());
    line->setObjectName(QStringLiteral("Line1"));
    line->setGeometry(10, 10, 50, 2);
    line->setProperty("isLine", true);
    line->setProperty("X1", 100);
    line->setProperty("Y1", 200);
    line->setProperty("X2", 5000);
    line->setProperty("Y2", 200);
    resize::ResizeForm(window.get());

    resizeTo(window.get(), 1200, 400);
    EXPECT_EQ(line->property("X1").toInt(), 200);
    EXPECT_EQ(line->property("Y1").toInt(), 200);
    EXPECT_EQ(line->property("X2").toInt(), 10000);
    EXPECT_EQ(line->property("Y2").toInt(), 200);
    EXPECT_EQ(line->geometry(), QRect(10, 10, 50, 2)); // a line is drawn from its end points only
}

TEST(ResizeForm, NestedControlsScaleInTheirContainer)
{
    auto window = makeWindow(QStringLiteral("FensterRahmen"), 800, 600);
    auto *frame = new QFrame(window.get());
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(100, 100, 400, 300);
    auto *text = new QLineEdit(frame);
    text->setObjectName(QStringLiteral("Text1"));
    text->setMinimumSize(0, 0);
    text->setGeometry(10, 10, 200, 20);
    resize::ResizeForm(window.get());

    resizeTo(window.get(), 1600, 1200);
    EXPECT_EQ(frame->geometry(), QRect(200, 200, 800, 600));
    EXPECT_EQ(text->geometry(), QRect(20, 20, 400, 40));
}

TEST(ResizeForm, ControlArrayMembersAreKeptApartByIndex)
{
    auto window = makeWindow(QStringLiteral("FensterFeld"), 400, 400);
    QWidget *first = addControl(window.get(), QStringLiteral("Command8"), QRect(10, 10, 100, 20));
    first->setProperty("Index", 0);
    QWidget *second = addControl(window.get(), QStringLiteral("Command8"), QRect(10, 50, 100, 20));
    second->setProperty("Index", 1);
    QWidget *named = addControl(window.get(), QStringLiteral("Command8_0"), QRect(10, 90, 100, 20));
    named->setProperty("Index", 0);
    resize::ResizeForm(window.get());

    int entries = 0;
    for (const ResizeEntry &e : resize::ControlTable()) {
        if (e.Parent == QStringLiteral("FensterFeld")) {
            ++entries;
            EXPECT_EQ(e.Index, e.Top == 50 ? 1 : 0);
        }
    }
    EXPECT_EQ(entries, 3);

    resizeTo(window.get(), 800, 800);
    EXPECT_EQ(first->geometry(), QRect(20, 20, 200, 40));
    EXPECT_EQ(second->geometry(), QRect(20, 100, 200, 40));
    EXPECT_EQ(named->geometry(), QRect(20, 180, 200, 40));
}

TEST(ResizeForm, SecondInstanceScalesAgainstTheFirstRecord)
{
    {
        auto first = makeWindow(QStringLiteral("editor2"), 800, 600);
        addControl(first.get(), QStringLiteral("HTMLed1"), QRect(0, 0, 800, 600));
        addControl(first.get(), QStringLiteral("Command1"), QRect(80, 60, 160, 30));
        first->show();
        resize::ResizeForm(first.get());
    }

    auto second = makeWindow(QStringLiteral("editor2"), 1600, 1200);
    QWidget *editor = addControl(second.get(), QStringLiteral("HTMLed1"), QRect(0, 0, 1600, 1200));
    QWidget *button = addControl(second.get(), QStringLiteral("Command1"), QRect(5, 5, 10, 10));
    second->show();
    resize::ResizeForm(second.get());
    EXPECT_EQ(button->geometry(), QRect(160, 120, 320, 60));
    EXPECT_EQ(editor->geometry(), QRect(0, 0, 1600, 1200));
    EXPECT_EQ(windowEntries(QStringLiteral("editor2")), 1);

    // One percent short of the window's edges, as whole percent allow.
    resizeTo(second.get(), 1607, 1205);
    EXPECT_EQ(editor->geometry(), QRect(0, 0, 1600, 1200));
}

TEST(ResizeForm, ParkedWindowIsLeftAlone)
{
    auto window = makeWindow(QStringLiteral("FensterGeparkt"), 400, 300);
    window->move(0, 30000);
    QWidget *a = addControl(window.get(), QStringLiteral("Command1"), QRect(10, 10, 100, 20));
    resize::ResizeForm(window.get());
    EXPECT_EQ(windowEntries(QStringLiteral("FensterGeparkt")), 0);

    window->move(0, 29999);
    resize::ResizeForm(window.get());
    resizeTo(window.get(), 800, 600);
    window->move(0, 30000);
    resizeTo(window.get(), 400, 300);
    EXPECT_EQ(a->geometry(), QRect(20, 20, 200, 40));
}

TEST(ResizeForm, ParkedMainWindowLeavesItsCentralWidgetAlone)
{
    QMainWindow window;
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("FensterGeparktMitte"));
    window.setCentralWidget(client);
    window.resize(400, 300);
    window.move(0, 30000);
    addControl(client, QStringLiteral("Command1"), QRect(10, 10, 100, 20));
    resize::ResizeForm(client);
    EXPECT_EQ(windowEntries(QStringLiteral("FensterGeparktMitte")), 0);
}

TEST(ResizeForm, OnlyNamedControlsThatNoLayoutPlaces)
{
    auto window = makeWindow(QStringLiteral("FensterAuswahl"), 400, 300);
    QWidget *named = addControl(window.get(), QStringLiteral("Command1"), QRect(10, 10, 100, 20));
    auto *unnamed = new QPushButton(window.get());
    unnamed->setGeometry(10, 40, 100, 20);
    auto *edit = new QTextEdit(window.get());
    edit->setObjectName(QStringLiteral("Text1"));
    auto *box = new QWidget(window.get());
    box->setObjectName(QStringLiteral("Picture1"));
    auto *layout = new QVBoxLayout(box);
    auto *laidOut = new QPushButton(box);
    laidOut->setObjectName(QStringLiteral("Command2"));
    layout->addWidget(laidOut);
    auto *dialog = new QWidget(window.get(), Qt::Dialog);
    dialog->setObjectName(QStringLiteral("Dialog1"));

    const QList<QWidget *> controls = resize::Controls(window.get());
    EXPECT_EQ(controls, (QList<QWidget *>{named, edit, box}));
}

TEST(ResizeForm, ControlAddedLaterIsLeftAlone)
{
    auto window = makeWindow(QStringLiteral("FensterSpaeter"), 400, 300);
    addControl(window.get(), QStringLiteral("Command1"), QRect(10, 10, 100, 20));
    resize::ResizeForm(window.get());
    QWidget *later = addControl(window.get(), QStringLiteral("Command9"), QRect(30, 30, 50, 50));
    resizeTo(window.get(), 800, 600);
    EXPECT_EQ(later->geometry(), QRect(30, 30, 50, 50));
}

TEST(ResizeForm, WindowRecordedWithZeroSizeIsNotDividedByZero)
{
    auto window = makeWindow(QStringLiteral("FensterNull"), 400, 300);
    QWidget *a = addControl(window.get(), QStringLiteral("Command1"), QRect(10, 10, 100, 20));
    window->setMinimumSize(0, 0);
    window->resize(0, 0);
    ASSERT_EQ(window->size(), QSize(0, 0));
    resize::ResizeForm(window.get());
    resizeTo(window.get(), 400, 300);
    EXPECT_EQ(a->geometry(), QRect(10, 10, 100, 20));
}

TEST(ResizeForm, GrowFlagRecordsTheWindowGrownToFit)
{
    auto window = makeWindow(QStringLiteral("FensterWachsen"), 400, 300);
    window->setProperty("AutoGrow", true);
    QWidget *a = addControl(window.get(), QStringLiteral("Command1"), QRect(500, 400, 100, 50));
    resize::ResizeForm(window.get());

    const auto &table = resize::WindowTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [](const ResizeEntry &e) { return e.Name == QStringLiteral("FensterWachsen"); });
    ASSERT_NE(entry, table.end());
    EXPECT_EQ(entry->ScaleWidth, 500 + 100 + resize::GrowMarginX);
    EXPECT_EQ(entry->ScaleHeight, 400 + 50 + resize::GrowMarginY);
    EXPECT_EQ(window->size(), QSize(400, 300));
    const int wp = 400 * 100 / entry->ScaleWidth;
    const int hp = 300 * 100 / entry->ScaleHeight;
    EXPECT_EQ(a->geometry(), QRect(500 * wp / 100, 400 * hp / 100, 100 * wp / 100, 50 * hp / 100));
}

namespace {

class SelfResizingWindow : public QWidget {
public:
    int calls = 0;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        ++calls;
        QWidget::resizeEvent(event);
        resize::ResizeForm(this);
    }
};

} // namespace

TEST(ResizeForm, ResizeHandlerOfTheWindowScalesOnEveryResize)
{
    SelfResizingWindow window;
    window.setObjectName(QStringLiteral("FensterHandler"));
    window.resize(400, 300);
    window.setProperty("AutoGrow", true); // grows inside its own resize handler
    QWidget *a = addControl(&window, QStringLiteral("Command1"), QRect(40, 30, 100, 20));
    window.show();
    QCoreApplication::processEvents();
    ASSERT_GT(window.calls, 0);

    window.setProperty("AutoGrow", false);
    window.resize(800, 600);
    QCoreApplication::processEvents();
    const auto &table = resize::WindowTable();
    const auto entry = std::find_if(table.begin(), table.end(),
                                    [](const ResizeEntry &e) { return e.Name == QStringLiteral("FensterHandler"); });
    ASSERT_NE(entry, table.end());
    EXPECT_EQ(entry->ScaleWidth, 40 + 100 + resize::GrowMarginX);
    EXPECT_EQ(entry->ScaleHeight, 30 + 20 + resize::GrowMarginY);
    const int wp = 800 * 100 / entry->ScaleWidth;
    const int hp = 600 * 100 / entry->ScaleHeight;
    EXPECT_EQ(a->geometry(), QRect(40 * wp / 100, 30 * hp / 100, 100 * wp / 100, 20 * hp / 100));
}
