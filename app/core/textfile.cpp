#include "app/core/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>

namespace TextFile {

namespace {
// Windows-1252 in 0x80..0x9F; 0 marks the five unassigned bytes, read as the C1 control of the same value.
constexpr char16_t kHighTable[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};
} // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F && kHighTable[b - 0x80] != 0)
            out.append(QChar(kHighTable[b - 0x80]));
        else
            out.append(QChar(char16_t(b)));
    }
    return out;
}

int windows1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return int(cp);
    for (int i = 0; i < 32; ++i) {
        if (kHighTable[i] == cp || (kHighTable[i] == 0 && cp == char32_t(0x80 + i)))
            return 0x80 + i;
    }
    return -1;
}

QByteArray encodeWindows1252(const QString &text, bool *lossless)
{
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    for (QChar ch : text) {
        const int b = windows1252Byte(ch.unicode());
        if (b >= 0) {
            out.append(char(b));
        } else {
            out.append('?');
            all = false;
        }
    }
    if (lossless)
        *lossless = all;
    return out;
}

QString decode(const QByteArray &bytes)
{
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(data);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

ReadResult read(const QString &path)
{
    const QString message = QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(path);
    const QFileInfo info(path);
    if (!info.exists())
        return Error(Error::Cause::FileNotFound, message);
    QFile file(path);
    if (!info.isFile())
        return Error(Error::Cause::Other, message);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return Error(Error::causeOfFileError(file.error(), errno), message);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error(Error::causeOfFileError(file.error(), errno), message);
    return decode(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), start);
        if (cr < 0) {
            lines.append(text.mid(start));
            break;
        }
        lines.append(text.mid(start, cr - start));
        start = cr + 1;
        if (start < n && text.at(start) == QLatin1Char('\n'))
            ++start;
    }
    return lines;
}

QString joinLines(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &l : lines)
        size += l.size() + 2;
    QString out;
    out.reserve(size);
    for (const QString &l : lines) {
        out.append(l);
        out.append(QLatin1String("\r\n"));
    }
    return out;
}

Error writeError(const QString &path, const QFileDevice &file, int systemError)
{
    const QString message = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(path, file.errorString());
    if (!QFileInfo(path).absoluteDir().exists())
        return Error(Error::Cause::PathNotFound, message);
    return Error(Error::causeOfFileError(file.error(), systemError), message);
}

WriteResult writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    // Cleared first: a refusal of Qt's own (a folder as target) sets no errno, and an older one must not count.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return writeError(path, file, errno);
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        const Error error = writeError(path, file, errno);
        file.cancelWriting();
        return error;
    }
    return {};
}

WriteResult writeLines(const QString &path, const QStringList &lines)
{
    return writeBytes(path, joinLines(lines).toUtf8());
}

} // namespace TextFile
