#include "app/form1.h"

#include "app/ui/activationrule.h"

#include "app/widgets/sevtext.h"
#include "app/core/settingsstore.h"

namespace {
const QString kFeedSection = QStringLiteral("Feed_Eigenschaft");
const QString kDirectSection = QStringLiteral("Direkt_FTP");

struct StoredBox {
    sevText *Form1::*box;
    const char *key;
    const char *defaultValue;
};

// In the order the values are saved and loaded.
const StoredBox kFeedBoxes[] = {
    {&Form1::usrTitel, "Titel", ""},         {&Form1::usrBeschreibung, "Beschreibung", ""},
    {&Form1::usrLink, "Link", ""},           {&Form1::usrEmail, "Mail", ""},
    {&Form1::usrName, "Name", ""},           {&Form1::usrCopyright, "Copyright", ""},
    {&Form1::usrSprache, "Sprache", ""},     {&Form1::usrErscheinung, "Erscheinung", ""},
    {&Form1::usrLogoURL, "LogoURL", ""},     {&Form1::usrLogoLink, "LogoLink", ""},
    {&Form1::usrLogoTitel, "LogoTitel", ""}, {&Form1::usrGUID, "GUID", ""},
    {&Form1::rssISO, "ISO", "ISO-8859-1"},
};

const StoredBox kDirectBoxes[] = {
    {&Form1::txtHostName, "Host", ""},       {&Form1::txtUserName, "User", ""},
    {&Form1::txtPassword, "Passwort", ""},   {&Form1::txtVerzeichnis, "Verzeichnis", ""},
    {&Form1::txtPort, "Port", "21"},         {&Form1::sevText1, "Feed_Name", "feed.xml"},
    {&Form1::sevText2, "HTML_Name", "feed.html"},
};

bool isPasswordKey(const char *key)
{
    return qstrcmp(key, "Passwort") == 0;
}
} // namespace

void Form1::LoadFeedProperties()
{
    for (const StoredBox &b : kFeedBoxes)
        ActivationRule::loadBox(this->*b.box,
                                SettingsStore::get(kFeedSection, QString::fromLatin1(b.key), QString::fromLatin1(b.defaultValue)));
}

void Form1::SaveFeedProperties()
{
    for (const StoredBox &b : kFeedBoxes) {
        SettingsStore::set(kFeedSection, QString::fromLatin1(b.key), (this->*b.box)->Text());
        ActivationRule::markSaved(this->*b.box);
    }
}

void Form1::LoadDirectFtpSettings()
{
    for (const StoredBox &b : kDirectBoxes) {
        const QString key = QString::fromLatin1(b.key);
        const QString value = isPasswordKey(b.key) ? SettingsStore::getPassword(kDirectSection, key)
                                                   : SettingsStore::get(kDirectSection, key, QString::fromLatin1(b.defaultValue));
        ActivationRule::loadBox(this->*b.box, value);
    }
}

void Form1::SaveDirectFtpSettings()
{
    for (const StoredBox &b : kDirectBoxes) {
        const QString key = QString::fromLatin1(b.key);
        if (isPasswordKey(b.key))
            SettingsStore::setPassword(kDirectSection, key, (this->*b.box)->Text());
        else
            SettingsStore::set(kDirectSection, key, (this->*b.box)->Text());
        ActivationRule::markSaved(this->*b.box);
    }
}
