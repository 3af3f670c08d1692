#include "layoutcheck.h"

#include "app/ui/resize.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

namespace {

QString nameOf(const QWidget *widget)
{
    QString path = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                   : widget->objectName();
    for (const QWidget *p = widget->parentWidget(); p && !p->isWindow(); p = p->parentWidget()) {
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
            path = p->objectName() + QLatin1Char('/') + path;
    }
    return path;
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void checkLabel(const QLabel *label, QStringList &problems)
{
    if (label->text().isEmpty())
        return;
    const QRect room = label->contentsRect();
    if (label->wordWrap()) {
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height())
            problems.append(QStringLiteral("label %1 needs %2 px height, has %3").arg(nameOf(label)).arg(needed).arg(label->height()));
        return;
    }
    const QSize hint = label->sizeHint();
    QString text = label->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QRect bounds = label->fontMetrics().boundingRect(room, int(label->alignment()), text);
    if (hint.width() > label->width() || hint.height() > label->height() || bounds.width() > room.width()
        || bounds.height() > room.height()) {
        problems.append(QStringLiteral("label %1 \"%2\" needs %3x%4, has %5x%6")
                            .arg(nameOf(label), label->text().left(40))
                            .arg(qMax(hint.width(), bounds.width()))
                            .arg(qMax(hint.height(), bounds.height()))
                            .arg(label->width())
                            .arg(label->height()));
    }
}

bool takesTabFocus(const QWidget *widget)
{
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->focusProxy();
}

} // namespace

QStringList accessibleNameProblems(QWidget *window)
{
    QStringList problems;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->focusProxy() || qobject_cast<QScrollBar *>(w))
            continue;
        const bool button = qobject_cast<QAbstractButton *>(w) != nullptr;
        const bool focusable = w->focusPolicy() != Qt::NoFocus;
        // The parts Qt adds to its own views (the table's corner button, the toolbar's overflow arrow) are no controls.
        const QString className = QString::fromLatin1(w->metaObject()->className());
        if ((!button && !focusable) || className == QLatin1String("QTableCornerButton")
            || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(w);
        QString name = face ? face->text(QAccessible::Name).trimmed() : QString();
        // The inner part a compound control hands its focus to (a browser view's page) is read by the control's name.
        for (QWidget *p = w->parentWidget(); name.isEmpty() && p && p != window; p = p->parentWidget()) {
            if (p->focusProxy() == w)
                name = p->accessibleName().trimmed();
        }
        const bool hasLetter = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); });
        if (!hasLetter)
            problems.append(QStringLiteral("%1 (%2) has no accessible name%3")
                                .arg(nameOf(w), className, name.isEmpty() ? QString() : QStringLiteral(" (only \"%1\")").arg(name)));
    }
    return problems;
}

bool tabTo(QWidget *target, int limit, QStringList *trail)
{
    for (int i = 0; i <= limit; ++i) {
        QWidget *focused = QApplication::focusWidget();
        if (focused && (focused == target || target->isAncestorOf(focused)))
            return true;
        if (trail)
            trail->append(focused ? nameOf(focused) : QStringLiteral("(none)"));
        QTest::keyClick(focused ? focused : target->window(), Qt::Key_Tab);
    }
    return false;
}

QStringList layoutProblems(QWidget *window)
{
    QStringList problems;
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisibleTo(window))
            checkLabel(label, problems);
    }

    QList<QWidget *> controls;
    for (QWidget *c : resize::Controls(window)) {
        if (c->isVisibleTo(window))
            controls.append(c);
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const QWidget *a = controls.at(i);
            const QWidget *b = controls.at(j);
            if (a->parentWidget() != b->parentWidget())
                continue;
            // A panel placed over another control by design says so.
            if (a->property("kuriandoCovers").toString() == b->objectName()
                || b->property("kuriandoCovers").toString() == a->objectName())
                continue;
            const QRect overlap = a->geometry().intersected(b->geometry());
            if (!overlap.isEmpty())
                problems.append(QStringLiteral("%1 (%2) and %3 (%4) overlap")
                                    .arg(nameOf(a), rectText(a->geometry()), nameOf(b), rectText(b->geometry())));
        }
    }

    // A toolbar too narrow for its buttons hides the last ones behind its extension arrow.
    for (const QToolBar *bar : window->findChildren<QToolBar *>()) {
        const auto *more = bar->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
        if (bar->isVisibleTo(window) && more && more->isVisibleTo(window))
            problems.append(QStringLiteral("toolbar %1 is too narrow for its buttons (%2 px, needs %3)")
                                .arg(nameOf(bar)).arg(bar->width()).arg(bar->sizeHint().width()));
    }

    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || !takesTabFocus(w))
            continue;
        const QPoint center = w->mapTo(window, w->rect().center());
        QWidget *seen = window->childAt(center);
        if (!seen || (seen != w && !w->isAncestorOf(seen)))
            problems.append(QStringLiteral("%1 takes the focus but cannot be seen (%2 lies over it)")
                                .arg(nameOf(w), seen ? nameOf(seen) : QStringLiteral("outside")));
    }
    return problems;
}

QList<QWidget *> tabStops(QWidget *container)
{
    QList<QWidget *> stops;
    QWidget *window = container->window();
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain()) {
        if (container->isAncestorOf(w) && w->isVisibleTo(window) && takesTabFocus(w))
            stops.append(w);
    }
    return stops;
}

QStringList tabOrderProblems(QWidget *container)
{
    return tabOrderProblems(tabStops(container));
}

QStringList tabOrderProblems(const QList<QWidget *> &stops)
{
    QStringList problems;
    if (stops.isEmpty())
        return problems;
    QWidget *container = stops.first()->window();
    for (qsizetype i = 0; i + 1 < stops.size(); ++i) {
        const QWidget *a = stops.at(i);
        const QWidget *b = stops.at(i + 1);
        const QRect ra(a->mapTo(container, QPoint(0, 0)), a->size());
        const QRect rb(b->mapTo(container, QPoint(0, 0)), b->size());
        const bool sameRow = rb.top() <= ra.bottom() && ra.top() <= rb.bottom();
        if (rb.bottom() < ra.top() || (sameRow && rb.left() < ra.left()))
            problems.append(QStringLiteral("Tab goes from %1 (%2) back to %3 (%4)")
                                .arg(nameOf(a), rectText(ra), nameOf(b), rectText(rb)));
    }
    return problems;
}

QStringList tabTrapProblems(QWidget *window)
{
    QStringList problems;
    const bool elsewhere = tabStops(window).size() > 1;
    // Lists and grids: Tab goes on to the next control (the arrow keys move inside them).
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>()) {
        if (!elsewhere || !view->isVisibleTo(window) || !takesTabFocus(view) || view->window() != window)
            continue;
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            view->setFocus(Qt::TabFocusReason);
            QTest::keyClick(view, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            if (QApplication::focusWidget() == view)
                problems.append(QStringLiteral("%1 keeps %2").arg(nameOf(view), modifiers ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab")));
        }
    }
    for (QAbstractScrollArea *box : window->findChildren<QAbstractScrollArea *>()) {
        auto *plain = qobject_cast<QPlainTextEdit *>(box);
        auto *rich = qobject_cast<QTextEdit *>(box);
        // A browser steps through its links by Tab, as browsers do.
        if ((!plain && !rich) || qobject_cast<QTextBrowser *>(box) || !box->isVisibleTo(window) || !takesTabFocus(box))
            continue;
        QTextDocument *document = plain ? plain->document() : rich->document();
        for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
            const QString before = document->toPlainText();
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClick(box, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
            const bool typed = document->toPlainText() != before;
            if (typed)
                document->undo();
            if (typed || (elsewhere && QApplication::focusWidget() == box))
                problems.append(QStringLiteral("%1 keeps %2").arg(nameOf(box), modifiers ? QStringLiteral("Shift+Tab") : QStringLiteral("Tab")));
        }
    }
    return problems;
}
