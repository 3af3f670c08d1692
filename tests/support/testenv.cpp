#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <iconv.h>

namespace TestEnv {

namespace {
QString g_root;
}

void setRoot(const QString &root) { g_root = root; }

void prepareProcess(const QString &root)
{
    setRoot(root);
    qputenv("KURIANDO_HOME", (root + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (root + QStringLiteral("/data")).toUtf8());
}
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

QByteArray iconvOwnBytes(const char *charset, QStringView text)
{
    const iconv_t cd = iconv_open(charset, "UTF-32LE");
    if (cd == iconv_t(-1))
        return "unknown set";
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            cp = QChar::surrogateToUcs4(char16_t(cp), text[++i].unicode());
        const uchar in[4] = {uchar(cp), uchar(cp >> 8), uchar(cp >> 16), uchar(cp >> 24)};
        char *src = reinterpret_cast<char *>(const_cast<uchar *>(in));
        size_t srcLeft = 4;
        char buffer[8];
        char *dst = buffer;
        size_t dstLeft = sizeof buffer;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1))
            out.append("&#" + QByteArray::number(uint(cp)) + ';');
        else
            out.append(buffer, qsizetype(sizeof buffer - dstLeft));
    }
    iconv_close(cd);
    return out;
}

} // namespace TestEnv
