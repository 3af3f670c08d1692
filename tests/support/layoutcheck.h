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

/** The visible controls of a container that Tab reaches, in Tab order. */
QList<QWidget *> tabStops(QWidget *container);

/** Tab steps within the container that go back up, or back to the left within a row. */
QStringList tabOrderProblems(QWidget *container);
/** The same for controls that Tab reaches one after the other (placed in one column of a window). */
QStringList tabOrderProblems(const QList<QWidget *> &stops);

/**
 * Multi-line boxes of a shown, active window in which Tab or Shift+Tab types a tab or keeps the focus
 * while there is another control to go to. Each box's text is left as it was.
 */
QStringList tabTrapProblems(QWidget *window);
