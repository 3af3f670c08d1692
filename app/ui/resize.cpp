/*
 * Scales a window's controls by comparing its present inner size with the size held in a table for
 * the whole run. ResizeForm walks the controls and passes them to ResizeControl; the first
 * percentage asked for makes formEntry record the window together with its controls, so recording
 * is a side effect of scaling. Scaling starts from the recorded numbers rather than the last
 * result, so truncation does not add up over repeated resizes. Both tables and the busy flag are
 * shared by all windows.
 */
#include "app/ui/resize.h"

#include <QLayout>
#include <QStackedWidget>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>

namespace resize {

namespace {

// Function-local static, built on first use. An append may move the entries, so a reference to one
// holds only until the next window is recorded.
QList<ResizeEntry> &windowTable()
{
    static QList<ResizeEntry> table;
    return table;
}

QList<ResizeEntry> &controlTable()
{
    static QList<ResizeEntry> table;
    return table;
}

// One flag for all windows: while one is being scaled, a call for another returns at once too.
bool busy = false;

// Clears the flag on every way out of ResizeForm. Scopes must not nest, since the inner one would
// clear the flag early; ResizeForm therefore tests busy before it creates one.
class BusyScope {
public:
    BusyScope() { busy = true; }
    ~BusyScope() { busy = false; }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;
};

// A whole number from a property, halves to the even neighbour; none when the property is missing.
std::optional<int> wholeProperty(const QWidget *widget, const char *name)
{
    const QVariant value = widget->property(name);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return int(std::nearbyint(number));
}

std::optional<int> indexOf(const QWidget *control)
{
    return wholeProperty(control, "Index");
}

// All four end points must be readable numbers, because callers dereference them without a further
// check once this returns true.
bool isLine(const QWidget *control)
{
    return control->property("isLine").toBool() && wholeProperty(control, "X1") && wholeProperty(control, "Y1")
           && wholeProperty(control, "X2") && wholeProperty(control, "Y2");
}

bool layoutHolds(const QLayout *layout, const QWidget *widget)
{
    if (!layout)
        return false;
    // A menu bar set on a layout is not among its items, so the loop below would miss it.
    if (layout->menuBar() == widget)
        return true;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        // For an item that is not a layout, item->layout() is null and the recursive call ends
        // with false.
        if (item->widget() == widget || layoutHolds(item->layout(), widget))
            return true;
    }
    return false;
}

void collectControls(const QWidget *parent, QList<QWidget *> &out)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget || widget->isWindow())
            continue;
        const QString name = widget->objectName();
        if (name.startsWith(QLatin1String("qt_"))) {
            // Qt's own parts of a composite widget are no controls; only a tab widget's pages hold some.
            if (qobject_cast<QStackedWidget *>(widget))
                collectControls(widget, out);
            continue;
        }
        // Being unnamed or placed by a layout excludes only the widget itself; its children are
        // still visited below.
        if (!name.isEmpty() && !layoutHolds(parent->layout(), widget))
            out.append(widget);
        if (!widget->property("placesOwnChildren").toBool())
            collectControls(widget, out);
    }
}

int FindFormEntry(const QWidget *window)
{
    const QList<ResizeEntry> &table = windowTable();
    for (qsizetype i = 0; i < table.size(); ++i) {
        if (table[i].Name == window->objectName())
            return int(i);
    }
    return -1;
}

// Matches window name, control name and index. A control without an Index takes the first entry of
// its name, whatever index that entry has.
int FindControlEntry(const QWidget *control, const QString &windowName)
{
    const std::optional<int> index = indexOf(control);
    const QList<ResizeEntry> &table = controlTable();
    for (qsizetype i = 0; i < table.size(); ++i) {
        const ResizeEntry &e = table[i];
        if (e.Parent == windowName && e.Name == control->objectName() && (!index || *index == e.Index))
            return int(i);
    }
    return -1;
}

int AddControlEntry(const QWidget *control, const QString &windowName)
{
    ResizeEntry e;
    e.Name = control->objectName();
    e.Index = indexOf(control).value_or(0);
    e.Parent = windowName;
    // A line's end points go into the geometry fields: X1, Y1, X2, Y2 become Left, Top, Width,
    // Height. Horizontal values are stored as if visible, so -74900 is recorded as 100.
    if (isLine(control)) {
        e.Top = *wholeProperty(control, "Y1");
        e.Left = TruePosition(*wholeProperty(control, "X1"));
        e.Height = *wholeProperty(control, "Y2");
        e.Width = TruePosition(*wholeProperty(control, "X2"));
    } else {
        const QRect g = control->geometry();
        e.Top = g.top();
        e.Left = TruePosition(g.left());
        e.Height = g.height();
        e.Width = g.width();
    }
    controlTable().append(e);
    return int(controlTable().size() - 1);
}

int AddFormEntry(QWidget *window)
{
    ResizeEntry e;
    const QRect frame = window->frameGeometry();
    e.Name = window->objectName();
    e.Top = frame.top();
    e.Left = frame.left();
    e.Height = frame.height();
    e.Width = frame.width();
    // The outer frame fills the four position fields, but percentages are taken from this inner
    // size, which is what the controls are laid out in.
    e.ScaleHeight = window->height();
    e.ScaleWidth = window->width();
    windowTable().append(e);
    const int entry = int(windowTable().size() - 1);

    for (QWidget *control : Controls(window)) {
        // Controls that an earlier entry already matches are not recorded twice.
        if (FindControlEntry(control, e.Name) < 0)
            AddControlEntry(control, e.Name);
    }
    return entry;
}

const ResizeEntry &formEntry(QWidget *window)
{
    int entry = FindFormEntry(window);
    if (entry < 0)
        entry = AddFormEntry(window);
    return windowTable()[entry];
}

int WidthPercent(QWidget *window)
{
    return Percent(window->width(), formEntry(window).ScaleWidth);
}

int HeightPercent(QWidget *window)
{
    return Percent(window->height(), formEntry(window).ScaleHeight);
}

// Sets one control to its recorded geometry times the window's current percentages. With a
// recorded inner width of 400 and a current one of 600, the percentage is 150 and a Left of 100
// becomes 150.
void ResizeControl(QWidget *control, QWidget *window)
{
    // The percentages come before the lookup: on a window's first call they record it, and without
    // that the control would have no entry yet.
    const int hp = HeightPercent(window);
    const int wp = WidthPercent(window);
    const int entry = FindControlEntry(control, window->objectName());
    if (entry < 0)
        return; // created after the window was recorded
    const ResizeEntry &e = controlTable()[entry];

    if (isLine(control)) {
        // Whether an end point is hidden is read from its present value, not from the record, so
        // hiding or showing it after recording survives the scaling.
        const LinePoints p = ScaledLine(e, wp, hp, *wholeProperty(control, "X1") < 0,
                                        *wholeProperty(control, "X2") < 0);
        control->setProperty("X1", p.X1);
        control->setProperty("Y1", p.Y1);
        control->setProperty("X2", p.X2);
        control->setProperty("Y2", p.Y2);
        return;
    }

    const QRect g = ScaledGeometry(e, wp, hp, control->x() < 0);
    control->setGeometry(g.left(), g.top(), g.width(), g.height());
    control->setGeometry(g.left(), g.top(), g.width(), control->height());
    control->move(g.left(), g.top());
}

} // namespace

int TruePosition(int value)
{
    return value < 0 ? value + HiddenOffset : value;
}

int Percent(int current, int recorded)
{
    if (recorded == 0)
        return 100;
    // Multiplied in 64 bits, since current * 100 can exceed int. The division truncates: 599
    // against 400 gives 149.
    return int(qint64(current) * 100 / recorded);
}

int ScaleValue(int recorded, int percent)
{
    return int(qint64(recorded) * percent / 100);
}

QRect ScaledGeometry(const ResizeEntry &entry, int widthPercent, int heightPercent, bool hidden)
{
    // The recorded Left is the visible place, so it is scaled first and the offset taken off
    // afterwards. Scaling the hidden position itself would change the offset: 100 at 150 percent
    // must become 150 - 75000 = -74850.
    const int left = ScaleValue(entry.Left, widthPercent) - (hidden ? HiddenOffset : 0);
    return QRect(left, ScaleValue(entry.Top, heightPercent), ScaleValue(entry.Width, widthPercent),
                 ScaleValue(entry.Height, heightPercent));
}

LinePoints ScaledLine(const ResizeEntry &entry, int widthPercent, int heightPercent, bool x1Hidden,
                      bool x2Hidden)
{
    LinePoints p;
    p.X1 = ScaleValue(entry.Left, widthPercent) - (x1Hidden ? HiddenOffset : 0);
    p.Y1 = ScaleValue(entry.Top, heightPercent);
    p.X2 = ScaleValue(entry.Width, widthPercent) - (x2Hidden ? HiddenOffset : 0);
    p.Y2 = ScaleValue(entry.Height, heightPercent);
    return p;
}

QList<QWidget *> Controls(QWidget *window)
{
    QList<QWidget *> controls;
    if (window)
        collectControls(window, controls);
    return controls;
}

void ResizeForm(QWidget *window)
{
    // Resizing the window below can lead back here through its resize handling; the nested call
    // does nothing and the outer one finishes the work.
    if (!window || busy)
        return;
    const BusyScope scope;

    // Must be read before any control is scaled, because that records the window. A parked window
    // returns below without being recorded, so it still counts as new later.
    const bool isNew = FindFormEntry(window) < 0;
    // The parked position is the window's, also when the controls sit on its central widget.
    if (window->window()->y() >= ParkedTop)
        return;

    const Qt::WindowStates restore = window->windowState();
    QSize remembered;
    // Growing happens before recording, so that the recorded inner size is one in which the
    // controls fit. Hidden controls lie far to the left and do not widen it.
    if (window->property("AutoGrow").toBool() && isNew) {
        remembered = window->size();
        int maxX = 0;
        int maxY = 0;
        for (const QWidget *control : Controls(window)) {
            const QRect g = control->geometry();
            maxX = std::max(maxX, g.left() + g.width() + GrowMarginX);
            maxY = std::max(maxY, g.top() + g.height() + GrowMarginY);
            if (isLine(control)) {
                maxX = std::max({maxX, *wholeProperty(control, "X1") + GrowMarginX,
                                 *wholeProperty(control, "X2") + GrowMarginX});
                maxY = std::max({maxY, *wholeProperty(control, "Y1") + GrowMarginY,
                                 *wholeProperty(control, "Y2") + GrowMarginY});
            }
        }
        // With the rightmost control edge at 587 the width becomes 587 + 13 = 600, and the first
        // pass records 600 as 100 percent.
        window->resize(maxX, maxY);
    }

    const QList<QWidget *> controls = Controls(window);
    for (QWidget *control : controls)
        ResizeControl(control, window);

    if (!window->property("AutoGrow").toBool()) {
        window->setWindowState(restore);
    } else if (isNew && remembered.isValid()) {
        // Back to the size the window had, then a second pass against the grown record: 300 of 600
        // is 50 percent, so a control at 100 moves to 50.
        window->resize(remembered);
        for (QWidget *control : controls)
            ResizeControl(control, window);
    }
}

const QList<ResizeEntry> &WindowTable()
{
    return windowTable();
}

const QList<ResizeEntry> &ControlTable()
{
    return controlTable();
}

} // namespace resize
