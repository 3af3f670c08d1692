#pragma once

#include "app/core/error.h"

#include <QList>
#include <QString>
#include <QStringList>

/** One stored FTP account of the profile file; the password is held in clear while the program runs. */
struct FtpProfile {
    QString host;
    QString benutzer;
    QString passwort;
    QString verzeichnis;
    QString port;
    QString feedname;
    /** The password as the file held it; written back unchanged while the password is unchanged. */
    QString storedPasswort;
    /** Fields of the line beyond the sixth, written back after it. */
    QStringList moreFields;

    /** The six fields in file order. */
    QStringList fields() const;
    static FtpProfile fromFields(const QStringList &fields);
};

/** The profile file "\daten\ftp_daten.dat": one profile a line, six fields joined by ";". */
namespace FtpProfileFile {

inline constexpr int kFieldCount = 6;
/** The password of the sample profile written when the file is missing. */
inline constexpr char kSamplePassword[] = "480317";
inline constexpr char kSampleHost[] = "ftp.ihre-domain.de";

QString path();

/** False when the text holds a character the file cannot keep in a field (";", TAB, CR or LF). */
bool fitsInField(const QString &text);
/** False when the file cannot keep the text in that field (1 to 6) as it stores it: the password is checked in its
 *  protected form, which holds none of those characters. */
bool fieldFits(int field, const QString &text);

/** The sample profile, its password in clear. */
FtpProfile sampleProfile();

/** A line of the file: missing fields are empty, fields beyond the sixth are kept apart; the password is revealed. */
FtpProfile parseLine(const QString &line);

/** UTF-8 or Windows-1252, as every text file of the program; a blank line is no profile. A missing file is
 *  the cause FileNotFound. */
Expected<QList<FtpProfile>> read(const QString &path);

/** What a written file holds of the passwords. */
struct Written {
    /** The stored form of each profile's password, in order, as written. */
    QStringList storedPasswords;
    /** True when a changed password could not be protected; its previous stored form was written instead. */
    bool passwordNotProtected = false;
};

/**
 * The stored form of a profile's password: the form read from the file while the password is unchanged
 * (so a form this account cannot decrypt survives), else the protected form of the new password.
 */
QString storedPassword(const FtpProfile &profile, bool *notProtected = nullptr);

/** Writes the file whole; a failure leaves the old file as it was. */
Expected<Written> write(const QString &path, const QList<FtpProfile> &profiles);

} // namespace FtpProfileFile
