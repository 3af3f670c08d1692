#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QToolBar>

class QAction;

/**
 * Toolbar with keyed buttons, toggles, separators and drop-down items. Positions count
 * from 1 and include separators. A button is its QAction: enabled, visible, checked = pressed.
 */
class Coolbar : public QToolBar
{
    Q_OBJECT
public:
    explicit Coolbar(QWidget *parent = nullptr);

    QAction *AddButton(const QString &key, const QString &caption, const QString &toolTip = QString(),
                       bool toggle = false, const QIcon &icon = QIcon(), bool showText = true);
    QAction *AddSeparator();
    /** Adds a drop-down item to a button; the button then shows a menu arrow. */
    QAction *AddMenuItem(const QString &buttonKey, const QString &itemKey, const QString &caption);

    int ButtonCount() const;
    QAction *Buttons(int position) const;
    QAction *ButtonByKey(const QString &key) const;
    int PositionOf(const QString &key) const;
    QString KeyOf(const QAction *button) const;
    QAction *MenuItem(const QString &buttonKey, const QString &itemKey) const;

    /** Clicks a button as a user would (a toggle changes its pressed state first). */
    void Click(const QString &key);
    /** Chooses a drop-down item as a user would. */
    void ChooseMenuItem(const QString &buttonKey, const QString &itemKey);

signals:
    void ButtonClick(int position, const QString &key);
    void ButtonMenuClick(int position, const QString &buttonKey, const QString &itemKey);

private:
    QList<QAction *> m_items;
};
