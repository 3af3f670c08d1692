#pragma once

#include "app/core/textfile.h"

#include <QString>
#include <QStringList>

#include <functional>

/**
 * News files: one item a line, the 13 fields joined by "~", every line ended by CR LF.
 * Rows are handled as the news list holds them: the fields joined by TAB.
 */
namespace NewsFile {

struct Column {
    const char *key;
    const char *caption;
    int widthTwips;
};

constexpr int kFieldCount = 13;
/** The 13 columns of the news list in field order. */
const Column *columns();

/** A row text as a file line (TAB becomes "~"). */
QString lineFromRow(const QString &row);

/** The rows of a file: the fields joined by TAB. */
using ReadResult = Expected<QStringList>;
/** The rows of a file as UTF-8, the fields joined by TAB. */
using Utf8RowsResult = Expected<QList<QByteArray>>;

/**
 * Reads the file in blocks and splits it in the same pass: a line ends at CR LF or a lone CR (a lone LF stays in
 * it), the separator (ASCII) becomes TAB. The rows are UTF-8 whatever the file is: a file that is valid UTF-8 is
 * read as UTF-8 (a leading BOM dropped), any other as Windows-1252, as TextFile::decode reads text.
 * A file that is not there fails with Error::Cause::FileNotFound.
 */
Utf8RowsResult readUtf8Rows(const QString &path, char separator = '~');

/** Reads the whole file; nothing is returned but the error when it cannot be read. */
ReadResult read(const QString &path);
/** The same for a file whose fields are joined by another separator. */
ReadResult readSeparated(const QString &path, QChar separator);
/** Writes the rows whole (temporary file, then renamed over the target). */
TextFile::WriteResult write(const QString &path, const QStringList &rows);
/** The same for rows handed out one at a time (from 0), so a long list is not copied first. */
TextFile::WriteResult write(const QString &path, int rowCount, const std::function<QString(int)> &rowAt);
/** The same for rows handed out as UTF-8 (fields joined by TAB), so that nothing is converted on the way. */
TextFile::WriteResult writeUtf8Rows(const QString &path, int rowCount, const std::function<QByteArray(int)> &rowAt);
/** The file's bytes for these rows. */
QByteArray serialize(const QStringList &rows);

} // namespace NewsFile
