#pragma once

#include <QString>

/** The feed's own values, as the main window's boxes hold them. */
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
};
