#include "tools/core/legacynewsfile.h"

#include "app/core/textfile.h"

namespace LegacyNewsFile {

QString rowFromLine(const QString &line)
{
    QString row = line;
    row.replace(QLatin1Char(';'), QLatin1Char('\t'));
    return row;
}

ReadResult read(const QString &path)
{
    ReadResult result;
    const TextFile::ReadResult file = TextFile::read(path);
    if (!file.ok) {
        result.error = file.error;
        return result;
    }
    for (const QString &line : TextFile::splitLines(file.text))
        result.rows.append(rowFromLine(line));
    result.ok = true;
    return result;
}

} // namespace LegacyNewsFile
