// Feed and page writer speed. Run with --write-items=PATH --count=N to write the same items as JSON for
// the comparison script feed_npm.mjs.
#include "app/feed/feedwriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

ChannelProperties benchChannel(const char *charset)
{
    ChannelProperties c;
    c.usrTitel = QString::fromUtf8("Neues aus Köln");
    c.usrBeschreibung = QString::fromUtf8("Nachrichten rund um den Dom & die Stadt");
    c.usrLink = QStringLiteral("https://www.example.de/");
    c.usrEmail = QStringLiteral("redaktion@example.de");
    c.usrName = QString::fromUtf8("Jürgen Beispiel");
    c.usrCopyright = QStringLiteral("Example GmbH");
    c.usrSprache = QStringLiteral("de-de");
    c.usrErscheinung = QStringLiteral("Thu, 01 Jan 2026 08:00:00 GMT");
    c.usrlast = QStringLiteral("Sat, 19 Dec 2026 10:15:08 GMT");
    c.usrLogoURL = QStringLiteral("https://www.example.de/logo.png");
    c.usrLogoLink = QStringLiteral("https://www.example.de/");
    c.usrLogoTitel = QStringLiteral("Logo");
    c.rssISO = QString::fromLatin1(charset);
    return c;
}

/** Deterministic items with 500-character HTML descriptions. */
QList<NewsItem> benchItems(int count)
{
    static const QString pattern = QString::fromUtf8(
        "<p>Die Straßenbahn fährt ab Montag wieder über den Ring.&nbsp;Fahrgäste zahlen 3 € "
        "für die <b>Tageskarte</b> &amp; Kinder fahren frei. \"Endlich!\", sagt die Sprecherin.</p>");
    QList<NewsItem> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        NewsItem n;
        const QString num = QString::number(i);
        n[NewsItem::rss_titel] = QStringLiteral("Nachricht Nummer ") + num;
        n[NewsItem::rss_link] = QStringLiteral("https://www.example.de/nachrichten/") + num + QStringLiteral(".html");
        QString description = num + QLatin1Char(' ');
        while (description.size() < 500)
            description.append(pattern);
        description.truncate(500);
        n[NewsItem::rss_beschreibung] = description;
        n[NewsItem::rss_autor] = QStringLiteral("Anna Autorin");
        n[NewsItem::rss_email] = QStringLiteral("anna@example.de");
        n[NewsItem::rss_erscheinung] = QStringLiteral("Fri, 18 Dec 2026 09:%1:%2 GMT")
                                           .arg((i / 60) % 60, 2, 10, QLatin1Char('0'))
                                           .arg(i % 60, 2, 10, QLatin1Char('0'));
        n[NewsItem::rss_guid] = QStringLiteral("{00000000-0000-4000-8000-%1}").arg(i, 12, 10, QLatin1Char('0'));
        n[NewsItem::rss_kategorie] = QStringLiteral("Verkehr");
        if (i % 4 == 0) {
            n[NewsItem::rss_anhang] = QStringLiteral("https://www.example.de/fahrplan") + num + QStringLiteral(".pdf");
            n[NewsItem::rss_groesse] = QString::number(10000 + i);
            n[NewsItem::rss_mime] = QStringLiteral("application/pdf");
        }
        items.append(n);
    }
    return items;
}

void runRss(benchmark::State &state, const char *charset)
{
    const ChannelProperties channel = benchChannel(charset);
    const QList<NewsItem> items = benchItems(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const Expected<QByteArray> r = FeedWriter::writeRss(channel, items);
        if (!r) {
            state.SkipWithError("writeRss failed");
            break;
        }
        bytes = r->size();
        benchmark::DoNotOptimize(r->data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(state.range(0));
}

void BM_Rss(benchmark::State &state, const char *charset) { runRss(state, charset); }

void BM_Html(benchmark::State &state)
{
    const ChannelProperties channel = benchChannel("ISO-8859-1");
    const QList<NewsItem> items = benchItems(int(state.range(0)));
    qint64 bytes = 0;
    for (auto _ : state) {
        const Expected<QByteArray> r = FeedWriter::writeHtml(channel, items);
        bytes = r->size();
        benchmark::DoNotOptimize(r->data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetComplexityN(state.range(0));
}

BENCHMARK_CAPTURE(BM_Rss, utf8, "UTF-8")->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_Rss, latin1, "ISO-8859-1")->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_Rss, latin9, "ISO-8859-15")->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
// Every single-byte set of the encoding list at 10,000 items, each right after ISO-8859-1, so that the two
// times of a pair are taken under the same load of the machine (bench/repeat.py --paired).
const int registerSingleByteSets = [] {
    static const char *const sets[] = {"ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6",
                                       "ISO-8859-7", "ISO-8859-8", "ISO-8859-9", "ISO-8859-10", "ISO-8859-11",
                                       "ISO-8859-13", "ISO-8859-14", "ISO-8859-15", "ISO-8859-16"};
    for (const char *set : sets) {
        benchmark::RegisterBenchmark((std::string("BM_RssSet/ISO-8859-1_before_") + set).c_str(), runRss, "ISO-8859-1")
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BM_RssSet/") + set).c_str(), runRss, set)
            ->Arg(10000)
            ->Unit(benchmark::kMillisecond);
    }
    return 0;
}();
BENCHMARK(BM_Html)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

int writeItems(const char *path, int count)
{
    const ChannelProperties c = benchChannel("UTF-8");
    QJsonObject channel{{QStringLiteral("title"), c.usrTitel},
                        {QStringLiteral("description"), c.usrBeschreibung},
                        {QStringLiteral("link"), c.usrLink},
                        {QStringLiteral("email"), c.usrEmail},
                        {QStringLiteral("name"), c.usrName},
                        {QStringLiteral("copyright"), c.usrCopyright},
                        {QStringLiteral("language"), c.usrSprache},
                        {QStringLiteral("pubDate"), c.usrErscheinung},
                        {QStringLiteral("lastBuildDate"), c.usrlast},
                        {QStringLiteral("logoUrl"), c.usrLogoURL},
                        {QStringLiteral("logoTitle"), c.usrLogoTitel}};
    QJsonArray array;
    for (const NewsItem &n : benchItems(count)) {
        QJsonArray fields;
        for (const QString &f : n.fields)
            fields.append(f);
        array.append(fields);
    }
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("channel"), channel}, {QStringLiteral("items"), array}})
                   .toJson(QJsonDocument::Compact));
    return file.error() == QFileDevice::NoError ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const char *itemsPath = nullptr;
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-items=", 14) == 0)
            itemsPath = argv[i] + 14;
        else if (std::strncmp(argv[i], "--count=", 8) == 0)
            count = std::atoi(argv[i] + 8);
    }
    if (itemsPath)
        return writeItems(itemsPath, count);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
