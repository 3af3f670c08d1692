#pragma once

#include <QString>

/** The account of the main window's direct publish (settings section "Direkt_FTP"). */
struct DirectFtpAccount {
    QString host;
    QString user;
    QString password;
    /** The remote folder; an upload goes to this text followed directly by the file name. */
    QString folder;
    QString port = QStringLiteral("21");
    QString feedName = QStringLiteral("feed.xml");
    QString pageName = QStringLiteral("feed.html");

    static DirectFtpAccount load();
    void save() const;
    /** Stores the six values a profile gives (all but the page name, which keeps its stored value). */
    void saveProfileValues() const;
};

/** The connection of the FTP client window (settings section "FTP"). */
struct FtpClientAccount {
    QString host;
    QString user;
    QString password;
    QString port = QStringLiteral("21");

    static FtpClientAccount load();
    void save() const;
};

/** The account through which the description editor uploads pictures (settings section "Bilder_FTP"). */
struct ImageFtpSettings {
    QString server;
    QString user;
    QString password;
    /** "True" or "False": passive mode. */
    QString mode;
    /** "nb_Binary" or "nb_ASCII". */
    QString transfer;
    QString serverPath;
    QString httpPath;

    static ImageFtpSettings load();
    void save() const;
};
