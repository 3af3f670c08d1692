#pragma once

#include <QStringList>

class QWidget;

/**
 * What a user would see as a fault in a shown window: a label whose text does not fit it, two visible
 * controls of the same container lying over each other, a toolbar too narrow for its buttons, a control
 * that takes the focus by Tab where it cannot be seen (covered, or moved out of its container).
 * Empty when the window is sound.
 */
QStringList layoutProblems(QWidget *window);

/**
 * Visible controls of a shown window that a screen reader would read without a name: every control that takes
 * the focus and every button needs an accessible name with a letter in it ("..." or an arrow is no name).
 */
QStringList accessibleNameProblems(QWidget *window);

/**
 * Presses Tab (at most limit times) from the window's current focus until target (or a control inside it) has the focus.
 * True when it got there; trail (when given) receives the names of the controls passed.
 */
bool tabTo(QWidget *target, int limit = 80, QStringList *trail = nullptr);

/** The visible controls of a container that Tab reaches, in Tab order. */
QList<QWidget *> tabStops(QWidget *container);

/** Tab steps within the container that go back up, or back to the left within a row. */
QStringList tabOrderProblems(QWidget *container);
/** The same for controls that Tab reaches one after the other (placed in one column of a window). */
QStringList tabOrderProblems(const QList<QWidget *> &stops);

/**
 * Multi-line boxes, lists and grids of a shown, active window in which Tab or Shift+Tab types a tab or keeps the
 * focus while there is another control to go to. Each box's text is left as it was.
 */
QStringList tabTrapProblems(QWidget *window);
