#include "app/feed/newsfile.h"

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

QString rowFromLine(const QString &line)
{
    QString row = line;
    row.replace(QLatin1Char('~'), QLatin1Char('\t'));
    return row;
}

QString lineFromRow(const QString &row)
{
    QString line = row;
    line.replace(QLatin1Char('\t'), QLatin1Char('~'));
    return line;
}

ReadResult read(const QString &path)
{
    ReadResult result;
    const TextFile::ReadResult file = TextFile::read(path);
    if (!file.ok) {
        result.error = file.error;
        return result;
    }
    const QStringList lines = TextFile::splitLines(file.text);
    result.rows.reserve(lines.size());
    for (const QString &line : lines)
        result.rows.append(rowFromLine(line));
    result.ok = true;
    return result;
}

QByteArray serialize(const QStringList &rows)
{
    QString text;
    qsizetype size = 0;
    for (const QString &r : rows)
        size += r.size() + 2;
    text.reserve(size);
    for (const QString &r : rows) {
        text.append(lineFromRow(r));
        text.append(QLatin1String("\r\n"));
    }
    return text.toUtf8();
}

TextFile::WriteResult write(const QString &path, const QStringList &rows)
{
    return TextFile::writeBytes(path, serialize(rows));
}

} // namespace NewsFile
