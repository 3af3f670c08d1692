#include "app/widgets/grid.h"

#include "app/widgets/widgetutil.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cstring>

namespace {

constexpr int MaskedStyle = 128;

// A row is held once, as its UTF-8 cells joined by TAB, with at most one cell a column: 100,000 rows take
// about the size of their file instead of 13 strings each. Missing cells at the end read as empty.

/** Where the cell (from 0) lies in the row; empty past the row's last cell. */
QByteArrayView cellBytes(const QByteArray &row, qsizetype column)
{
    const char *p = row.constData();
    const char *end = p + row.size();
    for (qsizetype c = 0; c < column; ++c) {
        p = static_cast<const char *>(std::memchr(p, '\t', size_t(end - p)));
        if (!p)
            return {};
        ++p;
    }
    const char *tab = static_cast<const char *>(std::memchr(p, '\t', size_t(end - p)));
    return QByteArrayView(p, (tab ? tab : end) - p);
}

/** Drops whatever lies past the last column's cell. */
void keepCells(QByteArray &row, qsizetype columns)
{
    if (columns <= 0) {
        row.clear();
        return;
    }
    const char *data = row.constData();
    const char *p = data;
    const char *end = data + row.size();
    for (qsizetype c = 0; c < columns; ++c) {
        p = static_cast<const char *>(std::memchr(p, '\t', size_t(end - p)));
        if (!p)
            return;
        if (c + 1 == columns) {
            row.truncate(p - data);
            return;
        }
        ++p;
    }
}

QByteArray packRow(const QString &text, qsizetype columns)
{
    QByteArray row = text.toUtf8();
    keepCells(row, columns);
    return row;
}

/** The row with every column's cell, empty ones added at the end. */
QByteArray fullRow(const QByteArray &row, qsizetype columns)
{
    const qsizetype tabs = row.count('\t');
    if (columns <= 1 || tabs >= columns - 1)
        return row;
    QByteArray out = row;
    out.append(columns - 1 - tabs, '\t');
    return out;
}

void setCellBytes(QByteArray &row, qsizetype column, const QString &text, qsizetype columns)
{
    QByteArray cell = text.toUtf8();
    // A TAB would split the cell in two.
    cell.replace('\t', ' ');
    row = fullRow(row, std::max(columns, column + 1));
    const QByteArrayView old = cellBytes(row, column);
    row.replace(old.data() - row.constData(), old.size(), cell);
}

} // namespace

/**
 * Rows of the grid. Rows appended while the grid is locked are held back from the view
 * (viewRows) and announced in one insertion when it unlocks.
 */
class GridModel : public QAbstractTableModel
{
public:
    struct Column {
        QString key;
        QString caption;
        int widthTwips = 0;
        int alignment = 0;
        bool flag = true;
        int style = 1;
        int linkFlags = 0;
    };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_viewRows) + (m_hasNew ? 1 : 0);
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int c = index.column();
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            const QString text = viewCell(index.row(), c);
            if (role == Qt::DisplayRole && (columns.at(c).style & MaskedStyle))
                return QString(text.size(), QChar(0x25CF));
            return text;
        }
        if (role == Qt::TextAlignmentRole) {
            switch (columns.at(c).alignment) {
            case 1:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            case 2:
                return int(Qt::AlignHCenter | Qt::AlignVCenter);
            default:
                return int(Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
        return {};
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columns.size())
            return columns.at(section).caption;
        if (orientation == Qt::Vertical && role == Qt::DisplayRole)
            return section == m_viewRows ? QStringLiteral("*") : QString::number(section + 1);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (index.isValid() && (allowEdit || isNewRow(index.row())))
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (!index.isValid() || role != Qt::EditRole)
            return false;
        const int r = index.row();
        const int c = index.column();
        if (isNewRow(r)) {
            // A TAB would split the cell in two once the row is joined, as in setCellBytes.
            QString text = value.toString();
            text.replace(QLatin1Char('\t'), QLatin1Char(' '));
            // An editor closed without a change leaves the offer untouched.
            if (m_newRow[c] != text)
                newRowEdited = true;
            m_newRow[c] = text;
        } else {
            setCellBytes(m_rows[r], c, value.toString(), columns.size());
            edited = {r + 1, c + 1};
        }
        emit dataChanged(index, index);
        return true;
    }

    bool isNewRow(int viewRow) const { return m_hasNew && viewRow == m_viewRows; }
    int realRowCount() const { return int(m_rows.size()); }
    int newRowViewIndex() const { return m_hasNew ? int(m_viewRows) : -1; }

    QString cell(int row, int column) const
    {
        if (row < 1 || row > m_rows.size() || column < 1 || column > columns.size())
            return {};
        return QString::fromUtf8(cellBytes(m_rows.at(row - 1), column - 1));
    }

    void setCell(int row, int column, const QString &text)
    {
        if (row < 1 || row > m_rows.size() || column < 1 || column > columns.size())
            return;
        setCellBytes(m_rows[row - 1], column - 1, text, columns.size());
        if (row - 1 < m_viewRows)
            emit dataChanged(index(row - 1, column - 1), index(row - 1, column - 1));
    }

    QString rowText(int row) const
    {
        if (row < 1 || row > m_rows.size())
            return {};
        return QString::fromUtf8(fullRow(m_rows.at(row - 1), columns.size()));
    }

    /** The row text as UTF-8, every column's cell there. */
    QByteArray rowUtf8(int row) const
    {
        if (row < 1 || row > m_rows.size())
            return {};
        return fullRow(m_rows.at(row - 1), columns.size());
    }

    void addColumn(const Column &column)
    {
        const int at = int(columns.size());
        beginInsertColumns(QModelIndex(), at, at);
        columns.append(column);
        endInsertColumns();
        m_newRow.resize(columns.size());
    }

    /** Appends a row; it reaches the view at the next flush. */
    void append(const QString &text) { m_rows.append(packRow(text, columns.size())); }

    /** Takes rows already in UTF-8 over as they are. */
    void appendUtf8(QList<QByteArray> &&rows)
    {
        for (QByteArray &row : rows)
            keepCells(row, columns.size());
        if (m_rows.isEmpty())
            m_rows = std::move(rows);
        else
            m_rows.append(std::move(rows));
    }

    void flush()
    {
        if (m_rows.size() <= m_viewRows)
            return;
        // An offered new row stays last: the rows go in front of it.
        beginInsertRows(QModelIndex(), int(m_viewRows), int(m_rows.size()) - 1);
        m_viewRows = m_rows.size();
        endInsertRows();
    }

    void insertAt(int row, const QString &text)
    {
        flush();
        beginInsertRows(QModelIndex(), row - 1, row - 1);
        m_rows.insert(row - 1, packRow(text, columns.size()));
        m_viewRows = m_rows.size();
        endInsertRows();
    }

    void remove(int row)
    {
        flush();
        beginRemoveRows(QModelIndex(), row - 1, row - 1);
        m_rows.removeAt(row - 1);
        m_viewRows = m_rows.size();
        endRemoveRows();
    }

    void clear()
    {
        beginResetModel();
        m_rows.clear();
        m_viewRows = 0;
        m_hasNew = false;
        endResetModel();
    }

    void offerNewRow()
    {
        flush();
        QList<QString> empty(columns.size());
        if (m_hasNew) {
            m_newRow = empty;
            emit dataChanged(index(int(m_viewRows), 0), index(int(m_viewRows), int(columns.size()) - 1));
            return;
        }
        beginInsertRows(QModelIndex(), int(m_viewRows), int(m_viewRows));
        m_newRow = empty;
        m_hasNew = true;
        endInsertRows();
    }

    QString newRowCell(int column) const
    {
        return m_hasNew && column >= 1 && column <= m_newRow.size() ? m_newRow.at(column - 1) : QString();
    }

    void setNewRowCell(int column, const QString &text)
    {
        if (!m_hasNew || column < 1 || column > columns.size())
            return;
        m_newRow[column - 1] = text;
        const QModelIndex i = index(int(m_viewRows), column - 1);
        emit dataChanged(i, i);
    }

    void dropNewRow()
    {
        if (!m_hasNew)
            return;
        beginRemoveRows(QModelIndex(), int(m_viewRows), int(m_viewRows));
        m_hasNew = false;
        endRemoveRows();
    }

    /** Turns the offered row into the last real row, in place; returns its number. */
    int commitNewRow()
    {
        flush();
        m_rows.append(packRow(QStringList(m_newRow).join(QLatin1Char('\t')), columns.size()));
        m_hasNew = false;
        m_viewRows = m_rows.size();
        const int r = int(m_viewRows) - 1;
        emit dataChanged(index(r, 0), index(r, int(columns.size()) - 1));
        emit headerDataChanged(Qt::Vertical, r, r);
        return r + 1;
    }

    QList<Column> columns;
    bool allowEdit = false;
    /** Set by the user's edits of the offered new row; cleared when a row is offered. */
    bool newRowEdited = false;
    bool hasNew() const { return m_hasNew; }
    /** The cell the user edited last (row, column from 1); reset by the grid after reporting it. */
    std::pair<int, int> edited{0, 0};

private:
    QString viewCell(int viewRow, int column) const
    {
        if (isNewRow(viewRow))
            return column < m_newRow.size() ? m_newRow.at(column) : QString();
        return cell(viewRow + 1, column + 1);
    }

    QList<QByteArray> m_rows;
    qsizetype m_viewRows = 0;
    bool m_hasNew = false;
    QList<QString> m_newRow;
};

/** Masks the editor of masked columns and reports keys typed while editing. */
class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(Grid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            if (m_grid->ColumnStyle(index.column() + 1) & MaskedStyle)
                line->setEchoMode(QLineEdit::Password);
        }
        return editor;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            int code = WidgetUtil::keyCode(static_cast<QKeyEvent *>(event));
            if (code != 0) {
                emit m_grid->KeyPress(&code);
                if (code == 0)
                    return true;
            }
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    Grid *m_grid;
};

Grid::Grid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this))
{
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next control, as in every form of the program; the arrow keys move between the cells.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (!m_settingRow && current.row() != previous.row())
                    emit RowChange();
            });
    // Leaving an offered row that the user typed into completes it, so that nothing typed is lost.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (previous.isValid() && m_model->isNewRow(previous.row()) && current.row() != previous.row()
                    && m_model->newRowEdited)
                    CommitNewRow();
            });
}

Grid::~Grid() = default;

void Grid::AddColumn(const QString &key, const QString &caption, int widthTwips, int alignment, bool flag, int style)
{
    m_model->addColumn({key, caption, widthTwips, alignment, flag, style});
    setColumnWidth(m_model->columnCount() - 1, widthTwips / WidgetUtil::TwipsPerPixel);
    fitSingleColumn();
}

int Grid::ColumnCount() const
{
    return m_model->columnCount();
}

int Grid::ColumnIndex(const QString &key) const
{
    for (qsizetype c = 0; c < m_model->columns.size(); ++c) {
        if (m_model->columns.at(c).key == key)
            return int(c) + 1;
    }
    return 0;
}

QString Grid::ColumnKey(int column) const
{
    return column >= 1 && column <= ColumnCount() ? m_model->columns.at(column - 1).key : QString();
}

QString Grid::ColumnCaption(int column) const
{
    return column >= 1 && column <= ColumnCount() ? m_model->columns.at(column - 1).caption : QString();
}

bool Grid::ColumnVisible(int column) const
{
    return column >= 1 && column <= ColumnCount() && !isColumnHidden(column - 1);
}

void Grid::SetColumnVisible(int column, bool visible)
{
    if (column >= 1 && column <= ColumnCount())
        setColumnHidden(column - 1, !visible);
    fitSingleColumn();
}

void Grid::FitColumnsToContents()
{
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int needed = qMax(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
        if (needed > columnWidth(c))
            setColumnWidth(c, needed);
    }
}

void Grid::fitSingleColumn()
{
    // A list that shows one column shows it at the list's width, without a horizontal scroll bar.
    int shown = -1;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        if (shown >= 0) {
            shown = -2;
            break;
        }
        shown = c;
    }
    QHeaderView *header = horizontalHeader();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        const bool fill = c == shown;
        if ((header->sectionResizeMode(c) == QHeaderView::Stretch) == fill)
            continue;
        header->setSectionResizeMode(c, fill ? QHeaderView::Stretch : QHeaderView::Interactive);
        if (!fill)
            setColumnWidth(c, m_model->columns.at(c).widthTwips / WidgetUtil::TwipsPerPixel);
    }
}

int Grid::ColumnStyle(int column) const
{
    return column >= 1 && column <= ColumnCount() ? m_model->columns.at(column - 1).style : 0;
}

int Grid::ColumnFlags(int column) const
{
    return column >= 1 && column <= ColumnCount() ? m_model->columns.at(column - 1).linkFlags : 0;
}

void Grid::SetColumnFlags(int column, int flags)
{
    if (column >= 1 && column <= ColumnCount())
        m_model->columns[column - 1].linkFlags = flags;
}

void Grid::AddItem(const QString &rowText, int position)
{
    if (position >= 1 && position <= RowCount()) {
        m_model->insertAt(position, rowText);
        return;
    }
    m_model->append(rowText);
    if (!m_lock)
        m_model->flush();
}

void Grid::AddItems(const QStringList &rowTexts)
{
    for (const QString &text : rowTexts)
        m_model->append(text);
    if (!m_lock)
        m_model->flush();
}

void Grid::AddUtf8Rows(QList<QByteArray> &&rowTexts)
{
    m_model->appendUtf8(std::move(rowTexts));
    if (!m_lock)
        m_model->flush();
}

void Grid::RemoveItem(int row)
{
    if (row == 0) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && m_model->isNewRow(current.row())) {
            m_model->dropNewRow();
            return;
        }
        row = Row();
        if (row == 0) {
            emit DeleteRowError(NoCurrentRow, QStringLiteral("Es ist keine Zeile ausgewählt."));
            return;
        }
    }
    if (row < 1 || row > RowCount()) {
        emit DeleteRowError(NoSuchRow, QStringLiteral("Die Zeile %1 gibt es nicht.").arg(row));
        return;
    }
    // The current row moving on during a removal is no selection by the user.
    m_settingRow = true;
    m_model->remove(row);
    m_settingRow = false;
    emit AfterDeleteRow(row);
}

void Grid::Clear()
{
    m_settingRow = true;
    m_model->clear();
    m_settingRow = false;
}

int Grid::RowCount() const
{
    return m_model->realRowCount();
}

int Grid::Row() const
{
    const QModelIndex current = currentIndex();
    if (!current.isValid() || m_model->isNewRow(current.row()))
        return 0;
    return current.row() + 1;
}

void Grid::SetRow(int row)
{
    if (row < 1 || row > RowCount())
        return;
    m_model->flush();
    m_settingRow = true;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    const QModelIndex index = m_model->index(row - 1, column);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_settingRow = false;
    if (!m_lock)
        scrollTo(index);
    emit RowChange();
}

QString Grid::Cell(int row, int column) const
{
    return m_model->cell(row, column);
}

void Grid::SetCell(int row, int column, const QString &text)
{
    if (row < 1 || row > RowCount()) {
        emit SaveRowError(NoSuchRow, QStringLiteral("Die Zeile %1 gibt es nicht.").arg(row));
        return;
    }
    if (column < 1 || column > ColumnCount()) {
        emit SaveRowError(NoSuchColumn, QStringLiteral("Die Spalte %1 gibt es nicht.").arg(column));
        return;
    }
    m_model->setCell(row, column, text);
}

QString Grid::CellByKey(int row, const QString &key) const
{
    return Cell(row, ColumnIndex(key));
}

QString Grid::RowText(int row) const
{
    return m_model->rowText(row);
}

QByteArray Grid::RowUtf8(int row) const
{
    return m_model->rowUtf8(row);
}

QStringList Grid::RowTexts() const
{
    QStringList texts;
    const int rows = RowCount();
    texts.reserve(rows);
    for (int r = 1; r <= rows; ++r)
        texts.append(m_model->rowText(r));
    return texts;
}

bool Grid::AllowEdit() const
{
    return m_allowEdit;
}

void Grid::SetAllowEdit(bool allow)
{
    m_allowEdit = allow;
    m_model->allowEdit = allow;
    setEditTriggers(allow ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed
                          : QAbstractItemView::NoEditTriggers);
}

int Grid::EditState() const
{
    return state() == QAbstractItemView::EditingState ? 1 : 0;
}

void Grid::SetAllowDelete(bool allow)
{
    m_allowDelete = allow;
}

void Grid::EndEdit()
{
    if (!EditState())
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void Grid::ClampCell(int &row, int &column) const
{
    row = RowCount() == 0 ? 0 : qBound(1, row, RowCount());
    column = ColumnCount() == 0 ? 0 : qBound(1, column, ColumnCount());
}

void Grid::LockUpdate(bool locked)
{
    if (locked) {
        m_lock = 1;
        setUpdatesEnabled(false);
        return;
    }
    m_lock = 0;
    m_model->flush();
    setUpdatesEnabled(true);
}

void Grid::Refresh()
{
    viewport()->update();
}

void Grid::AddNew(const QString &key)
{
    if (ColumnIndex(key) == 0) {
        emit AddRowError(NoSuchColumn, QStringLiteral("Die Spalte \"%1\" gibt es nicht.").arg(key));
        return;
    }
    if (EditState()) {
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    // A row the user typed into is completed before the next one is offered.
    if (m_model->hasNew() && m_model->newRowEdited)
        CommitNewRow();
    m_model->offerNewRow();
    m_model->newRowEdited = false;
    const int column = qMax(0, ColumnIndex(key) - 1);
    const QModelIndex index = m_model->index(m_model->newRowViewIndex(), column);
    setCurrentIndex(index);
    scrollTo(index);
    edit(index);
}

void Grid::SetNewRowCell(int column, const QString &text)
{
    m_model->setNewRowCell(column, text);
}

bool Grid::HasNewRow() const
{
    return m_model->hasNew();
}

QString Grid::NewRowCell(int column) const
{
    return m_model->newRowCell(column);
}

bool Grid::NewRowEdited() const
{
    return m_model->hasNew() && m_model->newRowEdited;
}

bool Grid::CommitNewRow()
{
    if (!m_model->hasNew())
        return false;
    if (EditState()) {
        // An open editor on the new row hands over its text first.
        if (QWidget *editor = indexWidget(currentIndex())) {
            commitData(editor);
            QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
    const int row = m_model->commitNewRow();
    emit AfterAddRow(row);
    return true;
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    int code = WidgetUtil::keyCode(event);
    if (code != 0) {
        emit KeyPress(&code);
        if (code == 0) {
            event->accept();
            return;
        }
    }
    if (code == 13 && currentIndex().isValid() && m_model->isNewRow(currentIndex().row())) {
        CommitNewRow();
        event->accept();
        return;
    }
    // Delete never starts an edit; where rows may be deleted it removes the current one.
    if (event->key() == Qt::Key_Delete && !EditState()) {
        if (m_allowDelete && currentIndex().isValid() && m_model->isNewRow(currentIndex().row()))
            m_model->dropNewRow();
        else if (m_allowDelete && Row() > 0) {
            const int row = Row();
            bool cancel = false;
            emit BeforeDeleteRow(row, &cancel);
            if (!cancel)
                RemoveItem(row);
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Grid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

bool Grid::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QModelIndex index = indexAt(help->pos());
        if (!index.isValid() || m_model->isNewRow(index.row())) {
            QToolTip::hideText();
            event->ignore();
            return true;
        }
        QString tip = m_model->data(index, Qt::DisplayRole).toString();
        int row = index.row() + 1;
        int column = index.column() + 1;
        emit CellQuery(&row, &column, &tip);
        emit CellToolTip(row, column, &tip);
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
        return true;
    }
    return QTableView::viewportEvent(event);
}

void Grid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const QModelIndex index = currentIndex();
    QTableView::closeEditor(editor, hint);
    const auto [row, column] = m_model->edited;
    m_model->edited = {0, 0};
    if (row > 0 && hint != QAbstractItemDelegate::RevertModelCache)
        emit AfterEditCell(row, column);
    if (hint == QAbstractItemDelegate::SubmitModelCache && index.isValid() && m_model->isNewRow(index.row()))
        CommitNewRow();
}
