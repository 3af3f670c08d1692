#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>
#include <utility>

/** The small helpers behind the date, GUID and enclosure fields, and the program's one text replacement. */
namespace FeedFields {

/**
 * The feed date text "ddd, dd mmm yyyy hh:mm:ss GMT" with English day and month names,
 * whatever the locale. The moment is converted to UTC first, so " GMT" is true.
 * An invalid moment gives "".
 */
QString FeedDateText(const QDateTime &moment);

/** FeedDateText of Clock::now(): what the date buttons put into their box. */
QString CurrentFeedDateText();

/** The text that StampLastChange puts into `usrlast`: the current feed date. */
QString StampLastChangeText();

/**
 * Text in, feed date text out: everything before the first "," is dropped, then everything from
 * the first " GMT" on; the rest is read as a date ("03 Mar 2026 09:05:03", "03.03.2026 09:05:03",
 * ISO 8601), `days` are added and the result is formatted by FeedDateText. A date that named
 * " GMT" is read as UTC, one without a zone as local time. Text that is no date becomes `now`.
 */
QString FormatFeedDate(const QString &text, int days, const QDateTime &now);
QString FormatFeedDate(const QString &text, int days);

using UuidGenerator = std::function<QUuid()>;

/** 36 upper-case characters of a new UUID, or "" when the generator gives none (a null UUID). */
QString NewGuidText(const UuidGenerator &generate);
QString NewGuidText();

/** What a GUID button puts into its box: "{" + NewGuidText + "}", so "{}" when no UUID could be made. */
QString NewGuidBoxText(const UuidGenerator &generate);
QString NewGuidBoxText();

/**
 * Every occurrence of `find`, scanning left to right, case-sensitive, replaced; replaced text is
 * not scanned again. An empty `find` leaves the text unchanged.
 */
QString StringReplace(const QString &text, const QString &find, const QString &replacement);

/** The file's length in bytes; -1 when it is missing, a folder or cannot be read. */
qint64 FileSize(const QString &path);

/** The 73 rows of the enclosure MIME table, in lookup order: extension and type. */
const QList<std::pair<QString, QString>> &MimeTable();

/** The type whose extension equals `extension` exactly (case-sensitive); none when no row matches. */
std::optional<QString> MimeTypeForExtension(const QString &extension);

} // namespace FeedFields

namespace dateiendung {

/**
 * The text after the first "." that follows the last "/" of the path (or after the first "."
 * of a path without "/"); the whole path when there is no such ".".
 */
QString FileExtension(const QString &path);

} // namespace dateiendung
