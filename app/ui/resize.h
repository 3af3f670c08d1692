#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

/**
 * Keeps the controls of a window in proportion to the window's inner size. The first call for a
 * window records its inner size and every control's geometry; later calls scale the recorded
 * geometry by the window's current inner size in whole percent. The records are kept for the
 * whole run; a window is known by its objectName alone.
 *
 * Controls are the window's named child widgets, nested ones included, in child order; windows,
 * Qt's own inner widgets ("qt_..." names), unnamed widgets and widgets placed by a layout are not
 * controls. A widget with the dynamic property "isLine" true and properties X1, Y1, X2, Y2 is a
 * line. The dynamic property "Index" is a control's index in its control array; the window's
 * dynamic property "AutoGrow" asks for the window to be grown to fit its controls when recorded.
 */
namespace resize {

struct ResizeEntry {
    QString Name;
    int Index = 0;
    QString Parent;
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;
    int ScaleHeight = 0;
    int ScaleWidth = 0;
};

/** A control moved this far to the left of its real place is hidden. */
inline constexpr int HiddenOffset = 75000;
/** A window at this top or below is parked off the screen and left alone. */
inline constexpr int ParkedTop = 30000;
/** Margins right of and below the controls when a window is grown to fit them (200 and 500 twips). */
inline constexpr int GrowMarginX = 13;
inline constexpr int GrowMarginY = 33;

/** value + 75000 for a hidden (negative) position, else value. */
int TruePosition(int value);

/** current × 100 integer-divided by recorded; 100 when nothing usable was recorded (0). */
int Percent(int current, int recorded);

/** recorded × percent integer-divided by 100, truncated toward zero. */
int ScaleValue(int recorded, int percent);

/** Left, top, width and height of a control entry scaled; a hidden control stays 75000 to the left. */
QRect ScaledGeometry(const ResizeEntry &entry, int widthPercent, int heightPercent, bool hidden);

struct LinePoints {
    int X1 = 0;
    int Y1 = 0;
    int X2 = 0;
    int Y2 = 0;
};

/** The end points of a line entry (Left = X1, Top = Y1, Width = X2, Height = Y2) scaled. */
LinePoints ScaledLine(const ResizeEntry &entry, int widthPercent, int heightPercent, bool x1Hidden,
                      bool x2Hidden);

/** The window's controls in child order, nested ones included. */
QList<QWidget *> Controls(QWidget *window);

/** Records the window on its first call and scales its controls to its current inner size. */
void ResizeForm(QWidget *window);

/** The recorded windows and controls, in recording order. */
const QList<ResizeEntry> &WindowTable();
const QList<ResizeEntry> &ControlTable();

} // namespace resize
