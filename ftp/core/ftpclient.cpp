#include "ftp/core/ftpclient.h"

#include "app/core/textfile.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace FtpClient {

namespace {

const QLatin1Char kBlank(' ');

// Only the space character counts as a blank here, as in the listing layout.
QString trimBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == kBlank)
        ++start;
    while (end > start && text.at(end - 1) == kBlank)
        --end;
    return text.mid(start, end - start);
}

std::optional<LocalError> lastSystemError()
{
    const int number = errno;
    return LocalError{number, systemErrorText(number)};
}

} // namespace

RemoteListEntry parseListLine(const QString &line)
{
    RemoteListEntry entry;
    QString rest = line;
    qsizetype blank = rest.indexOf(kBlank);
    if (blank >= 0) {
        entry.rights = trimBlanks(rest.left(blank));
        rest = trimBlanks(rest.mid(blank + 1));
    }
    // Link count, owner and group.
    for (int i = 0; i < 3; ++i) {
        blank = rest.indexOf(kBlank);
        if (blank >= 0)
            rest = trimBlanks(rest.mid(blank));
    }
    blank = rest.indexOf(kBlank);
    if (blank >= 0) {
        entry.size = roundHalfEven(leadingNumber(rest.left(blank)));
        rest = trimBlanks(rest.mid(blank + 1));
    }
    entry.dateText = rest.left(12);
    const qsizetype at = rest.indexOf(entry.dateText);
    if (at >= 0)
        rest.remove(at, entry.dateText.size());
    entry.name = trimBlanks(rest);
    return entry;
}

double leadingNumber(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == kBlank || text.at(i) == QLatin1Char('\t')))
        ++i;
    QString number;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number.append(text.at(i++));
    bool digits = false;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        number.append(text.at(i++));
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        number.append(text.at(i++));
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            number.append(text.at(i++));
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

qint64 roundHalfEven(double value)
{
    // The default rounding mode takes halves to the even neighbour.
    const double rounded = std::nearbyint(value);
    return qint64(std::clamp(rounded, -9.0e18, 9.0e18));
}

int portOf(const QString &text)
{
    const qint64 port = roundHalfEven(leadingNumber(text));
    // Out of the 32-bit range no server listens; 0 makes the connect fail with its usual message.
    return port < -2147483648LL || port > 2147483647LL ? 0 : int(port);
}

std::optional<QDateTime> readListingDate(const QString &dateText, const QDate &today)
{
    static const char *const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    const QStringList parts = dateText.split(kBlank, Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return std::nullopt;
    int month = 0;
    for (int m = 0; m < 12; ++m) {
        if (parts[0].compare(QLatin1String(months[m]), Qt::CaseInsensitive) == 0)
            month = m + 1;
    }
    bool dayOk = false;
    const int day = parts[1].toInt(&dayOk);
    if (month == 0 || !dayOk)
        return std::nullopt;
    const QString &last = parts[2];
    if (last.contains(QLatin1Char(':'))) {
        const QTime time = QTime::fromString(last, QStringLiteral("H:mm"));
        if (!time.isValid())
            return std::nullopt;
        // A day's grace: the server may keep its clock in another time zone.
        QDate date(today.year(), month, day);
        if (!date.isValid() || date > today.addDays(1))
            date = QDate(today.year() - 1, month, day);
        if (!date.isValid())
            return std::nullopt;
        return QDateTime(date, time);
    }
    bool yearOk = false;
    const int year = last.toInt(&yearOk);
    const QDate date(year, month, day);
    if (!yearOk || last.size() != 4 || !date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0));
}

QString shownDate(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd.MM.yy HH:mm"));
}

QString shownListingDate(const QString &dateText, const QDate &today)
{
    const auto date = readListingDate(dateText, today);
    return date ? shownDate(*date) : dateText;
}

std::optional<QString> shownMdtmDate(const QString &stamp)
{
    if (stamp.size() != 14)
        return std::nullopt;
    return stamp.mid(6, 2) + QLatin1Char('.') + stamp.mid(4, 2) + QLatin1Char('.') + stamp.mid(2, 2) + kBlank
        + stamp.mid(8, 2) + QLatin1Char(':') + stamp.mid(10, 2);
}

QString systemErrorText(int number)
{
    switch (number) {
    case EACCES:
    case EPERM: return QStringLiteral("Zugriff verweigert");
    case ENOENT: return QStringLiteral("Datei oder Ordner nicht gefunden");
    case EEXIST: return QStringLiteral("Eine Datei oder ein Ordner dieses Namens existiert bereits");
    case ENOTEMPTY: return QStringLiteral("Der Ordner ist nicht leer");
    case ENOTDIR: return QStringLiteral("Kein Ordner");
    case EISDIR: return QStringLiteral("Ist ein Ordner");
    case EROFS: return QStringLiteral("Das Dateisystem ist schreibgeschützt");
    case ENOSPC: return QStringLiteral("Kein Speicherplatz mehr frei");
    case EBUSY: return QStringLiteral("Datei oder Ordner wird gerade benutzt");
    case ENAMETOOLONG: return QStringLiteral("Der Name ist zu lang");
    case EXDEV: return QStringLiteral("Verschieben auf ein anderes Laufwerk nicht möglich");
    case EINVAL: return QStringLiteral("Ungültiger Name");
    case EFBIG: return QStringLiteral("Die Datei ist zu groß");
    case EIO: return QStringLiteral("Ein-/Ausgabefehler");
    default: return QString::fromLocal8Bit(std::strerror(number));
    }
}

std::optional<LocalError> checkNewName(const QString &name)
{
    if (name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return LocalError{EINVAL, QStringLiteral("Der Name \"%1\" ist nicht zulässig: Er darf weder \"/\" enthalten noch \".\" oder \"..\" sein").arg(name)};
    return std::nullopt;
}

std::optional<LocalError> removeFile(const QString &path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0)
        return lastSystemError();
    return std::nullopt;
}

std::optional<LocalError> removeFolder(const QString &path)
{
    if (::rmdir(QFile::encodeName(path).constData()) != 0)
        return lastSystemError();
    return std::nullopt;
}

std::optional<LocalError> makeFolder(const QString &path)
{
    if (::mkdir(QFile::encodeName(path).constData(), 0777) != 0)
        return lastSystemError();
    return std::nullopt;
}

std::optional<LocalError> renameEntry(const QString &from, const QString &to)
{
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // rename() would silently replace an existing file; the user's file is never lost that way.
    struct stat info;
    if (::lstat(target.constData(), &info) == 0 && QFileInfo(from).canonicalFilePath() != QFileInfo(to).canonicalFilePath())
        return LocalError{EEXIST, systemErrorText(EEXIST)};
    if (::rename(source.constData(), target.constData()) != 0)
        return lastSystemError();
    return std::nullopt;
}

ReadResult readWholeFile(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        const QFileInfo info(path);
        const int number = !info.exists() ? ENOENT : info.isDir() ? EISDIR : !info.isReadable() ? EACCES : EIO;
        result.error = LocalError{number, systemErrorText(number)};
        return result;
    }
    if (file.size() > ViewLimitBytes) {
        result.tooLarge = true;
        return result;
    }
    const QByteArray bytes = file.read(ViewLimitBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        result.error = LocalError{EIO, systemErrorText(EIO)};
        return result;
    }
    if (bytes.size() > ViewLimitBytes) {
        result.tooLarge = true;
        return result;
    }
    result.text = TextFile::decode(bytes);
    return result;
}

LocalListing listLocalFolder(const QString &folder)
{
    LocalListing listing;
    // Without QDir::Hidden and QDir::System: no dot files, no FIFOs, sockets or device files.
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        LocalEntry entry{info.fileName(), info.lastModified(), info.isDir() ? 0 : info.size()};
        if (info.isDir())
            listing.folders.append(entry);
        else if (info.isFile())
            listing.files.append(entry);
    }
    return listing;
}

bool folderReadable(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

} // namespace FtpClient
