// Loading and saving the working news list through the main window.
#include "app/form1.h"
#include "app/widgets/grid.h"
#include "app/core/programfolder.h"
#include "app/feed/newsfile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

namespace {

/** Rows of about 750 bytes in the file (600-character descriptions with umlauts), as a working list holds them. */
QStringList makeRows(int count)
{
    static const QString pattern = QString::fromUtf8("<p>Die Straßenbahn fährt ab Montag wieder über den Ring. ");
    QString description;
    while (description.size() < 600)
        description.append(pattern);
    description.truncate(600);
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
    // --write-news=PATH --count=N: only writes such a working list (for the memory run of the program itself).
    QString writePath;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-news=", 13) == 0)
            writePath = QString::fromLocal8Bit(argv[i] + 13);
        else if (std::strncmp(argv[i], "--count=", 8) == 0)
            count = std::atoi(argv[i] + 8);
    }
    if (!writePath.isEmpty())
        return NewsFile::write(writePath, makeRows(count)) ? 0 : 1;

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
