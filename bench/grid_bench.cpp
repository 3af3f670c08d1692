#include "app/widgets/grid.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 100000;
constexpr int Columns = 13;

QStringList makeRows()
{
    const QString description(500, QLatin1Char('d'));
    QStringList rows;
    rows.reserve(Rows);
    for (int r = 0; r < Rows; ++r) {
        QStringList cells;
        for (int c = 1; c <= Columns; ++c)
            cells.append(c == 3 ? description : QStringLiteral("Zelle %1/%2").arg(r).arg(c));
        rows.append(cells.join(QLatin1Char('\t')));
    }
    return rows;
}

void addColumns(Grid &grid)
{
    for (int c = 1; c <= Columns; ++c)
        grid.AddColumn(QStringLiteral("k%1").arg(c), QStringLiteral("Spalte %1").arg(c), 1500);
    grid.SetColumnVisible(3, false);
}

const QStringList &rows()
{
    static const QStringList all = makeRows();
    return all;
}

void BM_AddItems(benchmark::State &state)
{
    for (auto _ : state) {
        Grid grid;
        grid.resize(800, 600);
        grid.show();
        addColumns(grid);
        grid.AddItems(rows());
        grid.SetRow(1);
        benchmark::DoNotOptimize(grid.RowCount());
        state.PauseTiming();
        grid.Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddItems)->Unit(benchmark::kMillisecond);

void BM_AddItemLocked(benchmark::State &state)
{
    for (auto _ : state) {
        Grid grid;
        grid.resize(800, 600);
        grid.show();
        addColumns(grid);
        grid.LockUpdate(true);
        for (const QString &row : rows())
            grid.AddItem(row);
        grid.LockUpdate(false);
        grid.Refresh();
        grid.SetRow(1);
        benchmark::DoNotOptimize(grid.RowCount());
    }
}
BENCHMARK(BM_AddItemLocked)->Unit(benchmark::kMillisecond);

void BM_AddItemAtTop(benchmark::State &state)
{
    Grid grid;
    grid.resize(800, 600);
    grid.show();
    addColumns(grid);
    grid.AddItems(rows());
    for (auto _ : state)
        grid.AddItem(rows().front(), 1);
}
BENCHMARK(BM_AddItemAtTop)->Unit(benchmark::kMicrosecond);

void BM_RowTexts(benchmark::State &state)
{
    Grid grid;
    addColumns(grid);
    grid.AddItems(rows());
    for (auto _ : state)
        benchmark::DoNotOptimize(grid.RowTexts());
}
BENCHMARK(BM_RowTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    rows();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
