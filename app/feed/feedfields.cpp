#include "app/feed/feedfields.h"

#include "app/core/clock.h"

#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

#include <array>

namespace {

const std::array<const char *, 7> dayNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const std::array<const char *, 12> monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Date texts the program writes or reads from its own clock; month names are English.
QDateTime parseDate(const QString &text, bool utc)
{
    static const std::array<const char *, 8> formats = {
        "d MMM yyyy H:mm:ss", "d MMM yyyy H:mm", "d MMM yyyy",
        "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm", "d.M.yyyy",
        "yyyy-MM-dd H:mm:ss", "yyyy-MM-dd"};
    for (const char *format : formats) {
        const QDateTime parsed = QDateTime::fromString(text, QString::fromLatin1(format));
        if (parsed.isValid())
            return utc ? QDateTime(parsed.date(), parsed.time(), QTimeZone::utc()) : parsed;
    }
    QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
    if (iso.isValid() && utc && iso.timeSpec() == Qt::LocalTime)
        iso = QDateTime(iso.date(), iso.time(), QTimeZone::utc());
    return iso;
}

} // namespace

namespace FeedFields {

QString FeedDateText(const QDateTime &moment)
{
    if (!moment.isValid())
        return QString();
    const QDateTime utc = moment.toUTC();
    const QDate date = utc.date();
    const QTime time = utc.time();
    return QStringLiteral("%1, %2 %3 %4 %5:%6:%7 GMT")
        .arg(QLatin1String(dayNames[date.dayOfWeek() - 1]), twoDigits(date.day()),
             QLatin1String(monthNames[date.month() - 1]),
             QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')), twoDigits(time.hour()),
             twoDigits(time.minute()), twoDigits(time.second()));
}

QString CurrentFeedDateText()
{
    return FeedDateText(Clock::now());
}

QString StampLastChangeText()
{
    return CurrentFeedDateText();
}

QString FormatFeedDate(const QString &text, int days, const QDateTime &now)
{
    QString rest = text;
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma >= 0)
        rest = rest.mid(comma + 1);
    const qsizetype gmt = rest.indexOf(QLatin1String(" GMT"));
    const bool saidGmt = gmt >= 0;
    if (saidGmt)
        rest = rest.left(gmt);

    QDateTime moment = parseDate(rest.trimmed(), saidGmt);
    if (!moment.isValid())
        moment = now;
    return FeedDateText(moment.addDays(days));
}

QString FormatFeedDate(const QString &text, int days)
{
    return FormatFeedDate(text, days, Clock::now());
}

QString NewGuidText(const UuidGenerator &generate)
{
    const QUuid uuid = generate ? generate() : QUuid();
    if (uuid.isNull())
        return QString();
    return uuid.toString(QUuid::WithoutBraces).toUpper();
}

QString NewGuidText()
{
    return NewGuidText([] { return QUuid::createUuid(); });
}

QString NewGuidBoxText(const UuidGenerator &generate)
{
    return QLatin1Char('{') + NewGuidText(generate) + QLatin1Char('}');
}

QString NewGuidBoxText()
{
    return QLatin1Char('{') + NewGuidText() + QLatin1Char('}');
}

QString StringReplace(const QString &text, const QString &find, const QString &replacement)
{
    if (find.isEmpty())
        return text;
    QString result;
    result.reserve(text.size());
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype hit = text.indexOf(find, position, Qt::CaseSensitive);
        if (hit < 0) {
            result += QStringView(text).mid(position);
            break;
        }
        result += QStringView(text).mid(position, hit - position);
        result += replacement;
        position = hit + find.size();
    }
    return result;
}

qint64 FileSize(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return -1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

const QList<std::pair<QString, QString>> &MimeTable()
{
    static const QList<std::pair<QString, QString>> table = [] {
        static const std::array<std::pair<const char *, const char *>, 73> rows = {{
            {"exe", "application/x-msdos-program"},
            {"gzip", "application/x-gzip"},
            {"doc", "application/msword"},
            {"docx", "application/msword"},
            {"pdf", "application/pdf"},
            {"zip", "application/zip"},
            {"mid", "audio/midi"},
            {"mp3", "audio/mpeg3"},
            {"gif", "image/gif"},
            {"ief", "image/ief"},
            {"jpg", "image/jpeg"},
            {"jpeg", "image/jpeg"},
            {"png", "image/png"},
            {"css", "text/css"},
            {"htm", "text/html"},
            {"html", "text/html"},
            {"shtml", "text/html"},
            {"shtm", "text/html"},
            {"txt", "text/plain"},
            {"rtf", "text/richtext"},
            {"xml", "text/xml"},
            {"ai", "application/postscript"},
            {"aif", "audio/x-aiff"},
            {"aiff", "audio/x-aiff"},
            {"aifc", "audio/x-aiff"},
            {"aim", "application/x-aim"},
            {"ani", "application/x-navi-animation"},
            {"arc", "application/octet-stream"},
            {"ark", "application/octet-stream"},
            {"arj", "application/octet-stream"},
            {"avi", "video/x-msvideo"},
            {"bmp", "image/bmp"},
            {"cab", "application/x-cab-compressed"},
            {"com", "application/octet-stream"},
            {"csv", "text/csv"},
            {"dll", "application/x-msdownload"},
            {"dot", "application/msword"},
            {"dv", "video/x-dv"},
            {"dvi", "application/x-dvi"},
            {"emf", "image/x-emf"},
            {"eml", "application/mbox"},
            {"eps", "application/postscript"},
            {"epsf", "application/postscript"},
            {"eps2", "application/postscript"},
            {"flv", "video/x-flv"},
            {"ged", "application/x-gedcom"},
            {"hlp", "application/x-winhelp"},
            {"ico", "image/x-icon"},
            {"ini", "text/x-ini"},
            {"iso", "application/x-cd-image"},
            {"jar", "application/java-archive"},
            {"java", "text/x-java-source"},
            {"js", "application/x-javascript"},
            {"log", "text/plain"},
            {"dat", "text/plain"},
            {"mda", "application/x-msaccess"},
            {"mdb", "application/x-msaccess"},
            {"mod", "audio/mod"},
            {"mov", "video/quicktime"},
            {"mp4", "audio/mpeg4"},
            {"msg", "application/vnd.ms-outlook"},
            {"odt", "application/vnd.oasis.opendocument.text"},
            {"ppa", "application/mspowerpoint"},
            {"pps", "application/mspowerpoint"},
            {"ppt", "application/mspowerpoint"},
            {"ppsx", "application/mspowerpoint"},
            {"ppz", "application/mspowerpoint"},
            {"ps", "application/postscript"},
            {"psd", "application/octet-stream"},
            {"pub", "application/x-mspublisher"},
            {"svg", "image/svg"},
            {"swf", "application/x-shockwave-flash"},
            {"tif", "image/tiff"},
        }};
        QList<std::pair<QString, QString>> list;
        list.reserve(qsizetype(rows.size()));
        for (const auto &[extension, type] : rows)
            list.append({QString::fromLatin1(extension), QString::fromLatin1(type)});
        return list;
    }();
    return table;
}

std::optional<QString> MimeTypeForExtension(const QString &extension)
{
    for (const auto &[rowExtension, type] : MimeTable()) {
        if (rowExtension == extension)
            return type;
    }
    return std::nullopt;
}

} // namespace FeedFields

namespace dateiendung {

QString FileExtension(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype start = slash > 0 ? slash : 0;
    const qsizetype dot = path.indexOf(QLatin1Char('.'), start);
    return dot < 0 ? path : path.mid(dot + 1);
}

} // namespace dateiendung
