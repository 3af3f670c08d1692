#include "app/widgets/listview.h"

#include <QHeaderView>
#include <QKeyEvent>

ListView::ListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setColumnCount(0);
    header()->setSectionsClickable(false);
    header()->setStretchLastSection(false);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item, int) {
        emit ItemClick(static_cast<ListItem *>(item));
    });
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *, int) { emit DblClick(); });
}

void ListView::AddColumn(const QString &key, const QString &caption, int width, Qt::Alignment alignment)
{
    m_keys.append(key);
    const int column = int(m_keys.size()) - 1;
    setColumnCount(int(m_keys.size()));
    QTreeWidgetItem *head = headerItem();
    head->setText(column, caption);
    head->setTextAlignment(column, alignment | Qt::AlignVCenter);
    setColumnWidth(column, width);
    m_alignments.append(alignment | Qt::AlignVCenter);
}

int ListView::ColumnIndex(const QString &key) const
{
    return int(m_keys.indexOf(key));
}

ListItem *ListView::MakeItem(const QString &text, const QString &smallIcon, const QStringList &subItems) const
{
    auto *item = new ListItem(smallIcon);
    item->setText(0, text);
    if (m_images)
        item->setIcon(0, m_images->Picture(smallIcon));
    for (int i = 0; i < subItems.size(); ++i) {
        item->setText(i + 1, subItems[i]);
        if (i + 1 < m_alignments.size() && m_alignments[i + 1] != (Qt::AlignLeft | Qt::AlignVCenter))
            item->setTextAlignment(i + 1, m_alignments[i + 1]);
    }
    return item;
}

ListItem *ListView::AddItem(const QString &text, const QString &smallIcon, const QStringList &subItems)
{
    ListItem *item = MakeItem(text, smallIcon, subItems);
    addTopLevelItem(item);
    return item;
}

void ListView::RemoveItem(ListItem *item)
{
    if (!item)
        return;
    // The row after it does not become selected in its place.
    const bool wasSelected = item->isSelected();
    delete item;
    if (wasSelected)
        clearSelection();
}

ListItem *ListView::SelectedItem() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : static_cast<ListItem *>(selected.first());
}

void ListView::SetSelectedItem(ListItem *item)
{
    clearSelection();
    if (!item)
        return;
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

ListItem *ListView::FindItem(const QString &text) const
{
    const int column = ColumnIndex(QStringLiteral("name")) >= 0 ? ColumnIndex(QStringLiteral("name")) : 1;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->text(column) == text)
            return static_cast<ListItem *>(topLevelItem(i));
    }
    return nullptr;
}

void ListView::ClickItem(ListItem *item)
{
    setFocus(Qt::MouseFocusReason);
    SetSelectedItem(item);
    emit itemClicked(item, 0);
}

void ListView::DoubleClickItem(ListItem *item)
{
    ClickItem(item);
    emit itemDoubleClicked(item, 0);
}

void ListView::keyPressEvent(QKeyEvent *event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SelectedItem()) {
        event->accept();
        emit DblClick();
        return;
    }
    QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() && currentItem() != before && SelectedItem() == currentItem())
        emit ItemClick(static_cast<ListItem *>(currentItem()));
}

void ListView::focusInEvent(QFocusEvent *event)
{
    QTreeWidget::focusInEvent(event);
    emit GotFocus();
}
