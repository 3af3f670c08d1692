#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QTreeWidget>

/** Pictures by key, for the small icons of a ListView. */
class ImageList
{
public:
    void Add(const QString &key, const QIcon &picture) { m_pictures.insert(key, picture); }
    QIcon Picture(const QString &key) const { return m_pictures.value(key); }

private:
    QHash<QString, QIcon> m_pictures;
};

/** One row: the item text in the first column, sub-items from 1 in the columns after it. */
class ListItem : public QTreeWidgetItem
{
public:
    QString Text() const { return text(0); }
    QString SubItems(int index) const { return text(index); }
    void SetSubItem(int index, const QString &text) { setText(index, text); }
    /** The key of the row's small icon. */
    QString SmallIcon() const { return m_smallIcon; }

private:
    friend class ListView;
    explicit ListItem(const QString &smallIcon) : m_smallIcon(smallIcon) {}
    QString m_smallIcon;
};

/**
 * Report view with keyed columns and small icons; rows stay in the order they were added.
 * By keyboard as by mouse: the arrow keys choose a row (ItemClick), Enter opens it (DblClick).
 */
class ListView : public QTreeWidget
{
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    void AddColumn(const QString &key, const QString &caption, int width, Qt::Alignment alignment = Qt::AlignLeft);
    int ColumnIndex(const QString &key) const;
    void SetSmallIcons(const ImageList *images) { m_images = images; }

    /** Adds a row at the end: the item text, its small icon and its sub-items from 1 on. */
    ListItem *AddItem(const QString &text, const QString &smallIcon, const QStringList &subItems = {});
    /** Adds many rows at once (one layout pass). */
    void AddItems(const QList<ListItem *> &items) { addTopLevelItems({items.cbegin(), items.cend()}); }
    ListItem *MakeItem(const QString &text, const QString &smallIcon, const QStringList &subItems = {}) const;
    void ClearItems() { clear(); }
    int Count() const { return topLevelItemCount(); }
    /** The row at index, from 0. */
    ListItem *Item(int index) const { return static_cast<ListItem *>(topLevelItem(index)); }
    void RemoveItem(ListItem *item);

    ListItem *SelectedItem() const;
    /** Selects the row (nullptr: none) and makes it the current one. */
    void SetSelectedItem(ListItem *item);
    /** The first row whose name column (sub-item 1) equals the text exactly; nullptr when none. */
    ListItem *FindItem(const QString &text) const;

    /** Double-clicks a row as a user would: selects it, then DblClick. */
    void DoubleClickItem(ListItem *item);
    /** Clicks a row as a user would: focus, selection, ItemClick. */
    void ClickItem(ListItem *item);

signals:
    void GotFocus();
    void ItemClick(ListItem *item);
    void DblClick();

protected:
    void focusInEvent(QFocusEvent *event) override;
    /** Enter on the selected row is a double click; a row chosen by the arrow keys is an ItemClick. */
    void keyPressEvent(QKeyEvent *event) override;

private:
    QStringList m_keys;
    QList<Qt::Alignment> m_alignments;
    const ImageList *m_images = nullptr;
};
