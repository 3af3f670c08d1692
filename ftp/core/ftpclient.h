#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

/** What the FTP client window needs that is no window: listing lines, dates, the port box, local files. */
namespace FtpClient {

/** One line of a Unix long listing, read field by field. */
struct RemoteListEntry {
    QString rights;
    QString dateText;
    qint64 size = 0;
    QString name;
};

RemoteListEntry parseListLine(const QString &line);

/** The leading decimal number of a text ("2121abc" 2121, "21.5" 21.5); 0 when it has none. */
double leadingNumber(const QString &text);
/** The leading number rounded half to even, clamped to the 32-bit range. */
qint64 roundHalfEven(double value);
/** The port of the port box: its leading number rounded half to even ("" 0, "22.5" 22). */
int portOf(const QString &text);

/**
 * A listing's date text ("Dec 19 09:21", "Dec  5  2011") with English month names, whatever the locale.
 * A date without a year is the latest such date not after tomorrow (listings show the time only for recent files).
 */
std::optional<QDateTime> readListingDate(const QString &dateText, const QDate &today = QDate::currentDate());
/** "dd.mm.yy hh:nn". */
QString shownDate(const QDateTime &time);
/** The shown form of a listing's date text, or the text unchanged when it does not read as a date. */
QString shownListingDate(const QString &dateText, const QDate &today = QDate::currentDate());
/** The shown form of an MDTM time stamp (yyyymmddhhmmss), seconds dropped; nothing unless it has 14 characters. */
std::optional<QString> shownMdtmDate(const QString &stamp);

/** A local file operation's failure: the system's error number and its German text. */
struct LocalError {
    int number = 0;
    QString text;
};

/** German text of a system error number. */
QString systemErrorText(int number);
/** A name typed for a new local folder or a rename: one name inside the current folder, never a path. */
std::optional<LocalError> checkNewName(const QString &name);
std::optional<LocalError> removeFile(const QString &path);
/** Removes an empty folder; a folder that holds anything is refused. */
std::optional<LocalError> removeFolder(const QString &path);
std::optional<LocalError> makeFolder(const QString &path);
/** Renames; an existing target is refused, never replaced. */
std::optional<LocalError> renameEntry(const QString &from, const QString &to);

/** The local viewer shows no file above this size. */
constexpr qint64 ViewLimitBytes = 16 * 1024 * 1024;

struct ReadResult {
    QString text;
    std::optional<LocalError> error;
    bool tooLarge = false;
};
/** The whole file as text (UTF-8, else Windows-1252); a file above ViewLimitBytes is not read. */
ReadResult readWholeFile(const QString &path);

/** One row of a local listing. */
struct LocalEntry {
    QString name;
    QDateTime modified;
    qint64 size = 0;
};
struct LocalListing {
    QList<LocalEntry> folders;
    QList<LocalEntry> files;
};
/** Folders and regular files of a folder, hidden ones (name starting with ".") left out, in the file system's order. */
LocalListing listLocalFolder(const QString &folder);
/** True when the folder can be listed. */
bool folderReadable(const QString &folder);

} // namespace FtpClient
