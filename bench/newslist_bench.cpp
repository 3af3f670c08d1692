// Loading and saving the working news list through the main window.
#include "app/form1.h"
#include "app/widgets/grid.h"
#include "app/core/programfolder.h"
#include "app/feed/newsfile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QStringList makeRows(int count)
{
    const QString description(500, QLatin1Char('d'));
    QStringList rows;
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        rows.append(QStringLiteral("Nachricht %1\thttps://example.org/%1\t%2\tAutor\ta@example.org\thttps://example.org\t"
                                   "Tue, 03 Mar 2026 09:05:03 GMT\t{%1}\tC\t\t\t\tNews")
                        .arg(r)
                        .arg(description));
    }
    return rows;
}

void BM_LoadNewsList(benchmark::State &state)
{
    const int count = int(state.range(0));
    NewsFile::write(ProgramFolder::file(QStringLiteral("\\news.txt")), makeRows(count));
    Form1 *f = Form1::instance();
    for (auto _ : state) {
        state.PauseTiming();
        f->Grid1->Clear();
        state.ResumeTiming();
        f->LoadNewsList();
        benchmark::DoNotOptimize(f->Grid1->RowCount());
    }
    state.SetComplexityN(count);
}

void BM_SaveNewsList(benchmark::State &state)
{
    const int count = int(state.range(0));
    NewsFile::write(ProgramFolder::file(QStringLiteral("\\news.txt")), makeRows(count));
    Form1 *f = Form1::instance();
    f->Grid1->Clear();
    f->LoadNewsList();
    for (auto _ : state)
        f->SaveNewsList();
    state.SetComplexityN(count);
}

} // namespace

BENCHMARK(BM_LoadNewsList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SaveNewsList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("KURIANDO_HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProgramFolder::ensureInstallationData();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
