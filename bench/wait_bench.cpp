// How long the calling thread's event loop goes without a turn while the program waits on the network, and how
// long a wait takes to end after its cancel. A 1 ms timer on the calling thread records the longest gap between
// two of its turns during each wait. The peers are the tests' own on 127.0.0.1: a listener that never greets, one
// that greets and never answers the login, a pyftpdlib server whose data connections stall, one that serves a
// large file and a folder of 10,000 files, a web server that never answers. The limits are cut to 5 s so that the
// waits that cannot be cancelled end.
#include "app/core/httpdownload.h"
#include "app/ftplib/ftplib.h"
#include "support/ftpserver.h"
#include "support/scriptedhttppeer.h"
#include "support/silentpeer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#if __has_include("app/core/curlwait.h")
#define WAITS_CAN_BE_CANCELLED 1
#else
#define WAITS_CAN_BE_CANCELLED 0
#endif

namespace {

constexpr int limitSeconds = 5;
int runs = 3;
qint64 megabytes = 200;
int listedFiles = 10000;

struct Measure {
    qint64 longestGapMs = 0;
    qint64 waitMs = 0;
    qint64 cancelToEndMs = -1; // -1: the cancel was not seen before the wait ended
    bool cancelTried = false;
};

/** Runs wait while a 1 ms timer records the longest pause between its turns; the cancel (if any) fires after
 *  cancelAfterMs on this thread's event loop. */
Measure measure(const std::function<void()> &wait, int cancelAfterMs, const std::function<void()> &cancel)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    qint64 cancelledAt = -1;
    QTimer canceller;
    canceller.setSingleShot(true);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        cancelledAt = clock.elapsed();
        if (cancel)
            cancel();
    });
    ticker.start();
    if (cancelAfterMs >= 0)
        canceller.start(cancelAfterMs);
    last = clock.elapsed();
    const qint64 began = last;
    wait();
    const qint64 ended = clock.elapsed();
    longest = std::max(longest, ended - last);
    Measure m;
    m.longestGapMs = longest;
    m.waitMs = ended - began;
    m.cancelTried = cancelAfterMs >= 0;
    if (cancelledAt >= 0 && cancelAfterMs >= 0)
        m.cancelToEndMs = ended - cancelledAt;
    return m;
}

std::map<std::string, std::vector<Measure>> results;
std::vector<std::string> order;

void record(const std::string &name, const Measure &m)
{
    if (!results.count(name))
        order.push_back(name);
    results[name].push_back(m);
}

std::string spread(std::vector<qint64> v)
{
    if (v.empty())
        return "-";
    std::sort(v.begin(), v.end());
    char text[96];
    std::snprintf(text, sizeof text, "%lld / %lld / %lld", static_cast<long long>(v.front()),
                  static_cast<long long>(v[v.size() / 2]), static_cast<long long>(v.back()));
    return text;
}

// What the FTP client's notify does with each signal of a transfer.
const FtpNotify processEvents = [] { QCoreApplication::processEvents(); };

void cancelFtp()
{
    FTPCancel();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--runs"))
            runs = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--megabytes"))
            megabytes = args[i + 1].toLongLong();
    }
    FtpLib::setTimeouts(limitSeconds, limitSeconds);
    HttpDownload::setLimits({qint64(megabytes + 1) * 1024 * 1024, limitSeconds, limitSeconds, limitSeconds});

    QTemporaryDir work;
    const QString local = work.filePath(QStringLiteral("local"));
    QDir().mkpath(local);

    FtpServer server(QStringLiteral("bench"), QStringLiteral("bench"));
    FtpServer stalling(QStringLiteral("bench"), QStringLiteral("bench"));
    stalling.stallDataAfter(64 * 1024);
    if (!server.start() || !stalling.start()) {
        std::fprintf(stderr, "FTP server: %s%s\n", qPrintable(server.errorString()), qPrintable(stalling.errorString()));
        return 1;
    }
    {
        QFile big(server.localPath(QStringLiteral("big.bin")));
        big.open(QIODevice::WriteOnly);
        const QByteArray block(1024 * 1024, 'b');
        for (qint64 i = 0; i < megabytes; ++i)
            big.write(block);
        QFile::copy(big.fileName(), local + QStringLiteral("/big.bin"));
        QFile stalled(stalling.localPath(QStringLiteral("stalled.bin")));
        stalled.open(QIODevice::WriteOnly);
        stalled.write(QByteArray(1024 * 1024, 's'));
        QDir(server.root()).mkpath(QStringLiteral("many"));
        for (int i = 0; i < listedFiles; ++i)
            QFile(server.localPath(QStringLiteral("many/datei %1.txt").arg(i, 5, 10, QLatin1Char('0')))).open(QIODevice::WriteOnly);
    }
    SilentPeer neverGreets;
    SilentPeer neverAnswers("220 ready\r\n");
    ScriptedHttpPeer silentWeb{QByteArray()};
    if (!neverGreets.start() || !neverAnswers.start() || !silentWeb.start())
        return 1;
    const QString host = QStringLiteral("127.0.0.1");
    const QString user = QStringLiteral("bench");

    for (int run = 0; run < runs; ++run) {
        record("connect: host never greets", measure([&] { FTPConnect(host, user, user, neverGreets.port()); }, 1000, cancelFtp));
        record("connect: no answer to USER", measure([&] { FTPConnect(host, user, user, neverAnswers.port()); }, 1000, cancelFtp));

        const int stalledHandle = FTPConnect(host, user, user, stalling.port());
        record("download: data connection stalls", measure([&] {
                   FTPFileDownload(stalledHandle, processEvents, host, QStringLiteral("stalled.bin"),
                                   local + QStringLiteral("/stalled.bin"), FtpModeBinary);
               },
                                                     1000, cancelFtp));
        FTPQuit(stalledHandle);

        bool webCancelled = false;
        record("web download: server never answers", measure([&] {
                   (void)HttpDownload::downloadToFile(silentWeb.url(QStringLiteral("bild.png")), local + QStringLiteral("/bild.png")
#if WAITS_CAN_BE_CANCELLED
                                                    ,
                                                [&](qint64) { return !webCancelled; }
#endif
                   );
               },
                                                       1000, [&] { webCancelled = true; }));

        const int handle = FTPConnect(host, user, user, server.port());
        QElapsedTimer throughput;
        throughput.start();
        record("200 MB upload", measure([&] {
                   FTPFileUpload(handle, processEvents, host, QStringLiteral("/up.bin"), local + QStringLiteral("/big.bin"),
                                 FtpModeBinary);
               },
                                        -1, {}));
        record("200 MB download", measure([&] {
                   FTPFileDownload(handle, processEvents, host, QStringLiteral("/big.bin"), local + QStringLiteral("/down.bin"),
                                   FtpModeBinary);
               },
                                          -1, {}));
        record("200 MB download, cancelled after 300 ms", measure([&] {
                   FTPFileDownload(handle, processEvents, host, QStringLiteral("/big.bin"), local + QStringLiteral("/down.bin"),
                                   FtpModeBinary);
               },
                                                            300, cancelFtp));
        FTPChangeDir(handle, QStringLiteral("/many"));
        record("listing of 10,000 files", measure([&] {
                   QStringList lines;
                   FTPFileListEx(handle, host, lines);
               },
                                                  -1, {}));
        FTPQuit(handle);
    }

    std::printf("%d runs, %s; min / median / max in ms; \"never seen\": the wait ended by its limit\n", runs,
                WAITS_CAN_BE_CANCELLED ? "waits on a worker" : "waits on the calling thread");
    std::printf("  %-42s %-22s %-22s %s\n", "wait", "longest loop gap", "cancel to end", "whole wait");
    for (const std::string &name : order) {
        std::vector<qint64> gaps, cancels, waits;
        int unseen = 0;
        for (const Measure &m : results[name]) {
            gaps.push_back(m.longestGapMs);
            waits.push_back(m.waitMs);
            if (m.cancelToEndMs >= 0)
                cancels.push_back(m.cancelToEndMs);
            else
                ++unseen;
        }
        std::string cancelled;
        if (results[name].front().cancelTried) {
            cancelled = cancels.empty() ? std::string("never seen") : spread(cancels);
            if (unseen > 0 && !cancels.empty())
                cancelled += " (" + std::to_string(unseen) + " unseen)";
        }
        std::printf("  %-42s %-22s %-22s %s\n", name.c_str(), spread(gaps).c_str(), cancelled.c_str(), spread(waits).c_str());
    }
    return 0;
}
