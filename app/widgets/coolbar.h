#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QToolBar>

class QAction;
class QKeySequence;
class QToolButton;

/**
 * Toolbar with keyed buttons, toggles, separators and drop-down items. Positions count
 * from 1 and include separators. A button is its QAction: enabled, visible, checked = pressed.
 * By keyboard the bar is one Tab stop: the arrow keys (Home, End) move between its buttons, Space or Enter
 * clicks one, Down, Alt+Down or F4 opens a button's drop-down items; Tab goes on to the next control.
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
    /** The button of that key as a widget (for its focus and accessible name); nullptr when none. */
    QToolButton *ButtonWidget(const QString &key) const;
    /** The button that the keyboard is on (the one Tab enters the bar at). */
    QToolButton *KeyboardButton() const;

    /** Gives a button a shortcut of its window and shows it in the tooltip ("Fett (Strg+B)"). */
    void SetShortcut(const QString &key, const QKeySequence &shortcut, const QString &shownAs);

    /** Clicks a button as a user would (a toggle changes its pressed state first). */
    void Click(const QString &key);
    /** Chooses a drop-down item as a user would. */
    void ChooseMenuItem(const QString &buttonKey, const QString &itemKey);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;

signals:
    void ButtonClick(int position, const QString &key);
    void ButtonMenuClick(int position, const QString &buttonKey, const QString &itemKey);

private:
    /** The buttons the keyboard can reach, left to right: visible and enabled. */
    QList<QToolButton *> keyboardButtons() const;
    void moveKeyboardTo(QToolButton *button);

    QList<QAction *> m_items;
    QToolButton *m_keyboardButton = nullptr;
};
