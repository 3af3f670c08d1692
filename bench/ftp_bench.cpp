// The FTP library against the curl command line under the same conditions: each transfer connects, logs in,
// moves the file and quits, on both sides, against a vsftpd on 127.0.0.1 that run_ftp_bench.sh starts. curl's
// figure is its own timing of those steps (time_total), so its process start is not counted against it.
// Downloads are measured twice: into a tmpfs folder (the library's fdatasync costs nothing there) and into a disk
// folder, where curl's file is synced afterwards as the library syncs its own.
#include "app/ftplib/ftplib.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    int port = 0;
    QString serverRoot; // the server's folder "/up", local path
    QString memoryDir;  // tmpfs
    QString diskDir;
    int runs = 5;
    qint64 megabytes = 200;
    int listedFiles = 10000;
};

Options options;
const QString host = QStringLiteral("127.0.0.1");
const QString user = QStringLiteral("anonymous");
const QString password = QStringLiteral("bench@example.org");

QString url(const QString &remote)
{
    return QStringLiteral("ftp://127.0.0.1:%1/%2").arg(options.port).arg(remote);
}

/** curl's own time of the whole operation in seconds, < 0 on failure. The password comes from a netrc file. */
double curlSeconds(const QStringList &arguments)
{
    QProcess curl;
    curl.start(QStringLiteral("curl"), QStringList{QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("--netrc-file"),
                                                   QDir(options.memoryDir).filePath(QStringLiteral("netrc")),
                                                   QStringLiteral("-w"), QStringLiteral("%{time_total}")}
                                           + arguments);
    if (!curl.waitForFinished(-1) || curl.exitStatus() != QProcess::NormalExit || curl.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", curl.readAllStandardError().constData());
        return -1;
    }
    return curl.readAllStandardOutput().trimmed().toDouble();
}

/** Connect, log in, the transfer, quit: seconds, < 0 on failure. */
template <typename Transfer>
double librarySeconds(Transfer transfer)
{
    QElapsedTimer timer;
    timer.start();
    const int handle = FTPConnect(host, user, password, options.port);
    if (handle <= 0 || !transfer(handle)) {
        std::fprintf(stderr, "library failed: %d %s\n", FTPStatusCode(), qPrintable(FTPStatusMsg()));
        FTPQuit(handle);
        return -1;
    }
    FTPQuit(handle);
    return double(timer.nsecsElapsed()) / 1e9;
}

double fileSyncSeconds(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    if (fd < 0 || ::fdatasync(fd) != 0)
        return -1;
    ::close(fd);
    return double(timer.nsecsElapsed()) / 1e9;
}

/** User and system CPU seconds of this process, or of its waited-for children. */
double cpuSeconds(int who)
{
    rusage u{};
    ::getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

std::map<std::string, std::vector<double>> figures; // name -> one value per run
std::vector<std::string> order;

void record(const std::string &name, double value)
{
    if (!figures.count(name))
        order.push_back(name);
    figures[name].push_back(value);
}

std::string minMedianMax(std::vector<double> v, const char *format)
{
    std::sort(v.begin(), v.end());
    const double median = v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    char text[128];
    std::snprintf(text, sizeof text, (std::string(format) + " / " + format + " / " + format).c_str(), v.front(), median,
                  v.back());
    return text;
}

bool prepare()
{
    QFile big(QDir(options.memoryDir).filePath(QStringLiteral("big.bin")));
    if (!big.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    quint32 x = 12345;
    for (char &b : block) {
        x = x * 1664525u + 1013904223u;
        b = char(x >> 24);
    }
    for (qint64 i = 0; i < options.megabytes; ++i)
        big.write(block);
    big.close();
    // A text file of the same size: lines of 100 characters ended by CR LF, for the text-mode upload.
    QFile text(QDir(options.memoryDir).filePath(QStringLiteral("big.txt")));
    if (!text.open(QIODevice::WriteOnly))
        return false;
    QByteArray lines;
    while (lines.size() < 1024 * 1024 - 102)
        lines.append(QByteArray(100, 'x') + "\r\n");
    for (qint64 i = 0; i < options.megabytes; ++i)
        text.write(lines);
    text.close();
    if (!QFile::copy(big.fileName(), QDir(options.serverRoot).filePath(QStringLiteral("big.bin"))))
        return false;
    QDir(options.serverRoot).mkpath(QStringLiteral("many"));
    for (int i = 0; i < options.listedFiles; ++i) {
        QFile f(QDir(options.serverRoot).filePath(QStringLiteral("many/datei %1.txt").arg(i, 5, 10, QLatin1Char('0'))));
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    QFile netrc(QDir(options.memoryDir).filePath(QStringLiteral("netrc")));
    if (!netrc.open(QIODevice::WriteOnly))
        return false;
    netrc.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    netrc.write(QStringLiteral("machine 127.0.0.1 login %1 password %2\n").arg(user, password).toUtf8());
    return true;
}

/** Runs both, curl first in even runs and the library first in odd ones, so that neither gains from its place. */
template <typename Curl, typename Library>
void pair(int run, Curl curl, Library library)
{
    // Dirty pages of the transfer before are written out first, so that no transfer pays for another.
    if (run % 2 == 0) {
        ::sync();
        curl();
        ::sync();
        library();
    } else {
        ::sync();
        library();
        ::sync();
        curl();
    }
}

bool oneRun(int run)
{
    const QString source = QDir(options.memoryDir).filePath(QStringLiteral("big.bin"));
    const double mb = double(options.megabytes);
    auto rate = [mb](const std::string &name, double seconds) { record(name + " MB/s", mb / seconds); };

    double curlUp = -1;
    double libUp = -1;
    pair(
        run,
        [&] {
            const double cpu = cpuSeconds(RUSAGE_CHILDREN);
            curlUp = curlSeconds({QStringLiteral("-T"), source, url(QStringLiteral("up/curl_up.bin"))});
            record("upload curl CPU ms (with its process start)", (cpuSeconds(RUSAGE_CHILDREN) - cpu) * 1000);
        },
        [&] {
            const double cpu = cpuSeconds(RUSAGE_SELF);
            libUp = librarySeconds([&](int h) {
                return FTPFileUpload(h, {}, host, QStringLiteral("/up/lib_up.bin"), source, FtpModeBinary) == 1;
            });
            record("upload library CPU ms", (cpuSeconds(RUSAGE_SELF) - cpu) * 1000);
        });
    if (curlUp < 0 || libUp < 0)
        return false;
    rate("upload curl", curlUp);
    rate("upload library", libUp);
    record("upload ratio library/curl", curlUp / libUp);

    // Text mode: the library sends the lines with LF (libcurl makes CR LF of it again), curl -B as it reads them.
    const QString textSource = QDir(options.memoryDir).filePath(QStringLiteral("big.txt"));
    double curlText = -1;
    double libText = -1;
    pair(
        run, [&] { curlText = curlSeconds({QStringLiteral("-B"), QStringLiteral("-T"), textSource, url(QStringLiteral("up/curl_up.txt"))}); },
        [&] {
            libText = librarySeconds([&](int h) {
                return FTPFileUpload(h, {}, host, QStringLiteral("/up/lib_up.txt"), textSource, FtpModeText) == 1;
            });
        });
    if (curlText < 0 || libText < 0)
        return false;
    rate("text upload curl", curlText);
    rate("text upload library", libText);
    record("text upload ratio library/curl", curlText / libText);

    for (const bool disk : {false, true}) {
        const QString dir = disk ? options.diskDir : options.memoryDir;
        const std::string where = disk ? "download to disk" : "download to tmpfs";
        const QString curlTarget = QDir(dir).filePath(QStringLiteral("curl_down.bin"));
        const QString libTarget = QDir(dir).filePath(QStringLiteral("lib_down.bin"));
        QFile::remove(curlTarget);
        QFile::remove(libTarget);
        double curlDown = -1;
        double sync = 0;
        double libDown = -1;
        pair(
            run,
            [&] {
                curlDown = curlSeconds({QStringLiteral("-o"), curlTarget, url(QStringLiteral("up/big.bin"))});
                if (disk)
                    sync = fileSyncSeconds(curlTarget);
            },
            [&] {
                libDown = librarySeconds([&](int h) {
                    return FTPChangeDir(h, QStringLiteral("/up")) == 1
                        && FTPFileDownload(h, {}, host, QStringLiteral("big.bin"), libTarget, FtpModeBinary) == 1;
                });
            });
        if (curlDown < 0 || libDown < 0 || sync < 0)
            return false;
        rate(where + " curl", curlDown);
        rate(where + " library", libDown);
        record(where + " ratio library/curl", curlDown / libDown);
        if (disk) {
            record("fdatasync of the downloaded file ms", sync * 1000);
            rate("download to disk curl + fdatasync", curlDown + sync);
            record("download to disk ratio library/(curl + fdatasync)", (curlDown + sync) / libDown);
        }
    }

    const double list = librarySeconds([](int h) {
        QStringList lines;
        return FTPChangeDir(h, QStringLiteral("/up/many")) == 1 && FTPFileListEx(h, host, lines) == options.listedFiles - 1;
    });
    if (list < 0)
        return false;
    record("listing of 10,000 files incl. connect ms", list * 1000);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        const QString &key = args[i];
        const QString &value = args[i + 1];
        if (key == QLatin1String("--port"))
            options.port = value.toInt();
        else if (key == QLatin1String("--server-root"))
            options.serverRoot = value;
        else if (key == QLatin1String("--memory-dir"))
            options.memoryDir = value;
        else if (key == QLatin1String("--disk-dir"))
            options.diskDir = value;
        else if (key == QLatin1String("--runs"))
            options.runs = value.toInt();
        else if (key == QLatin1String("--megabytes"))
            options.megabytes = value.toLongLong();
    }
    if (options.port <= 0 || options.serverRoot.isEmpty() || options.memoryDir.isEmpty() || options.diskDir.isEmpty()) {
        std::fprintf(stderr, "start through bench/run_ftp_bench.sh (it runs the server)\n");
        return 2;
    }
    if (!prepare()) {
        std::fprintf(stderr, "set-up failed\n");
        return 1;
    }
    for (int run = 0; run < options.runs; ++run) {
        if (!oneRun(run))
            return 1;
    }
    std::printf("%d runs of %lld MB on loopback, vsftpd; min / median / max, each ratio within one run\n", options.runs,
                options.megabytes);
    for (const std::string &name : order) {
        const bool ratio = name.find("ratio") != std::string::npos;
        std::printf("  %-52s %s\n", name.c_str(), minMedianMax(figures[name], ratio ? "%.2f" : "%.0f").c_str());
    }
    return 0;
}
