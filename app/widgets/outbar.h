#pragma once

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QAbstractButton;
class QVBoxLayout;

/** Navigation bar with groups and items; one group is open, its items fill the content area. */
class OutBar : public QWidget
{
    Q_OBJECT
public:
    explicit OutBar(QWidget *parent = nullptr);

    /** Adds a group and returns its number, from 1. */
    int AddGroup(const QString &caption, const QString &toolTipTitle = QString(), const QString &toolTip = QString());
    /** Adds an item to a group and returns its number, from 1. */
    int AddItem(int group, const QString &caption);

    /** The open group's number. */
    int Group() const;
    /** Opens a group as a click on its caption does: BeforeGroupChange, then GroupChange. */
    void SetGroup(int group);
    /** The open group's content area: left and top relative to the bar, width, height. */
    QRect GroupArea() const;

    QColor ColorFrom() const { return m_colorFrom; }
    QColor ColorTo() const { return m_colorTo; }
    void Refresh();

    QAbstractButton *GroupButton(int group) const;
    QAbstractButton *ItemButton(int group, int item) const;
    /** Clicks an item as a user would. */
    void ClickItem(int group, int item);

signals:
    void BeforeGroupChange(int group, int unused);
    void GroupChange(int group);
    void ItemClick(int group, int item);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    int headerHeight() const;
    struct GroupData {
        QAbstractButton *header;
        QList<QAbstractButton *> items;
    };
    QList<GroupData> m_groups;
    int m_open = 1;
    QColor m_colorFrom;
    QColor m_colorTo;
};
