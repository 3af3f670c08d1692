#pragma once

#include <QTableView>
#include <QString>
#include <QStringList>

class GridModel;

/**
 * Grid with keyed columns whose rows are read and added as TAB-joined text.
 * Rows and columns count from 1. Fast with 100,000 rows.
 */
class Grid : public QTableView
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    /** Column flags that make a cell a link; the tooltip tells what a left click opens. */
    enum LinkFlag { LinkBrowser = 4, LinkMail = 8, LinkDocument = 16 };
    /** Numbers of the errors that AddRowError, SaveRowError and DeleteRowError report. */
    enum ErrorNumber { NoSuchColumn = 1, NoSuchRow = 2, NoCurrentRow = 3 };

    /** Appends a column; the width is in twips (15 a pixel); style 128 masks the cell texts. */
    void AddColumn(const QString &key, const QString &caption, int widthTwips, int alignment = 0, bool flag = true,
                   int style = 1);
    int ColumnCount() const;
    /** The column with this key, from 1; 0 when none. */
    int ColumnIndex(const QString &key) const;
    QString ColumnKey(int column) const;
    QString ColumnCaption(int column) const;
    bool ColumnVisible(int column) const;
    void SetColumnVisible(int column, bool visible);
    int ColumnStyle(int column) const;
    /** The column's link flags (LinkFlag), 0 unless set. */
    int ColumnFlags(int column) const;
    void SetColumnFlags(int column, int flags);

    /** Adds a row from its TAB-joined cells; position 0 appends, 1 makes it row 1. */
    void AddItem(const QString &rowText, int position = 0);
    /** Appends many rows at once. */
    void AddItems(const QStringList &rowTexts);
    /** Appends rows given as UTF-8 (cells joined by TAB), taking them over without a copy. */
    void AddUtf8Rows(QList<QByteArray> &&rowTexts);
    /** Removes that row; 0 removes the current row. */
    void RemoveItem(int row = 0);
    void Clear();

    int RowCount() const;
    /** The current row, 0 when none. */
    int Row() const;
    /** Selects the row (emits RowChange). */
    void SetRow(int row);

    QString Cell(int row, int column) const;
    void SetCell(int row, int column, const QString &text);
    QString CellByKey(int row, const QString &key) const;
    /** The row's cells joined by TAB, hidden columns included. */
    QString RowText(int row) const;
    QStringList RowTexts() const;
    /** RowText as UTF-8. */
    QByteArray RowUtf8(int row) const;

    bool AllowEdit() const;
    void SetAllowEdit(bool allow);
    /** 1 while a cell is being edited, else 0. */
    int EditState() const;
    /** The Delete key removes the current row (and drops an offered new row). */
    void SetAllowDelete(bool allow);
    /** Hands an open editor's text to its cell and closes it, as leaving the cell does. */
    void EndEdit();

    /** Widens each shown column to its caption and the cells on screen, so that they show whole; never narrows one. */
    void FitColumnsToContents();

    /** True suspends drawing while rows are added; False resumes it. */
    void LockUpdate(bool locked);
    void Refresh();

    /** Offers an empty new row for editing, starting at the column with that key. */
    void AddNew(const QString &key);
    /** Preset text of a cell of the offered new row. */
    void SetNewRowCell(int column, const QString &text);
    /** True while a new row is offered and not yet completed. */
    bool HasNewRow() const;
    QString NewRowCell(int column) const;
    /** True once the user changed a cell of the offered new row. */
    bool NewRowEdited() const;
    /** Completes the offered new row (as Enter on its last cell does); emits AfterAddRow. */
    bool CommitNewRow();

signals:
    void RowChange();
    void DblClick();
    void AfterAddRow(int row);
    void AfterEditCell(int row, int column);
    /** Before the Delete key removes a row: a handler may set *cancel to keep it. */
    void BeforeDeleteRow(int row, bool *cancel);
    void AfterDeleteRow(int row);
    /** The handler may set *keyCode to 0 to swallow the key. */
    void KeyPress(int *keyCode);
    void AddRowError(int number, const QString &text);
    void SaveRowError(int number, const QString &text);
    void DeleteRowError(int number, const QString &text);
    void CellToolTip(int row, int column, QString *toolTip);
    /** Asks for the cell (and its text) a tooltip is about; a handler passes the numbers to ClampCell. */
    void CellQuery(int *row, int *column, QString *text);

public:
    /** Moves a row and column number onto the nearest cell of the grid (0 when there is none). */
    void ClampCell(int &row, int &column) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void fitSingleColumn();
    GridModel *m_model;
    bool m_allowEdit = false;
    int m_lock = 0;
    bool m_settingRow = false;
    bool m_allowDelete = false;

    friend class GridDelegate;
};
