#include "app/ui/windowplacement.h"

#include <QApplication>
#include <QHash>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace {
// Where the main windows were when last hidden in this run, by objectName.
QHash<QString, QRect> &lastPlaces()
{
    static QHash<QString, QRect> places;
    return places;
}

bool isPlacedWindow(const QWidget *w)
{
    if (!w->isWindow())
        return false;
    const Qt::WindowType type = w->windowType();
    return type == Qt::Window || type == Qt::Dialog;
}
} // namespace

void WindowPlacement::install()
{
    static WindowPlacement *instance = nullptr;
    if (instance)
        return;
    instance = new WindowPlacement(qApp);
    qApp->installEventFilter(instance);
}

QRect WindowPlacement::place(const QSize &size, const QRect &owner, const QRect &area)
{
    const QRect inner = area.adjusted(kEdgeMargin, kEdgeMargin + kTitleRoom, -kEdgeMargin, -kEdgeMargin);
    QRect r(QPoint(0, 0), size);
    r.moveCenter(owner.isValid() ? owner.center() : inner.center());
    // A window larger than the room starts at the room's top left corner, its title bar reachable.
    r.moveLeft(qMax(inner.left(), qMin(r.left(), inner.right() + 1 - r.width())));
    r.moveTop(qMax(inner.top(), qMin(r.top(), inner.bottom() + 1 - r.height())));
    return r;
}

bool WindowPlacement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto *window = qobject_cast<QWidget *>(watched);
    if (!window || !isPlacedWindow(window))
        return false;
    if (event->type() == QEvent::Hide) {
        if (qobject_cast<QMainWindow *>(window) && !window->objectName().isEmpty())
            lastPlaces().insert(window->objectName(), window->geometry());
        return false;
    }
    placeOnShow(window);
    return false;
}

void WindowPlacement::placeOnShow(QWidget *window)
{
    // Shown again without being closed, a window stays where the user left it.
    if (window->property("kuriandoPlaced").toBool())
        return;
    window->setProperty("kuriandoPlaced", true);

    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const bool mainWindow = qobject_cast<QMainWindow *>(window) != nullptr;
    if (!owner && !mainWindow) {
        const QWidget *active = QApplication::activeWindow();
        if (active && active != window && active->isVisible())
            owner = active;
    }
    QScreen *screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const auto last = lastPlaces().constFind(window->objectName());
    const bool known = mainWindow && last != lastPlaces().constEnd();
    // The size stays: the controls of a window laid out from twips keep the room their texts need.
    const QSize size = known ? last->size() : window->size();
    QRect ownerRect = owner && !mainWindow ? owner->geometry() : QRect();
    if (known)
        ownerRect = QRect(last->topLeft(), size);
    window->setGeometry(place(size, ownerRect, area));
}
