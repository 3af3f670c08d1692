// The description editor's control on the browser engine: first and second opening, a 400 KB description set,
// read back and edited, and the memory of the program with all engine processes (proportional set size).
// A timed command: htmled_bench [runs]; prints one line per measurement and run.
#include "app/widgets/coolbar.h"
#include "editor/htmled.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QtTest/QTest>

#include <cstdio>
#include <memory>

namespace {

bool waitReady(HTMLed *ed)
{
    return QTest::qWaitFor([ed] { return ed->IsReady(); }, 60000);
}

/**
 * A real-looking description of about bytes: paragraphs with links, lists, tables and a picture from the web every
 * twentieth block; KIND=pictures gives every block a picture, KIND=plain only paragraphs.
 */
QString description(int bytes)
{
    const QByteArray kind = qgetenv("KIND");
    QString html;
    for (int i = 0; html.size() < bytes; ++i) {
        html += QStringLiteral("<p id=\"p%1\">Neu im Shop: <b>Äpfel</b> &amp; Birnen, <a href=\"http://x.de/%1\" title=\"Seite %1\">mehr</a> "
                               "E=mc<sup>2</sup></p>")
                    .arg(i);
        if (kind == "plain")
            continue;
        if (kind == "pictures" || i % 20 == 0)
            html += QStringLiteral("<img src=\"http://x.de/b%1.png\" alt=\"Bild\">").arg(i);
        html += QStringLiteral("<ul><li>eins</li><li>zwei</li></ul><table border=\"1\"><tr><td>Zelle %1</td></tr></table>").arg(i);
    }
    return html;
}

/** Proportional set size in kB of a process and all its descendants (the engine's processes). */
long pssTree(long pid)
{
    long total = 0;
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (rollup.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : rollup.readAll().split('\n')) {
            if (line.startsWith("Pss:"))
                total += line.mid(4).trimmed().split(' ').first().toLong();
        }
    }
    const QStringList tasks = QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile children(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (!children.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &child : children.readAll().split(' ')) {
            if (!child.trimmed().isEmpty())
                total += pssTree(child.trimmed().toLong());
        }
    }
    return total;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const long base = pssTree(QCoreApplication::applicationPid());

    QElapsedTimer timer;
    timer.start();
    auto ed = std::make_unique<HTMLed>();
    ed->resize(800, 600);
    ed->show();
    ed->SetDocumentHTML(QStringLiteral("<b>kurz</b>"));
    if (!waitReady(ed.get()))
        return 1;
    std::printf("first opening: %lld ms\n", timer.elapsed());
    QTest::qWait(500);
    std::printf("memory, bare editor (program and engine processes, PSS): %ld MB (program before: %ld MB)\n",
                pssTree(QCoreApplication::applicationPid()) / 1024, base / 1024);

    ed.reset();
    timer.restart();
    ed = std::make_unique<HTMLed>();
    ed->resize(800, 600);
    ed->show();
    ed->SetDocumentHTML(QStringLiteral("<b>kurz</b>"));
    if (!waitReady(ed.get()))
        return 1;
    std::printf("second opening: %lld ms\n", timer.elapsed());

    const QString big = description(400 * 1024);
    timer.restart();
    ed->SetDocumentHTML(big);
    if (!waitReady(ed.get()))
        return 1;
    std::printf("setting %lld KB: %lld ms\n", (long long)big.toUtf8().size() / 1024, timer.elapsed());
    timer.restart();
    const QString back = ed->DocumentHTML();
    std::printf("reading it back: %lld us (%s)\n", timer.nsecsElapsed() / 1000, back == big ? "unchanged" : "CHANGED");

    {
        bool caught = false;
        QObject::connect(ed.get(), &HTMLed::CaughtUp, ed.get(), [&] { caught = true; });
        timer.restart();
        QWebEnginePage *page = ed->View->page();
        page->runJavaScript(QStringLiteral("kuriando.report(1)"), QWebEngineScript::ApplicationWorld);
        (void)QTest::qWaitFor([&] { return caught; }, 60000);
        std::printf("the page reports it (serialized and handed over): %lld ms\n", timer.elapsed());
        QVariant t;
        bool got = false;
        page->runJavaScript(QStringLiteral("(function(){const a=performance.now(); kuriando.report(2); const b=performance.now(); return [b-a, 0];})()"),
                            QWebEngineScript::ApplicationWorld, [&](const QVariant &v) { t = v; got = true; });
        (void)QTest::qWaitFor([&] { return got; }, 60000);
        std::printf("of it inside the page (serializing, sending): %.0f ms\n", t.toList().value(0).toDouble());
    }
    ed->View->setFocus();
    int changes = 0;
    QObject::connect(ed.get(), &HTMLed::DocumentChanged, ed.get(), [&] { ++changes; });
    timer.restart();
    QTest::keyClick(ed->View->focusProxy(), Qt::Key_X);
    if (!QTest::qWaitFor([&] { return changes > 0; }, 60000))
        return 1;
    std::printf("one key typed into it, until the fragment is back: %lld ms (%lld KB)\n", timer.elapsed(),
                (long long)ed->DocumentHTML().toUtf8().size() / 1024);
    QTest::qWait(500);
    std::printf("memory with it: %ld MB\n", pssTree(QCoreApplication::applicationPid()) / 1024);
    return 0;
}
