#include "app/widgets/tabfocus.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace TabFocus {

namespace {

bool isOtherTabStop(const QWidget *w, const QWidget *box)
{
    return w != box && !box->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
        && !w->focusProxy();
}

/** Swallows Tab where it has nowhere to go; elsewhere Qt moves the focus (the box changes focus by Tab). */
class TabFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        auto *box = static_cast<QWidget *>(watched);
        for (QWidget *w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain()) {
            if (w->window() == box->window() && isOtherTabStop(w, box))
                return false;
        }
        return true;
    }
};

} // namespace

void moveOnByTab(QAbstractScrollArea *box)
{
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setTabChangesFocus(true);
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->setTabChangesFocus(true);
    box->installEventFilter(new TabFilter(box));
}

} // namespace TabFocus
