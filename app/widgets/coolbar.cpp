#include "app/widgets/coolbar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <algorithm>

namespace {

/** What a screen reader reads for a button: its caption, else its tooltip without markup (title: text). */
QString spokenName(const QAction *action)
{
    const QString caption = action->iconText();
    if (caption.size() > 1)
        return caption;
    QString tip = action->toolTip();
    tip.replace(QStringLiteral("<br/>"), QStringLiteral(": "));
    tip.replace(QStringLiteral("<br>"), QStringLiteral(": "));
    const QString plain = QTextDocumentFragment::fromHtml(tip).toPlainText().trimmed();
    return plain.isEmpty() ? caption : plain;
}

bool isTabStop(const QWidget *w)
{
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

} // namespace

Coolbar::Coolbar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // One Tab stop for the whole bar; the buttons themselves take no focus by Tab or click.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(QStringLiteral("Symbolleiste"));
}

QAction *Coolbar::AddButton(const QString &key, const QString &caption, const QString &toolTip, bool toggle,
                            const QIcon &icon, bool showText)
{
    auto *action = new QAction(icon, caption, this);
    action->setObjectName(key);
    action->setData(key);
    action->setCheckable(toggle);
    if (!toolTip.isEmpty())
        action->setToolTip(toolTip);
    addAction(action);
    m_items.append(action);
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action))) {
        if (icon.isNull())
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        else if (!showText)
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->setObjectName(key + QStringLiteral("_button"));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAccessibleName(spokenName(action));
        button->installEventFilter(this);
        // A tooltip set later names the button as well; a bar without a button to reach is no Tab stop.
        connect(action, &QAction::changed, button, [this, button, action] {
            button->setAccessibleName(spokenName(action));
            const bool reachable = std::any_of(m_items.cbegin(), m_items.cend(), [](const QAction *a) {
                return !a->isSeparator() && a->isVisible() && a->isEnabled();
            });
            setFocusPolicy(reachable ? Qt::TabFocus : Qt::NoFocus);
        });
    }
    connect(action, &QAction::triggered, this, [this, action] {
        const QString clickedKey = KeyOf(action);
        emit ButtonClick(PositionOf(clickedKey), clickedKey);
    });
    return action;
}

QAction *Coolbar::AddSeparator()
{
    QAction *separator = addSeparator();
    m_items.append(separator);
    return separator;
}

QAction *Coolbar::AddMenuItem(const QString &buttonKey, const QString &itemKey, const QString &caption)
{
    QAction *button = ButtonByKey(buttonKey);
    if (!button)
        return nullptr;
    auto *toolButton = qobject_cast<QToolButton *>(widgetForAction(button));
    QMenu *menu = toolButton ? toolButton->menu() : nullptr;
    if (!menu) {
        menu = new QMenu(this);
        menu->setObjectName(buttonKey + QStringLiteral("_menu"));
        if (toolButton) {
            toolButton->setMenu(menu);
            toolButton->setPopupMode(QToolButton::MenuButtonPopup);
        }
    }
    QAction *item = menu->addAction(caption);
    item->setObjectName(itemKey);
    item->setData(itemKey);
    connect(item, &QAction::triggered, this, [this, buttonKey, itemKey] {
        emit ButtonMenuClick(PositionOf(buttonKey), buttonKey, itemKey);
    });
    return item;
}

int Coolbar::ButtonCount() const
{
    return int(m_items.size());
}

QAction *Coolbar::Buttons(int position) const
{
    return position >= 1 && position <= m_items.size() ? m_items.at(position - 1) : nullptr;
}

QAction *Coolbar::ButtonByKey(const QString &key) const
{
    for (QAction *action : m_items) {
        if (!action->isSeparator() && action->data().toString() == key)
            return action;
    }
    return nullptr;
}

int Coolbar::PositionOf(const QString &key) const
{
    QAction *action = ButtonByKey(key);
    return action ? int(m_items.indexOf(action)) + 1 : 0;
}

QString Coolbar::KeyOf(const QAction *button) const
{
    return button ? button->data().toString() : QString();
}

QAction *Coolbar::MenuItem(const QString &buttonKey, const QString &itemKey) const
{
    QAction *button = ButtonByKey(buttonKey);
    auto *toolButton = button ? qobject_cast<QToolButton *>(widgetForAction(button)) : nullptr;
    if (!toolButton || !toolButton->menu())
        return nullptr;
    for (QAction *item : toolButton->menu()->actions()) {
        if (item->data().toString() == itemKey)
            return item;
    }
    return nullptr;
}

void Coolbar::Click(const QString &key)
{
    if (QAction *action = ButtonByKey(key); action && action->isEnabled() && action->isVisible())
        action->trigger();
}

void Coolbar::ChooseMenuItem(const QString &buttonKey, const QString &itemKey)
{
    if (QAction *item = MenuItem(buttonKey, itemKey); item && item->isEnabled())
        item->trigger();
}

QToolButton *Coolbar::ButtonWidget(const QString &key) const
{
    QAction *action = ButtonByKey(key);
    return action ? qobject_cast<QToolButton *>(widgetForAction(action)) : nullptr;
}

QToolButton *Coolbar::KeyboardButton() const
{
    const QList<QToolButton *> buttons = keyboardButtons();
    if (buttons.contains(m_keyboardButton))
        return m_keyboardButton;
    return buttons.isEmpty() ? nullptr : buttons.first();
}

void Coolbar::SetShortcut(const QString &key, const QKeySequence &shortcut, const QString &shownAs)
{
    QAction *action = ButtonByKey(key);
    if (!action)
        return;
    action->setShortcut(shortcut);
    // A shortcut of the window, also while the focus is in a box of it (unless the box takes the key itself).
    action->setShortcutContext(Qt::WindowShortcut);
    const QString tip = action->toolTip();
    if (!tip.contains(shownAs))
        action->setToolTip(tip + QStringLiteral(" (") + shownAs + QLatin1Char(')'));
}

QList<QToolButton *> Coolbar::keyboardButtons() const
{
    QList<QToolButton *> buttons;
    for (QAction *action : m_items) {
        if (action->isSeparator() || !action->isVisible() || !action->isEnabled())
            continue;
        if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action)); button && button->isVisibleTo(this))
            buttons.append(button);
    }
    return buttons;
}

void Coolbar::moveKeyboardTo(QToolButton *button)
{
    if (!button)
        return;
    m_keyboardButton = button;
    button->setFocus(Qt::TabFocusReason);
}

void Coolbar::focusInEvent(QFocusEvent *event)
{
    QToolBar::focusInEvent(event);
    // The bar hands its focus to the button the keyboard was last on.
    if (QToolButton *button = KeyboardButton())
        moveKeyboardTo(button);
}

bool Coolbar::focusNextPrevChild(bool next)
{
    QWidget *focused = QApplication::focusWidget();
    if (!focused || !isAncestorOf(focused))
        return QToolBar::focusNextPrevChild(next);
    // Tab leaves the bar for the control after (or before) it, wherever its buttons lie in the focus chain.
    for (QWidget *w = next ? nextInFocusChain() : previousInFocusChain(); w && w != this;
         w = next ? w->nextInFocusChain() : w->previousInFocusChain()) {
        if (w->window() == window() && !isAncestorOf(w) && isTabStop(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

bool Coolbar::eventFilter(QObject *watched, QEvent *event)
{
    auto *button = qobject_cast<QToolButton *>(watched);
    if (!button || event->type() != QEvent::KeyPress)
        return QToolBar::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const QList<QToolButton *> buttons = keyboardButtons();
    const qsizetype at = buttons.indexOf(button);
    if (at < 0)
        return QToolBar::eventFilter(watched, event);
    switch (key->key()) {
    case Qt::Key_Right:
        moveKeyboardTo(buttons.at((at + 1) % buttons.size()));
        return true;
    case Qt::Key_Left:
        moveKeyboardTo(buttons.at((at + buttons.size() - 1) % buttons.size()));
        return true;
    case Qt::Key_Home:
        moveKeyboardTo(buttons.first());
        return true;
    case Qt::Key_End:
        moveKeyboardTo(buttons.last());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button->click();
        return true;
    case Qt::Key_Down:
    case Qt::Key_F4:
        if (button->menu()) {
            button->showMenu();
            return true;
        }
        break;
    default:
        break;
    }
    return QToolBar::eventFilter(watched, event);
}
