#include "app/feed/newsfile.h"

#include <QSaveFile>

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

ReadResult readSeparated(const QString &path, QChar separator)
{
    ReadResult result;
    const TextFile::ReadResult file = TextFile::read(path);
    if (!file.ok) {
        result.error = file.error;
        return result;
    }
    // One pass over the whole text instead of one copy per line.
    QString text = file.text;
    text.replace(separator, QLatin1Char('\t'));
    result.rows = TextFile::splitLines(text);
    result.ok = true;
    return result;
}

ReadResult read(const QString &path)
{
    return readSeparated(path, QLatin1Char('~'));
}

namespace {
// TAB and "~" are ASCII, so the swap can run on the UTF-8 bytes.
void appendLine(QByteArray &out, const QString &row)
{
    const qsizetype start = out.size();
    out.append(row.toUtf8());
    char *data = out.data();
    for (qsizetype i = start; i < out.size(); ++i) {
        if (data[i] == '\t')
            data[i] = '~';
    }
    out.append("\r\n", 2);
}
} // namespace

QByteArray serialize(const QStringList &rows)
{
    QByteArray out;
    for (const QString &r : rows)
        appendLine(out, r);
    return out;
}

TextFile::WriteResult write(const QString &path, int rowCount, const std::function<QString(int)> &rowAt)
{
    TextFile::WriteResult result;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(path, file.errorString());
        return result;
    }
    constexpr qsizetype kChunk = 1 << 20;
    QByteArray buffer;
    buffer.reserve(kChunk + 4096);
    bool ok = true;
    for (int i = 0; i < rowCount && ok; ++i) {
        appendLine(buffer, rowAt(i));
        if (buffer.size() >= kChunk) {
            ok = file.write(buffer) == buffer.size();
            buffer.resize(0);
        }
    }
    ok = ok && file.write(buffer) == buffer.size() && file.commit();
    if (!ok) {
        result.error = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden: %2").arg(path, file.errorString());
        file.cancelWriting();
        return result;
    }
    result.ok = true;
    return result;
}

TextFile::WriteResult write(const QString &path, const QStringList &rows)
{
    return write(path, int(rows.size()), [&rows](int i) { return rows.at(i); });
}

} // namespace NewsFile
