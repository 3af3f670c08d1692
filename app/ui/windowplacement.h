#pragma once

#include <QObject>
#include <QRect>

class QWidget;

/**
 * Where the program's windows open: fully on the screen and clear of its edges, centred on the window
 * they belong to; a main window centred on the screen, or where it was when it was last shown in this run.
 * Installed once on the application, so that every window gets it when it is shown.
 */
class WindowPlacement : public QObject
{
public:
    static void install();

    /** The place for a window of this size that belongs to `owner` (none: the screen) within the screen's area. */
    static QRect place(const QSize &size, const QRect &owner, const QRect &area);

    /** Room kept between a window and the screen's edges (the frame and title bar lie outside the geometry). */
    static constexpr int kEdgeMargin = 12;
    static constexpr int kTitleRoom = 32;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;
    void placeOnShow(QWidget *window);
};
