#pragma once

#include <QString>

/** The feed's own values, as the main window's boxes hold them; all but usrlast are stored (section "Feed_Eigenschaft"). */
struct ChannelProperties {
    QString usrTitel;
    QString usrBeschreibung;
    QString usrLink;
    QString usrEmail;
    QString usrName;
    QString usrCopyright;
    QString usrSprache;
    QString usrErscheinung;
    QString usrlast;
    QString usrLogoURL;
    QString usrLogoLink;
    QString usrLogoTitel;
    QString usrGUID;
    QString rssISO = QStringLiteral("ISO-8859-1");

    /** The stored values; usrlast stays empty, since it is stamped at each generation. */
    static ChannelProperties load();
    void save() const;
};
