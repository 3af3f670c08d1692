#include "app/ftplib/ftpprofile.h"

#include "app/core/programfolder.h"
#include "app/core/protectedpassword.h"
#include "app/core/textfile.h"

#include <QFile>
#include <QFileInfo>

QStringList FtpProfile::fields() const
{
    return {host, benutzer, passwort, verzeichnis, port, feedname};
}

FtpProfile FtpProfile::fromFields(const QStringList &fields)
{
    FtpProfile p;
    QString *targets[] = {&p.host, &p.benutzer, &p.passwort, &p.verzeichnis, &p.port, &p.feedname};
    for (qsizetype i = 0; i < fields.size() && i < FtpProfileFile::kFieldCount; ++i)
        *targets[i] = fields.at(i);
    return p;
}

namespace FtpProfileFile {

namespace {
const QLatin1Char kSeparator(';');
// Numbers of the file errors as the program reports them elsewhere.
} // namespace

QString path()
{
    return ProgramFolder::file(QStringLiteral("\\daten\\ftp_daten.dat"));
}

bool fitsInField(const QString &text)
{
    for (QChar c : text) {
        if (c == kSeparator || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            return false;
    }
    return true;
}

bool fieldFits(int field, const QString &text)
{
    if (field != 3 || text.isEmpty())
        return fitsInField(text);
    const QString stored = ProtectedPassword::protect(text);
    return fitsInField(stored.isEmpty() ? text : stored);
}

FtpProfile sampleProfile()
{
    return FtpProfile::fromFields({QString::fromLatin1(kSampleHost), QStringLiteral("mustermann"),
                                   QString::fromLatin1(kSamplePassword), QStringLiteral("\\"), QStringLiteral("21"),
                                   QStringLiteral("feed.xml")});
}

FtpProfile parseLine(const QString &line)
{
    const QStringList fields = line.split(kSeparator);
    FtpProfile p = FtpProfile::fromFields(fields);
    p.moreFields = fields.mid(kFieldCount);
    p.storedPasswort = p.passwort;
    p.passwort = ProtectedPassword::reveal(p.storedPasswort);
    return p;
}

Expected<QList<FtpProfile>> read(const QString &filePath)
{
    const QString name = QFileInfo(filePath).fileName();
    if (!QFileInfo::exists(filePath))
        return Error(Error::Cause::FileNotFound, QStringLiteral("Die Datei %1 fehlt.").arg(name));
    QFile file(filePath);
    if (!QFileInfo(filePath).isFile() || !file.open(QIODevice::ReadOnly)) {
        const Error::Cause cause =
            file.error() == QFileDevice::PermissionsError ? Error::Cause::PermissionDenied : Error::Cause::AccessDenied;
        return Error(cause, QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(name));
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error(Error::Cause::AccessDenied, file.errorString());
    QList<FtpProfile> profiles;
    // No field holds a line break, so a lone LF ends a line as well.
    for (const QString &line : TextFile::splitLines(TextFile::decode(bytes))) {
        for (const QString &part : line.split(QLatin1Char('\n'))) {
            if (!part.trimmed().isEmpty())
                profiles.append(parseLine(part));
        }
    }
    return profiles;
}

QString storedPassword(const FtpProfile &profile, bool *notProtected)
{
    if (notProtected)
        *notProtected = false;
    const QString &stored = profile.storedPasswort;
    if (!stored.isEmpty() && ProtectedPassword::reveal(stored) == profile.passwort) {
        if (ProtectedPassword::isProtected(stored))
            return stored;
        // Clear text of an older version is protected now, and kept as it is when no key can be made.
        const QString fresh = ProtectedPassword::protect(profile.passwort);
        return fresh.isEmpty() ? stored : fresh;
    }
    if (profile.passwort.isEmpty())
        return {};
    const QString fresh = ProtectedPassword::protect(profile.passwort);
    if (fresh.isEmpty()) {
        if (notProtected)
            *notProtected = true;
        return stored;
    }
    return fresh;
}

Expected<Written> write(const QString &filePath, const QList<FtpProfile> &profiles)
{
    Written result;
    QStringList lines;
    lines.reserve(profiles.size());
    for (const FtpProfile &profile : profiles) {
        bool notProtected = false;
        const QString stored = storedPassword(profile, &notProtected);
        result.passwordNotProtected = result.passwordNotProtected || notProtected;
        result.storedPasswords.append(stored);
        QStringList fields = profile.fields();
        fields[2] = stored;
        fields += profile.moreFields;
        lines.append(fields.join(kSeparator));
    }
    const TextFile::WriteResult written = TextFile::writeLines(filePath, lines);
    if (!written)
        return written.error();
    return result;
}

} // namespace FtpProfileFile
