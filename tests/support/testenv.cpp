#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace TestEnv {

namespace {
QString g_root;
}

void setRoot(const QString &root) { g_root = root; }
QString root() { return g_root; }

QString makeDir(const QString &name)
{
    const QString path = g_root + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QString fixture(const QString &name)
{
    return QStringLiteral(KURIANDO_TEST_SOURCE_DIR "/fixtures/") + name;
}

} // namespace TestEnv
