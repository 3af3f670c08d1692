#include "app/feed/newsfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace NewsFile {

namespace {
constexpr Column kColumns[kFieldCount] = {
    {"rss_titel", "Titel", 3000},         {"rss_link", "Link", 1715},
    {"rss_beschreibung", "Beschreibung", 1715}, {"rss_autor", "Autor", 1715},
    {"rss_email", "E-Mail", 1715},        {"rss_homepage", "Homepage", 1715},
    {"rss_erscheinung", "Erscheinung", 1715}, {"rss_guid", "GUID", 1715},
    {"rss_copyright", "Copyright", 1715}, {"rss_anhang", "Anhang", 1715},
    {"rss_groesse", "Groesse", 1715},     {"rss_mime", "Mime", 1715},
    {"rss_kategorie", "Kategorie", 1715},
};
} // namespace

const Column *columns() { return kColumns; }

QString lineFromRow(const QString &row)
{
    QString line = row;
    line.replace(QLatin1Char('\t'), QLatin1Char('~'));
    return line;
}

namespace {

/** Replaces every byte from by to; 16 bytes a step where SSE2 is there. */
void replaceByte(char *data, qsizetype n, char from, char to)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i match = _mm_set1_epi8(from);
    const __m128i with = _mm_set1_epi8(to);
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i hit = _mm_cmpeq_epi8(v, match);
        if (_mm_movemask_epi8(hit) != 0)
            _mm_storeu_si128(reinterpret_cast<__m128i *>(data + i),
                             _mm_or_si128(_mm_and_si128(hit, with), _mm_andnot_si128(hit, v)));
    }
#endif
    for (; i < n; ++i) {
        if (data[i] == from)
            data[i] = to;
    }
}

QString unreadable(const QString &path)
{
    return QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(path);
}

} // namespace

Utf8RowsResult readUtf8Rows(const QString &path, char separator)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Error(Error::Cause::FileNotFound, unreadable(path));
    if (!info.isFile())
        return Error(Error::Cause::Other, unreadable(path));
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        return Error(Error::causeOfFileError(file.error(), errno), unreadable(path));
    QList<QByteArray> rows;
    // Blocks keep the peak at the rows themselves; a line cut by a block's end moves to the next block.
    constexpr qsizetype kBlock = 1 << 20;
    const QByteArray bom("\xEF\xBB\xBF");
    QByteArray block;
    qsizetype carried = 0;
    // The carried bytes were searched already: only a CR at their end can be there.
    qsizetype searched = 0;
    bool first = true;
    bool hadBom = false;
    bool utf8 = true;
    for (;;) {
        // A line longer than a block grows the buffer geometrically, not by one block each time.
        if (block.capacity() < carried + kBlock)
            block.reserve(std::max(block.capacity() * 2, carried + kBlock));
        block.resize(carried + kBlock);
        errno = 0;
        const qint64 n = file.read(block.data() + carried, kBlock);
        if (n < 0)
            return Error(Error::causeOfFileError(file.error(), errno), unreadable(path));
        block.resize(carried + qsizetype(n));
        const bool atEnd = n == 0;
        qsizetype start = 0;
        if (first && (block.size() >= bom.size() || atEnd)) {
            first = false;
            hadBom = block.startsWith(bom);
            if (hadBom)
                start = bom.size();
        } else if (first) {
            carried = block.size();
            continue;
        }
        const char *data = block.constData();
        const qsizetype size = block.size();
        qsizetype from = std::max(start, searched);
        for (;;) {
            const void *found = std::memchr(data + from, '\r', size_t(size - from));
            qsizetype end = found ? static_cast<const char *>(found) - data : size;
            if (!found && !atEnd)
                break;
            // A CR that ends the block waits for the next one: an LF may follow.
            if (found && end + 1 == size && !atEnd)
                break;
            if (!found && start == size)
                break;
            QByteArray row(data + start, end - start);
            replaceByte(row.data(), row.size(), separator, '\t');
            if (utf8 && !QByteArrayView(row).isValidUtf8())
                utf8 = false;
            rows.append(std::move(row));
            start = found ? end + 1 : size;
            if (found && start < size && data[start] == '\n')
                ++start;
            from = start;
        }
        if (atEnd)
            break;
        carried = size - start;
        std::memmove(block.data(), data + start, size_t(carried));
        searched = carried > 0 && block.at(carried - 1) == '\r' ? carried - 1 : carried;
    }
    if (!utf8) {
        // Not UTF-8 throughout: every byte is a Windows-1252 character, the BOM's too.
        if (hadBom) {
            if (rows.isEmpty())
                rows.append(bom);
            else
                rows.first().prepend(bom);
        }
        for (QByteArray &row : rows)
            row = TextFile::decodeWindows1252(row).toUtf8();
    }
    return rows;
}

ReadResult readSeparated(const QString &path, QChar separator)
{
    Utf8RowsResult file = readUtf8Rows(path, char(separator.toLatin1()));
    if (!file)
        return file.error();
    QStringList rows;
    rows.reserve(file->size());
    for (QByteArray &row : file.value()) {
        rows.append(QString::fromUtf8(row));
        row = QByteArray();
    }
    return rows;
}

ReadResult read(const QString &path)
{
    return readSeparated(path, QLatin1Char('~'));
}

namespace {
// TAB and "~" are ASCII, so the swap can run on the UTF-8 bytes.
void appendLine(QByteArray &out, QByteArrayView row)
{
    const qsizetype start = out.size();
    out.append(row);
    replaceByte(out.data() + start, row.size(), '\t', '~');
    out.append("\r\n", 2);
}
} // namespace

QByteArray serialize(const QStringList &rows)
{
    QByteArray out;
    for (const QString &r : rows)
        appendLine(out, r.toUtf8());
    return out;
}

TextFile::WriteResult writeUtf8Rows(const QString &path, int rowCount, const std::function<QByteArray(int)> &rowAt)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return TextFile::writeError(path, file, errno);
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray buffer;
    buffer.reserve(kChunk + 4096);
    bool ok = true;
    errno = 0;
    for (int i = 0; i < rowCount && ok; ++i) {
        appendLine(buffer, rowAt(i));
        if (buffer.size() >= kChunk) {
            ok = file.write(buffer) == buffer.size();
            buffer.resize(0);
        }
    }
    ok = ok && file.write(buffer) == buffer.size() && file.commit();
    if (!ok) {
        const Error error = TextFile::writeError(path, file, errno);
        file.cancelWriting();
        return error;
    }
    return {};
}

TextFile::WriteResult write(const QString &path, int rowCount, const std::function<QString(int)> &rowAt)
{
    return writeUtf8Rows(path, rowCount, [&rowAt](int i) { return rowAt(i).toUtf8(); });
}

TextFile::WriteResult write(const QString &path, const QStringList &rows)
{
    return write(path, int(rows.size()), [&rows](int i) { return rows.at(i); });
}

} // namespace NewsFile
