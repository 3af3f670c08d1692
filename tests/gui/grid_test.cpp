#include "app/widgets/grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QString tabbed(std::initializer_list<const char *> parts)
{
    QStringList list;
    for (const char *p : parts)
        list.append(QString::fromUtf8(p));
    return list.join(QLatin1Char('\t'));
}

class GridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.resize(600, 300);
        grid.AddColumn(QStringLiteral("host"), QStringLiteral("Host"), 1500);
        grid.AddColumn(QStringLiteral("benutzer"), QStringLiteral("Benutzer"), 1500);
        grid.AddColumn(QStringLiteral("passwort"), QStringLiteral("Passwort"), 1500, 0, true, 128);
        grid.AddColumn(QStringLiteral("port"), QStringLiteral("Port"), 750);
    }

    QPoint cellCenter(int row, int column)
    {
        return grid.visualRect(grid.model()->index(row - 1, column - 1)).center();
    }

    QLineEdit *openEditor()
    {
        for (QLineEdit *editor : grid.viewport()->findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    Grid grid;
};

} // namespace

TEST_F(GridTest, ColumnsHaveKeysWidthsAndVisibility)
{
    EXPECT_EQ(grid.ColumnCount(), 4);
    EXPECT_EQ(grid.ColumnIndex(QStringLiteral("passwort")), 3);
    EXPECT_EQ(grid.ColumnIndex(QStringLiteral("fehlt")), 0);
    EXPECT_EQ(grid.ColumnKey(4), QStringLiteral("port"));
    EXPECT_EQ(grid.ColumnCaption(2), QStringLiteral("Benutzer"));
    EXPECT_EQ(grid.columnWidth(0), 100);
    EXPECT_EQ(grid.ColumnStyle(3), 128);
    EXPECT_TRUE(grid.ColumnVisible(2));
    grid.SetColumnVisible(2, false);
    EXPECT_FALSE(grid.ColumnVisible(2));
    EXPECT_TRUE(grid.isColumnHidden(1));
}

TEST_F(GridTest, RowTextsFillFromTheLeftAndKeepHiddenColumns)
{
    grid.SetColumnVisible(2, false);
    grid.AddItem(tabbed({"a", "b", "c", "d"}));
    grid.AddItem(QStringLiteral("kurz"));
    grid.AddItem(tabbed({"1", "2", "3", "4", "5", "6"}));
    grid.AddItem(tabbed({"oben", "", "", "21"}), 1);
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.RowText(1), tabbed({"oben", "", "", "21"}));
    EXPECT_EQ(grid.RowText(2), tabbed({"a", "b", "c", "d"}));
    EXPECT_EQ(grid.RowText(3), tabbed({"kurz", "", "", ""}));
    EXPECT_EQ(grid.RowText(4), tabbed({"1", "2", "3", "4"}));
    EXPECT_EQ(grid.CellByKey(2, QStringLiteral("benutzer")), QStringLiteral("b"));
    grid.SetCell(3, 4, QStringLiteral("990"));
    EXPECT_EQ(grid.Cell(3, 4), QStringLiteral("990"));
    EXPECT_EQ(grid.RowTexts().size(), 4);
    EXPECT_EQ(grid.Cell(9, 1), QString());
}

TEST_F(GridTest, Utf8RowsAreTakenOverWithTheirCellsCut)
{
    grid.AddUtf8Rows({"a\tb\tc\td\te\tf", "Gr\xC3\xBC\xC3\x9F" "e", "\t\t\t", ""});
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.RowText(1), tabbed({"a", "b", "c", "d"}));
    EXPECT_EQ(grid.RowUtf8(1), QByteArray("a\tb\tc\td"));
    EXPECT_EQ(grid.RowText(2), tabbed({"Grüße", "", "", ""}));
    EXPECT_EQ(grid.RowUtf8(2), QByteArray("Gr\xC3\xBC\xC3\x9F" "e\t\t\t"));
    EXPECT_EQ(grid.RowText(3), tabbed({"", "", "", ""}));
    EXPECT_EQ(grid.RowUtf8(4), QByteArray("\t\t\t"));
    EXPECT_EQ(grid.model()->index(1, 0).data().toString(), QStringLiteral("Grüße"));

    // A cell set past the row's end fills the cells before it; a TAB in a cell would split it.
    grid.SetCell(2, 3, QStringLiteral("ä\tö"));
    EXPECT_EQ(grid.RowText(2), tabbed({"Grüße", "", "ä ö", ""}));
    grid.SetCell(1, 1, QString());
    grid.SetCell(1, 4, QStringLiteral("vier"));
    EXPECT_EQ(grid.RowText(1), tabbed({"", "b", "c", "vier"}));
    EXPECT_EQ(grid.Cell(1, 4), QStringLiteral("vier"));
}

TEST_F(GridTest, LockedRowsArriveAtUnlock)
{
    grid.LockUpdate(true);
    for (int i = 1; i <= 50; ++i)
        grid.AddItem(QString::number(i));
    EXPECT_EQ(grid.RowCount(), 50);
    grid.AddItem(QStringLiteral("erste"), 1);
    grid.LockUpdate(false);
    EXPECT_EQ(grid.model()->rowCount(), 51);
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("erste"));
    EXPECT_EQ(grid.model()->index(50, 0).data().toString(), QStringLiteral("50"));
    grid.AddItems({QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(grid.model()->rowCount(), 53);
}

TEST_F(GridTest, RemoveItemTakesTheCurrentOrTheGivenRow)
{
    for (const char *r : {"r1", "r2", "r3", "r4"})
        grid.AddItem(QString::fromUtf8(r));
    QSignalSpy deleted(&grid, &Grid::AfterDeleteRow);
    grid.SetRow(2);
    QSignalSpy rowChanges(&grid, &Grid::RowChange);
    grid.RemoveItem();
    // A removal moves the current row on without reporting a selection.
    EXPECT_EQ(rowChanges.count(), 0);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.RowTexts().join(QLatin1Char('|')), QStringLiteral("r1\t\t\t|r3\t\t\t|r4\t\t\t"));
    grid.RemoveItem(3);
    EXPECT_EQ(grid.RowCount(), 2);
    ASSERT_EQ(deleted.count(), 2);
    EXPECT_EQ(deleted.at(0).at(0).toInt(), 2);
    EXPECT_EQ(deleted.at(1).at(0).toInt(), 3);

    // Removing the current row as often as there are rows empties the grid.
    grid.SetRow(1);
    const int rows = grid.RowCount();
    for (int i = 0; i < rows; ++i)
        grid.RemoveItem();
    EXPECT_EQ(grid.RowCount(), 0);
    EXPECT_EQ(grid.Row(), 0);
}

TEST_F(GridTest, SetRowAndClicksSelectAndReportRowChange)
{
    grid.show();
    for (const char *r : {"r1", "r2", "r3"})
        grid.AddItem(QString::fromUtf8(r));
    QSignalSpy changed(&grid, &Grid::RowChange);
    grid.SetRow(2);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(1, QModelIndex()));
    grid.SetRow(2);
    EXPECT_EQ(changed.count(), 2);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(3, 2));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(grid.selectionModel()->selectedRows().size(), 1);

    QSignalSpy dbl(&grid, &Grid::DblClick);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 1));
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.EditState(), 0);
}

TEST_F(GridTest, KeyPressCodesAndSwallowing)
{
    grid.show();
    grid.AddItem(QStringLiteral("r1"));
    grid.AddItem(QStringLiteral("r2"));
    grid.SetRow(1);
    QList<int> codes;
    QObject::connect(&grid, &Grid::KeyPress, &grid, [&codes](int *code) {
        codes.append(*code);
        if (*code == 13)
            *code = 0;
    });
    QTest::keyClick(&grid, Qt::Key_A);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(codes, (QList<int>{int('a'), 13}));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(codes.size(), 2);
}

TEST_F(GridTest, MaskedColumnShowsBulletsButKeepsItsText)
{
    grid.AddItem(tabbed({"host", "ich", "geheim", "21"}));
    EXPECT_EQ(grid.Cell(1, 3), QStringLiteral("geheim"));
    const QString shown = grid.model()->index(0, 2).data(Qt::DisplayRole).toString();
    EXPECT_EQ(shown.size(), 6);
    EXPECT_FALSE(shown.contains(QStringLiteral("geheim")));
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::DisplayRole).toString(), QStringLiteral("ich"));
}

TEST_F(GridTest, EditingNeedsAllowEditAndReportsTheCell)
{
    grid.show();
    grid.AddItem(tabbed({"host", "ich", "pw", "21"}));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 2));
    EXPECT_EQ(grid.EditState(), 0);

    grid.SetAllowEdit(true);
    QSignalSpy edited(&grid, &Grid::AfterEditCell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 2));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 2));
    ASSERT_EQ(grid.EditState(), 1);
    auto *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("du"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(edited.count(), 1);
    EXPECT_EQ(edited.at(0).at(0).toInt(), 1);
    EXPECT_EQ(edited.at(0).at(1).toInt(), 2);
    EXPECT_EQ(grid.Cell(1, 2), QStringLiteral("du"));
    EXPECT_EQ(grid.EditState(), 0);
}

TEST_F(GridTest, EnterSwallowedWhileEditingKeepsTheEditorOpen)
{
    grid.show();
    grid.SetAllowEdit(true);
    grid.AddItem(tabbed({"host", "ich", "pw", "21"}));
    QObject::connect(&grid, &Grid::KeyPress, &grid, [this](int *code) {
        if (grid.EditState() == 1 && *code == 13)
            *code = 0;
    });
    grid.setCurrentIndex(grid.model()->index(0, 0));
    grid.edit(grid.model()->index(0, 0));
    auto *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.EditState(), 1);
}

TEST_F(GridTest, NewRowBecomesARowWhenCompleted)
{
    grid.show();
    grid.SetAllowEdit(true);
    grid.AddItem(tabbed({"alt", "a", "b", "21"}));
    QSignalSpy added(&grid, &Grid::AfterAddRow);
    grid.AddNew(QStringLiteral("host"));
    grid.SetNewRowCell(4, QStringLiteral("21"));
    EXPECT_TRUE(grid.HasNewRow());
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.model()->rowCount(), 2);
    ASSERT_EQ(grid.EditState(), 1);

    auto *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("neu.example"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toInt(), 2);
    EXPECT_FALSE(grid.HasNewRow());
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.RowText(2), tabbed({"neu.example", "", "", "21"}));

    // Completed by the program: the open editor's text counts.
    grid.AddNew(QStringLiteral("benutzer"));
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("max"));
    EXPECT_TRUE(grid.CommitNewRow());
    EXPECT_EQ(grid.RowText(3), tabbed({"", "max", "", ""}));
    EXPECT_EQ(added.count(), 2);
    EXPECT_FALSE(grid.CommitNewRow());

    // A TAB pasted into a cell of the new row stays in its cell, as in any other row: the cells after it keep
    // their places.
    grid.AddNew(QStringLiteral("host"));
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->insert(QStringLiteral("ein\tzwei"));
    grid.SetNewRowCell(3, QStringLiteral("geheim"));
    EXPECT_TRUE(grid.CommitNewRow());
    EXPECT_EQ(grid.RowText(4), tabbed({"ein zwei", "", "geheim", ""}));
}

TEST_F(GridTest, CellToolTipAsksTheHandler)
{
    grid.show();
    grid.AddItem(tabbed({"host", "ich", "pw", "21"}));
    int askedRow = 0;
    int askedColumn = 0;
    QObject::connect(&grid, &Grid::CellToolTip, &grid, [&](int row, int column, QString *tip) {
        askedRow = row;
        askedColumn = column;
        *tip = QStringLiteral("Hinweis");
    });
    const QPoint pos = cellCenter(1, 2);
    QHelpEvent help(QEvent::ToolTip, pos, grid.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(grid.viewport(), &help);
    EXPECT_EQ(askedRow, 1);
    EXPECT_EQ(askedColumn, 2);
}

TEST_F(GridTest, DeleteKeyRemovesTheCurrentRowWhenAllowed)
{
    grid.show();
    grid.SetAllowEdit(true);
    for (const char *r : {"r1", "r2", "r3"})
        grid.AddItem(QString::fromUtf8(r));
    QSignalSpy deleted(&grid, &Grid::AfterDeleteRow);
    grid.SetRow(2);
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.RowCount(), 3);

    grid.SetAllowDelete(true);
    QTest::keyClick(&grid, Qt::Key_Delete);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.at(0).at(0).toInt(), 2);
    EXPECT_EQ(grid.RowTexts().join(QLatin1Char('|')), QStringLiteral("r1\t\t\t|r3\t\t\t"));

    // While a cell is edited the key belongs to the editor.
    grid.SetRow(1);
    grid.edit(grid.currentIndex());
    ASSERT_EQ(grid.EditState(), 1);
    QTest::keyClick(openEditor(), Qt::Key_Delete);
    EXPECT_EQ(grid.RowCount(), 2);
    grid.EndEdit();

    // On the offered new row it withdraws the offer.
    grid.AddNew(QStringLiteral("host"));
    grid.EndEdit();
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_FALSE(grid.HasNewRow());
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(deleted.count(), 1);
}

TEST_F(GridTest, LeavingACellOrATypedNewRowCommitsIt)
{
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.SetAllowEdit(true);
    grid.AddItem(tabbed({"alt", "a", "b", "21"}));
    grid.AddItem(tabbed({"zwei", "c", "d", "21"}));
    QSignalSpy edited(&grid, &Grid::AfterEditCell);
    QSignalSpy added(&grid, &Grid::AfterAddRow);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 1));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 1));
    ASSERT_NE(openEditor(), nullptr);
    openEditor()->setText(QStringLiteral("neu"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(2, 2));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(grid.Cell(1, 1), QStringLiteral("neu"));
    EXPECT_EQ(grid.EditState(), 0);

    // An offered row nobody typed into stays an offer when left.
    grid.AddNew(QStringLiteral("host"));
    grid.SetNewRowCell(4, QStringLiteral("21"));
    EXPECT_EQ(grid.NewRowCell(4), QStringLiteral("21"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 2));
    EXPECT_TRUE(grid.HasNewRow());
    EXPECT_FALSE(grid.NewRowEdited());
    EXPECT_EQ(added.count(), 0);

    // A typed one becomes a row.
    grid.AddNew(QStringLiteral("benutzer"));
    QTest::keyClicks(openEditor(), QStringLiteral("max"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 2));
    ASSERT_EQ(added.count(), 1);
    EXPECT_EQ(added.at(0).at(0).toInt(), 3);
    EXPECT_EQ(grid.RowText(3), tabbed({"", "max", "", ""}));
    EXPECT_FALSE(grid.HasNewRow());
    EXPECT_EQ(grid.Row(), 1);

    // Offering the next row completes a typed one first.
    grid.AddNew(QStringLiteral("host"));
    QTest::keyClicks(openEditor(), QStringLiteral("vier"));
    grid.AddNew(QStringLiteral("host"));
    EXPECT_EQ(added.count(), 2);
    EXPECT_EQ(grid.Cell(4, 1), QStringLiteral("vier"));
    EXPECT_TRUE(grid.HasNewRow());
    EXPECT_FALSE(grid.NewRowEdited());
}

TEST_F(GridTest, MaskedColumnStaysMaskedWhileEdited)
{
    grid.show();
    grid.SetAllowEdit(true);
    grid.AddItem(tabbed({"host", "ich", "geheim", "21"}));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 3));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCenter(1, 3));
    QLineEdit *editor = openEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    EXPECT_EQ(editor->text(), QStringLiteral("geheim"));
    editor->setText(QStringLiteral("neu"));
    QSignalSpy edited(&grid, &Grid::AfterEditCell);
    grid.EndEdit();
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(grid.Cell(1, 3), QStringLiteral("neu"));
}

TEST_F(GridTest, ImpossibleAddsSavesAndDeletesRaiseTheirErrors)
{
    QList<std::pair<QString, int>> errors;
    auto record = [&errors](const char *kind) {
        return [&errors, kind](int number, const QString &text) {
            EXPECT_FALSE(text.isEmpty());
            errors.append({QString::fromLatin1(kind), number});
        };
    };
    QObject::connect(&grid, &Grid::AddRowError, &grid, record("add"));
    QObject::connect(&grid, &Grid::SaveRowError, &grid, record("save"));
    QObject::connect(&grid, &Grid::DeleteRowError, &grid, record("delete"));
    QSignalSpy deleted(&grid, &Grid::AfterDeleteRow);

    grid.RemoveItem();
    grid.AddItem(QStringLiteral("r1"));
    grid.RemoveItem(2);
    grid.SetCell(2, 1, QStringLiteral("x"));
    grid.SetCell(1, 9, QStringLiteral("x"));
    grid.AddNew(QStringLiteral("fehlt"));
    const QList<std::pair<QString, int>> expected = {
        {QStringLiteral("delete"), Grid::NoCurrentRow}, {QStringLiteral("delete"), Grid::NoSuchRow},
        {QStringLiteral("save"), Grid::NoSuchRow},      {QStringLiteral("save"), Grid::NoSuchColumn},
        {QStringLiteral("add"), Grid::NoSuchColumn},
    };
    EXPECT_EQ(errors, expected);
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_FALSE(grid.HasNewRow());
    EXPECT_EQ(grid.RowText(1), tabbed({"r1", "", "", ""}));
}

TEST_F(GridTest, CellQueryChoosesTheCellOfTheToolTip)
{
    grid.show();
    grid.AddItem(tabbed({"host", "ich", "pw", "21"}));
    grid.AddItem(tabbed({"zwei", "du", "pw", "21"}));
    grid.SetColumnFlags(2, Grid::LinkMail);
    EXPECT_EQ(grid.ColumnFlags(2), int(Grid::LinkMail));
    EXPECT_EQ(grid.ColumnFlags(1), 0);
    QObject::connect(&grid, &Grid::CellQuery, &grid, [this](int *row, int *column, QString *text) {
        *row += 5;
        grid.ClampCell(*row, *column);
        *text = grid.Cell(*row, *column);
    });
    std::pair<int, int> asked;
    QString offered;
    QObject::connect(&grid, &Grid::CellToolTip, &grid, [&](int row, int column, QString *tip) {
        asked = {row, column};
        offered = *tip;
    });
    const QPoint pos = cellCenter(1, 2);
    QHelpEvent help(QEvent::ToolTip, pos, grid.viewport()->mapToGlobal(pos));
    QApplication::sendEvent(grid.viewport(), &help);
    EXPECT_EQ(asked, std::make_pair(2, 2));
    EXPECT_EQ(offered, QStringLiteral("du"));

    int row = -3;
    int column = 40;
    grid.ClampCell(row, column);
    EXPECT_EQ(std::make_pair(row, column), std::make_pair(1, 4));
}
