#include "app/widgets/coolbar.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

Coolbar::Coolbar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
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
