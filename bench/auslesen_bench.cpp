// The import window with a feed of 20 MB in one line: download from a local web server, show and read the
// channel, then list its items; and, for comparison, a wrapping box laying out a long line whole.
#include "support/httpserver.h"

#include "app/core/httpdownload.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtext.h"
#include "tools/auslesen.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr qint64 FeedBytes = 20 * 1024 * 1024 - 4096;

QByteArray oneLineFeed(qint64 bytes)
{
    QByteArray feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><rss version=\"2.0\"><channel><title>Lang</title>"
                      "<description>Ein Feed in einer Zeile</description>";
    const QByteArray end = "</channel></rss>";
    for (int i = 1; feed.size() < bytes - 400; ++i)
        feed += QStringLiteral("<item><title>Nachricht %1 über Köln</title><link>https://www.example.de/%1</link>"
                               "<description>Text %1 mit &lt;b&gt;Markup&lt;/b&gt; und &amp;deg;</description>"
                               "<pubDate>Fri, 18 Dec 2026 09:00:00 GMT</pubDate></item>")
                    .arg(i)
                    .toUtf8();
    return feed + end;
}

struct Fixture {
    QTemporaryDir home;
    QTemporaryDir web;
    std::unique_ptr<HttpServer> server;
    QString url;

    Fixture()
    {
        qputenv("KURIANDO_HOME", home.path().toLocal8Bit());
        QFile file(web.filePath(QStringLiteral("long.xml")));
        if (file.open(QIODevice::WriteOnly))
            file.write(oneLineFeed(FeedBytes));
        file.close();
        server = std::make_unique<HttpServer>(web.path());
        if (!server->start())
            qFatal("The web server does not start");
        url = server->url(QStringLiteral("long.xml"));
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_DownloadAndShow(benchmark::State &state)
{
    for (auto _ : state) {
        auslesen *w = auslesen::instance();
        w->show();
        w->pub_url->SetText(fixture().url);
        w->pub_url->ClickButton();
        w->repaint();
        QCoreApplication::processEvents();
        if (w->herausg[0]->text() != QLatin1String("Lang"))
            state.SkipWithError("the channel was not read");
        state.PauseTiming();
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DownloadAndShow)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_List(benchmark::State &state)
{
    auslesen *w = auslesen::instance();
    w->show();
    w->pub_url->SetText(fixture().url);
    w->pub_url->ClickButton();
    for (auto _ : state) {
        w->Command3->click();
        w->repaint();
        QCoreApplication::processEvents();
        state.counters["rows"] = double(w->Grid1->RowCount());
    }
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_List)->Unit(benchmark::kMillisecond)->Iterations(3);

// A multi-line box of the window's size showing one line of the given length, wrapped or not.
void BM_LongLineBox(benchmark::State &state)
{
    const QString line = QString::fromUtf8(oneLineFeed(state.range(0)));
    for (auto _ : state) {
        QPlainTextEdit box;
        box.resize(616, 120);
        box.setLineWrapMode(state.range(1) ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        box.show();
        box.setPlainText(line);
        box.repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_LongLineBox)
    ->ArgNames({"chars", "wrap"})
    ->Args({64 * 1024, 0})
    ->Args({64 * 1024, 1})
    ->Args({256 * 1024, 0})
    ->Args({256 * 1024, 1})
    ->Args({1024 * 1024, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    fixture();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
