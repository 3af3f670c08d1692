// The FTP client window's two listings: a remote folder of 10,000 files (library, parse and rows of lvwRemote)
// from a pyftpdlib server on 127.0.0.1, and a local folder of 10,000 files into lvwLocale.
#include "app/ftplib/ftplib.h"
#include "app/widgets/listview.h"
#include "app/widgets/sevtext.h"
#include "ftp/ftp1.h"
#include "support/ftpserver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int kFiles = 10000;

FtpServer *server = nullptr;
QTemporaryDir *work = nullptr;

bool fill(const QString &folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int i = 0; i < kFiles; ++i) {
        QFile file(folder + QStringLiteral("/datei %1.txt").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly) || file.write("x", 1) != 1)
            return false;
    }
    return true;
}

void RemoteListing(benchmark::State &state)
{
    ftp1 *w = ftp1::instance();
    w->txtHostName->SetText(server->host());
    w->txtUserName->SetText(server->user());
    w->txtPassword->SetText(server->password());
    w->txtPort->SetText(QString::number(server->port()));
    w->cmdConnect_Click();
    if (!w->Connected || FTPChangeDir(w->ConnectionHandle, QStringLiteral("/viele")) == 0) {
        state.SkipWithError("no connection");
        return;
    }
    for (auto _ : state) {
        w->ListRemoteFolder(QString());
        if (w->lvwRemote->Count() != kFiles + 1)
            state.SkipWithError("wrong row count");
    }
    w->cmdConnect_Click();
}

void LocalListing(benchmark::State &state)
{
    ftp1 *w = ftp1::instance();
    const QString folder = work->filePath(QStringLiteral("viele"));
    for (auto _ : state) {
        w->ListLocalFolder(folder);
        if (w->lvwLocale->Count() != kFiles + 3)
            state.SkipWithError("wrong row count");
    }
}

BENCHMARK(RemoteListing)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(LocalListing)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir root;
    qputenv("KURIANDO_HOME", (root.path() + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir workDir;
    work = &workDir;
    FtpServer ftp;
    server = &ftp;
    if (!fill(ftp.localPath(QStringLiteral("viele"))) || !fill(workDir.filePath(QStringLiteral("viele")))) {
        std::fprintf(stderr, "cannot create the folders\n");
        return 1;
    }
    if (!ftp.start()) {
        std::fprintf(stderr, "%s\n", qPrintable(ftp.errorString()));
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
