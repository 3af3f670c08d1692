#pragma once

#include "app/core/error.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

/** The program's own text files: UTF-8 without BOM and CR LF on writing; UTF-8 or Windows-1252 on reading. */
namespace TextFile {

/** The text of the file, or why it could not be read. */
using ReadResult = Expected<QString>;
/** Nothing, or why the file could not be written. */
using WriteResult = Result;

/** The error of a failed write to path: the cause from errno right after the failure (systemError) and the file's
 *  error, a missing folder first; the message names the file and the system's reason. */
Error writeError(const QString &path, const QFileDevice &file, int systemError);

/** Bytes that are valid UTF-8 decode as UTF-8 (a leading BOM is dropped), anything else as Windows-1252. */
QString decode(const QByteArray &bytes);

/** The Windows-1252 byte of a code point (the five unassigned bytes stand for the C1 controls of their value, as
 *  decodeWindows1252 reads them), or -1 when the set has none. The one mapping every Windows-1252 writer uses. */
int windows1252Byte(char32_t cp);
/** Windows-1252 bytes of the text; a character the set lacks becomes "?" and clears *lossless. */
QByteArray encodeWindows1252(const QString &text, bool *lossless = nullptr);
QString decodeWindows1252(const QByteArray &bytes);

ReadResult read(const QString &path);

/** Splits at CR LF or a lone CR; a lone LF stays inside the line. A final line end adds no empty line. */
QStringList splitLines(const QString &text);

/** Every line ended by CR LF, as one string. */
QString joinLines(const QStringList &lines);

/** Writes the bytes whole: a temporary file beside the target, renamed over it. */
WriteResult writeBytes(const QString &path, const QByteArray &bytes);

/** UTF-8, every line ended by CR LF. */
WriteResult writeLines(const QString &path, const QStringList &lines);

} // namespace TextFile
