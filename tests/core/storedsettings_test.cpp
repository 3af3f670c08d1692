/*
 * Checks that the settings types survive a trip through the INI file: each is loaded, saved and
 * loaded again, while a second QSettings reads the raw text underneath. Tables of key, member
 * pointer and default describe the types that hold plain texts, and checkType and
 * checkClearTextPassword walk through them, so many tests just name a section and a table or
 * member. The fixture deletes the configuration folder before each test, so that nothing is stored
 * at its start. What a table can't express, such as number parsing, trimmed slashes or a member
 * left out of the file, has a test of its own.
 */
#include "app/core/installationinfo.h"
#include "app/core/settingsstore.h"
#include "app/feed/addresses.h"
#include "app/feed/channelproperties.h"
#include "app/feed/itemlimit.h"
#include "app/ftplib/ftpaccounts.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <vector>

namespace {

/** One stored text as the settings file knows it: key, member, default, and whether it is a password. */
template <class Value>
struct Key {
    const char *name;
    // A pointer to member lets one loop read and write the matching field of any settings object
    // through value.*k.member.
    QString Value::*member;
    // UTF-8 text expected both when the key is missing and when it is stored empty.
    const char *defaultValue;
    // Decides how checkType judges the raw text: a password must carry the enc1: prefix, any other
    // value must stand there unchanged. Rows that leave it out are plain values.
    bool password = false;
};

// Opens the file past SettingsStore, so that the raw text can be seen, for instance a password in
// its protected form. QSettings can't be copied; returning it by value works because the object is
// built directly in the caller.
QSettings iniFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kuriando"), QStringLiteral("Kuriando"));
}

// Reads the raw text under section/key, such as Direkt_FTP/Port. A missing key gives an empty
// string just as an empty entry does; isStored tells the two apart.
QString stored(const QString &section, const char *key)
{
    return iniFile().value(section + QLatin1Char('/') + QLatin1String(key)).toString();
}

bool isStored(const QString &section, const char *key)
{
    return iniFile().contains(section + QLatin1Char('/') + QLatin1String(key));
}

// A text per key that tells the keys apart and holds what a settings file must keep.
QString sampleText(const char *key)
{
    // Quotes, semicolon, equals sign, tab and slashes test the escaping of the INI format, and the
    // euro sign lies outside Latin-1. The key is part of the text, so two keys that were swapped
    // between save and load would show up. checkType also looks for the word Grüße in stored
    // passwords.
    return QString::fromUtf8("Wert \"%1\"; Grüße\t€ = /x/").arg(QLatin1String(key));
}

class StoredSettings : public ::testing::Test
{
protected:
    // Cleans up before the test and not after it, so that values left by an aborted test can't
    // reach the next one.
    void SetUp() override { QDir(SettingsStore::configFolder()).removeRecursively(); }

    // The word passed as when goes into the failure message, since checkType calls this three
    // times with the same keys.
    template <class Value>
    static void expectDefaults(const Value &value, const std::vector<Key<Value>> &keys, const char *when)
    {
        for (const Key<Value> &k : keys)
            EXPECT_EQ(value.*k.member, QString::fromUtf8(k.defaultValue)) << k.name << " " << when;
    }

    /** Defaults on missing and empty values, a round trip of every key and the password kept protected. */
    template <class Value>
    static void checkType(const QString &section, const std::vector<Key<Value>> &keys)
    {
        // Has to come first, while no entry of the section exists yet.
        expectDefaults(Value::load(), keys, "missing");
        for (const Key<Value> &k : keys)
            SettingsStore::set(section, QString::fromLatin1(k.name), QString());
        expectDefaults(Value::load(), keys, "empty");

        // Each field gets its own text before the save, so a key tied to the wrong member can't
        // pass unnoticed.
        Value value;
        for (const Key<Value> &k : keys)
            value.*k.member = sampleText(k.name);
        value.save();
        // Looks at the raw entries before loading them back: the round trip alone would also
        // succeed with a password stored in clear text.
        for (const Key<Value> &k : keys) {
            const QString text = stored(section, k.name);
            if (k.password) {
                EXPECT_TRUE(text.startsWith(QStringLiteral("enc1:"))) << k.name;
                // The prefix alone proves little; this catches a clear text that merely had enc1:
                // put in front.
                EXPECT_FALSE(text.contains(QStringLiteral("Grüße"))) << k.name;
            } else {
                EXPECT_EQ(text, sampleText(k.name)) << k.name;
            }
        }
        const Value back = Value::load();
        for (const Key<Value> &k : keys)
            EXPECT_EQ(back.*k.member, sampleText(k.name)) << k.name;

        // Empty texts are written too, and read back as the defaults.
        Value empty;
        // Clears each listed field by hand, whatever a freshly made Value starts with.
        for (const Key<Value> &k : keys)
            empty.*k.member = QString();
        empty.save();
        // The check for defaults below would pass with missing keys too, so their presence is
        // checked separately.
        for (const Key<Value> &k : keys)
            EXPECT_TRUE(isStored(section, k.name)) << k.name;
        expectDefaults(Value::load(), keys, "saved empty");
    }

    /** A password of an older version, in clear text, is read and stored protected at the next save. */
    template <class Value>
    static void checkClearTextPassword(const QString &section, QString Value::*password)
    {
        // Writes the entry past the type's own save. The key is Passwort in each of the three
        // sections that use this check.
        SettingsStore::set(section, QStringLiteral("Passwort"), QStringLiteral("alt geheim"));
        const Value value = Value::load();
        EXPECT_EQ(value.*password, QStringLiteral("alt geheim"));
        // Saving the loaded value unchanged is enough to turn the entry into a protected one.
        value.save();
        EXPECT_TRUE(stored(section, "Passwort").startsWith(QStringLiteral("enc1:")));
        EXPECT_EQ(Value::load().*password, QStringLiteral("alt geheim"));
    }
};

// Each row ties a key of the section Direkt_FTP to its field. The port is kept as text, so its
// default is the string 21.
const std::vector<Key<DirectFtpAccount>> kDirectKeys = {
    {"Host", &DirectFtpAccount::host, ""},
    {"User", &DirectFtpAccount::user, ""},
    {"Passwort", &DirectFtpAccount::password, "", true},
    {"Verzeichnis", &DirectFtpAccount::folder, ""},
    {"Port", &DirectFtpAccount::port, "21"},
    {"Feed_Name", &DirectFtpAccount::feedName, "feed.xml"},
    {"HTML_Name", &DirectFtpAccount::pageName, "feed.html"},
};

const std::vector<Key<FtpClientAccount>> kClientKeys = {
    {"Host", &FtpClientAccount::host, ""},
    {"User", &FtpClientAccount::user, ""},
    {"Passwort", &FtpClientAccount::password, "", true},
    {"Port", &FtpClientAccount::port, "21"},
};

// The host is stored under Server here, and the two paths have German key names, unlike in the FTP
// account tables.
const std::vector<Key<ImageFtpSettings>> kImageKeys = {
    {"Server", &ImageFtpSettings::server, ""},
    {"User", &ImageFtpSettings::user, ""},
    {"Passwort", &ImageFtpSettings::password, "", true},
    {"Mode", &ImageFtpSettings::mode, ""},
    {"Transfer", &ImageFtpSettings::transfer, ""},
    {"ServerPfad", &ImageFtpSettings::serverPath, ""},
    {"HTTPPfad", &ImageFtpSettings::httpPath, ""},
};

// usrlast has no row because save doesn't write it. TheLastChangeOfTheChannelIsNotStored compares
// the number of keys in the file with the size of this table, so a newly stored field needs a row
// here.
const std::vector<Key<ChannelProperties>> kChannelKeys = {
    {"Titel", &ChannelProperties::usrTitel, ""},
    {"Beschreibung", &ChannelProperties::usrBeschreibung, ""},
    {"Link", &ChannelProperties::usrLink, ""},
    {"Mail", &ChannelProperties::usrEmail, ""},
    {"Name", &ChannelProperties::usrName, ""},
    {"Copyright", &ChannelProperties::usrCopyright, ""},
    {"Sprache", &ChannelProperties::usrSprache, ""},
    {"Erscheinung", &ChannelProperties::usrErscheinung, ""},
    {"LogoURL", &ChannelProperties::usrLogoURL, ""},
    {"LogoLink", &ChannelProperties::usrLogoLink, ""},
    {"LogoTitel", &ChannelProperties::usrLogoTitel, ""},
    {"GUID", &ChannelProperties::usrGUID, ""},
    {"ISO", &ChannelProperties::rssISO, "ISO-8859-1"},
};

// The limit is stored as text; ItemLimitReadsAsA16BitNumber covers its reading as a number.
const std::vector<Key<ItemLimit>> kLimitKeys = {{"Anzahl", &ItemLimit::text, "0"}};

} // namespace

TEST_F(StoredSettings, DirectFtpAccount)
{
    checkType(QStringLiteral("Direkt_FTP"), kDirectKeys);
}

TEST_F(StoredSettings, DirectFtpAccountTakesAClearTextPassword)
{
    checkClearTextPassword(QStringLiteral("Direkt_FTP"), &DirectFtpAccount::password);
}

TEST_F(StoredSettings, AProfileLeavesThePageNameAlone)
{
    const QString section = QStringLiteral("Direkt_FTP");
    DirectFtpAccount profile{QStringLiteral("h"), QStringLiteral("u"), QStringLiteral("pw"),
                             QStringLiteral("/htdocs/"), QStringLiteral("2121"), QStringLiteral("news.xml")};
    // Must not reach the file: saveProfileValues leaves HTML_Name out, so the load below gives the
    // default feed.html.
    profile.pageName = QStringLiteral("nicht.html");
    profile.saveProfileValues();
    EXPECT_FALSE(isStored(section, "HTML_Name"));
    DirectFtpAccount back = DirectFtpAccount::load();
    EXPECT_EQ(back.folder + back.feedName, QStringLiteral("/htdocs/news.xml"));
    EXPECT_EQ(back.password, QStringLiteral("pw"));
    EXPECT_TRUE(stored(section, "Passwort").startsWith(QStringLiteral("enc1:")));
    EXPECT_EQ(back.pageName, QStringLiteral("feed.html"));

    // Second half: with a page name already stored, saveProfileValues must neither replace it with
    // nicht.html nor remove it.
    SettingsStore::set(section, QStringLiteral("HTML_Name"), QStringLiteral("seite.html"));
    profile.saveProfileValues();
    EXPECT_EQ(stored(section, "HTML_Name"), QStringLiteral("seite.html"));
}

TEST_F(StoredSettings, FtpClientAccount)
{
    checkType(QStringLiteral("FTP"), kClientKeys);
}

TEST_F(StoredSettings, FtpClientAccountTakesAClearTextPassword)
{
    checkClearTextPassword(QStringLiteral("FTP"), &FtpClientAccount::password);
}

TEST_F(StoredSettings, ImageFtpSettings)
{
    checkType(QStringLiteral("Bilder_FTP"), kImageKeys);
}

TEST_F(StoredSettings, ImageFtpSettingsTakeAClearTextPassword)
{
    checkClearTextPassword(QStringLiteral("Bilder_FTP"), &ImageFtpSettings::password);
}

// Host, User and Passwort occur as keys in more than one section. If two types shared a section,
// the later save would overwrite the earlier one, and the host direkt would be lost.
TEST_F(StoredSettings, TheAccountsKeepTheirSectionsApart)
{
    DirectFtpAccount direct;
    direct.host = QStringLiteral("direkt");
    direct.save();
    FtpClientAccount client;
    client.host = QStringLiteral("client");
    client.save();
    ImageFtpSettings pictures;
    pictures.user = QStringLiteral("bilder");
    pictures.save();
    EXPECT_EQ(DirectFtpAccount::load().host, QStringLiteral("direkt"));
    EXPECT_EQ(FtpClientAccount::load().host, QStringLiteral("client"));
    EXPECT_EQ(ImageFtpSettings::load().user, QStringLiteral("bilder"));
    // Never set, so it stays empty although the other two types have stored a host.
    EXPECT_EQ(ImageFtpSettings::load().server, QString());
}

TEST_F(StoredSettings, ChannelProperties)
{
    checkType(QStringLiteral("Feed_Eigenschaft"), kChannelKeys);
}

TEST_F(StoredSettings, TheLastChangeOfTheChannelIsNotStored)
{
    ChannelProperties channel;
    channel.usrlast = QStringLiteral("Mon, 01 Jan 2024 10:00:00 +0100");
    channel.save();
    EXPECT_EQ(ChannelProperties::load().usrlast, QString());
    const QSettings ini = iniFile();
    // SetUp emptied the folder, so the file holds just what save wrote: 13 keys for the 13 rows of
    // the table. An entry for usrlast would make it 14.
    EXPECT_EQ(ini.allKeys().size(), int(kChannelKeys.size()));
}

TEST_F(StoredSettings, ItemLimit)
{
    checkType(QStringLiteral("Einstellungen"), kLimitKeys);
}

TEST_F(StoredSettings, ItemLimitReadsAsA16BitNumber)
{
    // 32767 is the largest signed 16-bit number and is kept; 32768 no longer fits and reads as 0,
    // as do letters, an empty text and 1,5 with its comma. Blanks around a number are ignored, so
    // " 12 " gives 12.
    const struct {
        const char *text;
        int maximum;
    } cases[] = {
        {"0", 0}, {"", 0}, {"5", 5}, {" 12 ", 12}, {"999", 999}, {"32767", 32767}, {"32768", 0}, {"abc", 0}, {"1,5", 0},
    };
    for (const auto &c : cases) {
        SettingsStore::set(QStringLiteral("Einstellungen"), QStringLiteral("Anzahl"), QString::fromLatin1(c.text));
        EXPECT_EQ(ItemLimit::load().maximum(), c.maximum) << c.text;
    }
}

TEST_F(StoredSettings, ServerAddresses)
{
    // Loaded while nothing is stored, and used again at the end as the value to fall back to.
    const ServerAddresses defaults = ServerAddresses::load();
    EXPECT_EQ(defaults.webServer, QStringLiteral("https://www.kuriando.de"));
    EXPECT_EQ(defaults.firstValidator, QStringLiteral("https://validator.w3.org/feed"));
    EXPECT_EQ(defaults.secondValidator, QStringLiteral("https://www.validome.org"));

    ServerAddresses changed;
    changed.webServer = QStringLiteral("http://bilder.example");
    changed.firstValidator = QStringLiteral("http://eins.example/pruefen");
    changed.secondValidator = QStringLiteral("http://zwei.example:8080");
    changed.save();
    EXPECT_EQ(stored(QStringLiteral("Adressen"), "Webserver"), changed.webServer);
    const ServerAddresses back = ServerAddresses::load();
    EXPECT_EQ(back.webServer, changed.webServer);
    EXPECT_EQ(back.firstValidator, changed.firstValidator);
    EXPECT_EQ(back.secondValidator, changed.secondValidator);

    // An empty entry counts as a missing one, so the second validator returns to its default.
    SettingsStore::set(QStringLiteral("Adressen"), QStringLiteral("Validator2"), QString());
    EXPECT_EQ(ServerAddresses::load().secondValidator, defaults.secondValidator);
}

TEST_F(StoredSettings, ServerAddressesLoseTheirFinalSlashes)
{
    const struct {
        const char *storedText;
        const char *address;
    } cases[] = {
        {"http://a.example/", "http://a.example"},
        {" http://a.example// ", "http://a.example"},
        {"http://a.example/pfad/", "http://a.example/pfad"},
        {"http://a.example", "http://a.example"},
    };
    for (const auto &c : cases) {
        // Written past ServerAddresses::save, so that load has to do the trimming itself.
        SettingsStore::set(QStringLiteral("Adressen"), QStringLiteral("Webserver"), QString::fromLatin1(c.storedText));
        EXPECT_EQ(ServerAddresses::load().webServer, QString::fromLatin1(c.address)) << c.storedText;
    }
}

TEST_F(StoredSettings, InstallationInfoIsReadAsTheInstallationLeftIt)
{
    const InstallationInfo none = InstallationInfo::load();
    EXPECT_EQ(none.company, QString());
    EXPECT_EQ(none.user, QString());
    EXPECT_EQ(none.date, QString());

    // The entries are put in place key by key, so the test covers the reading side alone. The date
    // is compared as text and must come back character for character.
    SettingsStore::set(QStringLiteral("Benutzer"), QStringLiteral("Firma"), QStringLiteral("Beispiel GmbH"));
    SettingsStore::set(QStringLiteral("Benutzer"), QStringLiteral("Name"), QString::fromUtf8("Jürgen"));
    SettingsStore::set(QStringLiteral("Benutzer"), QStringLiteral("Datum"), QStringLiteral("05.11.2012"));
    const InstallationInfo info = InstallationInfo::load();
    EXPECT_EQ(info.company, QStringLiteral("Beispiel GmbH"));
    EXPECT_EQ(info.user, QString::fromUtf8("Jürgen"));
    EXPECT_EQ(info.date, QStringLiteral("05.11.2012"));
}
