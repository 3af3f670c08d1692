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

struct ReadResult {
    bool ok = false;
    QStringList rows;
    QString error;
};

/** Reads the whole file; nothing is returned but the error when it cannot be read. */
ReadResult read(const QString &path);
/** The same for a file whose fields are joined by another separator. */
ReadResult readSeparated(const QString &path, QChar separator);
/** Writes the rows whole (temporary file, then renamed over the target). */
TextFile::WriteResult write(const QString &path, const QStringList &rows);
/** The same for rows handed out one at a time (from 0), so a long list is not copied first. */
TextFile::WriteResult write(const QString &path, int rowCount, const std::function<QString(int)> &rowAt);
/** The file's bytes for these rows. */
QByteArray serialize(const QStringList &rows);

} // namespace NewsFile
