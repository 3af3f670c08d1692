// Upload and download of a 200 MB file on loopback through the library and through the curl command line
// against the same pyftpdlib server, and the listing of a folder of 10,000 files.
#include "app/ftplib/ftplib.h"
#include "support/ftpserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>

namespace {

constexpr qint64 fileSize = 200LL * 1024 * 1024;
constexpr int listedFiles = 10000;

FtpServer *server = nullptr;
QTemporaryDir *work = nullptr;
int handle = 0;
std::map<std::string, double> bestSeconds;

QString workFile(const QString &name)
{
    return work->filePath(name);
}

void record(const std::string &name, double seconds)
{
    auto it = bestSeconds.find(name);
    if (it == bestSeconds.end() || seconds < it->second)
        bestSeconds[name] = seconds;
}

QString remoteUrl(const QString &name)
{
    return QStringLiteral("ftp://127.0.0.1:%1/%2F").arg(server->port()) + name;
}

// The password reaches curl through a netrc file, never on its command line.
bool runCurl(const QStringList &arguments)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"), QStringList{QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("--netrc-file"),
                                                   workFile(QStringLiteral("netrc"))}
                                           + arguments);
    return curl.waitForFinished(-1) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
}

template <typename Run>
void timed(benchmark::State &state, const std::string &name, qint64 bytes, Run run)
{
    for (auto _ : state) {
        // Dirty pages of the last run are written out first, so that no run pays for another.
        ::sync();
        QElapsedTimer timer;
        timer.start();
        if (!run()) {
            state.SkipWithError("transfer failed");
            return;
        }
        const double seconds = double(timer.nsecsElapsed()) / 1e9;
        state.SetIterationTime(seconds);
        record(name, seconds);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void LibraryUpload(benchmark::State &state)
{
    timed(state, "library upload", fileSize, [] {
        return FTPFileUpload(handle, {}, server->host(), QStringLiteral("/lib_up.bin"), workFile(QStringLiteral("big.bin")),
                             FtpModeBinary)
            == 1;
    });
}

void CurlUpload(benchmark::State &state)
{
    timed(state, "curl upload", fileSize, [] {
        return runCurl({QStringLiteral("-T"), workFile(QStringLiteral("big.bin")), remoteUrl(QStringLiteral("curl_up.bin"))});
    });
}

void LibraryDownload(benchmark::State &state)
{
    timed(state, "library download", fileSize, [] {
        return FTPChangeDir(handle, QStringLiteral("/")) == 1
            && FTPFileDownload(handle, {}, server->host(), QStringLiteral("big.bin"), workFile(QStringLiteral("lib_down.bin")),
                               FtpModeBinary)
            == 1;
    });
}

void CurlDownload(benchmark::State &state)
{
    timed(state, "curl download", fileSize, [] {
        return runCurl({QStringLiteral("-o"), workFile(QStringLiteral("curl_down.bin")), remoteUrl(QStringLiteral("big.bin"))});
    });
}

void ListTenThousandFiles(benchmark::State &state)
{
    if (FTPChangeDir(handle, QStringLiteral("/many")) != 1) {
        state.SkipWithError("no folder");
        return;
    }
    timed(state, "listing", 0, [] {
        QStringList lines;
        return FTPFileListEx(handle, server->host(), lines) == listedFiles - 1;
    });
}

BENCHMARK(CurlUpload)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryUpload)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(CurlDownload)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryDownload)->UseManualTime()->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(ListTenThousandFiles)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

bool prepare()
{
    QFile big(workFile(QStringLiteral("big.bin")));
    if (!big.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    quint32 x = 12345;
    for (char &b : block) {
        x = x * 1664525u + 1013904223u;
        b = char(x >> 24);
    }
    for (qint64 written = 0; written < fileSize; written += block.size())
        big.write(block);
    big.close();
    QFile::copy(workFile(QStringLiteral("big.bin")), server->localPath(QStringLiteral("big.bin")));
    QDir(server->root()).mkpath(QStringLiteral("many"));
    for (int i = 0; i < listedFiles; ++i) {
        QFile f(server->localPath(QStringLiteral("many/datei %1.txt").arg(i, 5, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    QFile netrc(workFile(QStringLiteral("netrc")));
    if (!netrc.open(QIODevice::WriteOnly))
        return false;
    netrc.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    netrc.write(QStringLiteral("machine 127.0.0.1 login %1 password %2\n").arg(server->user(), server->password()).toUtf8());
    return true;
}

double megabytesPerSecond(const std::string &name)
{
    return double(fileSize) / (1024.0 * 1024.0) / bestSeconds[name];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FtpServer ftp(QStringLiteral("bench"), QStringLiteral("bench-pass"));
    QTemporaryDir temp;
    server = &ftp;
    work = &temp;
    if (!ftp.start() || !prepare()) {
        std::fprintf(stderr, "set-up failed: %s\n", qPrintable(ftp.errorString()));
        return 1;
    }
    handle = FTPConnect(ftp.host(), ftp.user(), ftp.password(), ftp.port());
    if (handle <= 0) {
        std::fprintf(stderr, "connect failed: %s\n", qPrintable(FTPStatusMsg()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FTPQuit(handle);

    std::printf("\nbest of runs, 200 MB on loopback:\n");
    for (const char *direction : {"upload", "download"}) {
        const double library = megabytesPerSecond(std::string("library ") + direction);
        const double curl = megabytesPerSecond(std::string("curl ") + direction);
        std::printf("  %-8s library %7.1f MB/s   curl %7.1f MB/s   ratio %.2f\n", direction, library, curl, library / curl);
    }
    std::printf("  listing of %d files: %.0f ms\n", listedFiles, bestSeconds["listing"] * 1000.0);
    return 0;
}
