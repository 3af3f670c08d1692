#pragma once

#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>

class QLabel;
class QToolButton;

/** A panel that a ShortcutBar shows under its caption while its bar is selected. */
class OutlookContainer : public QFrame
{
    Q_OBJECT
public:
    explicit OutlookContainer(const QString &caption = QString(), QWidget *parent = nullptr);
    QString Caption() const { return m_caption; }

private:
    QString m_caption;
};

/**
 * Navigation bar: keyed bars, each showing one container panel. The selected bar's panel fills the top under its
 * caption; below it the first BarsToShow shown bars as large buttons, the rest as small buttons in the bottom
 * strip beside the menu button. Bars count from 1.
 */
class ShortcutBar : public QFrame
{
    Q_OBJECT
public:
    explicit ShortcutBar(QWidget *parent = nullptr);

    /** The bar's own picture store, addressed by the bars' icon keys. */
    void AddPicture(const QString &key, const QIcon &picture) { m_pictures.insert(key, picture); }

    // The Bars collection
    void ClearBars();
    /** Adds a bar at the end and returns its number. */
    int AddBar(const QString &key, const QString &caption, const QString &iconKey);
    int BarCount() const { return int(m_bars.size()); }
    QString BarKey(int bar) const;
    QString BarCaption(int bar) const;
    QWidget *BarContainer(int bar) const;
    void SetBarContainer(int bar, QWidget *container);
    /** Whether the bar is offered at all (the options dialog chooses). */
    bool BarShown(int bar) const;

    int SelectedBar() const { return m_selected; }
    void SetSelectedBar(int bar);
    int BarsToShow() const { return m_barsToShow; }
    /** Clamped to 0 … number of bars. */
    void SetBarsToShow(int count);
    /** While off, changes are kept but not laid out. */
    // The bar's named Redraw property; only the setter is called.
    bool Redraw() const { return m_redraw; }
    void SetRedraw(bool on);

    /** How many bars show as large buttons now. */
    int LargeButtonCount() const;
    QToolButton *LargeButton(int bar) const;
    QToolButton *SmallButton(int bar) const;
    QToolButton *MenuButton() const { return m_menuButton; }

    /** The options dialog: the user picks which bars show. */
    void ShowOptions();

signals:
    void MenuButtonClick();
    void BarClick(int bar);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Bar {
        QString key;
        QString caption;
        QString iconKey;
        QPointer<QWidget> container;
        bool shown = true;
        QToolButton *large = nullptr;
        QToolButton *small = nullptr;
    };
    bool valid(int bar) const { return bar >= 1 && bar <= int(m_bars.size()); }
    void relayout();
    void orderTabStops();

    QList<Bar> m_bars;
    QHash<QString, QIcon> m_pictures;
    QLabel *m_caption = nullptr;
    QFrame *m_strip = nullptr;
    QToolButton *m_menuButton = nullptr;
    int m_selected = 0;
    int m_barsToShow = 0;
    bool m_redraw = true;
};
