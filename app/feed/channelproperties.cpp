/*
 * Moves the feed's own values between ChannelProperties and SettingsStore by one table that pairs
 * a stored key with its member; load and save both pass that table, so the two directions cannot
 * drift apart, and a member without a row, such as usrlast, is not stored.
 */
#include "app/feed/channelproperties.h"

#include "app/core/settingsstore.h"

namespace {

using SettingsStore::Field;

// Load and save share this section name and the keys below, so renaming one leaves values stored
// earlier under a name that is no longer looked up.
const QString kSection = QStringLiteral("Feed_Eigenschaft");

// In the order the values are written.
const Field<ChannelProperties> kFields[] = {
    {QStringLiteral("Titel"), &ChannelProperties::usrTitel},
    {QStringLiteral("Beschreibung"), &ChannelProperties::usrBeschreibung},
    {QStringLiteral("Link"), &ChannelProperties::usrLink},
    {QStringLiteral("Mail"), &ChannelProperties::usrEmail},
    {QStringLiteral("Name"), &ChannelProperties::usrName},
    {QStringLiteral("Copyright"), &ChannelProperties::usrCopyright},
    {QStringLiteral("Sprache"), &ChannelProperties::usrSprache},
    {QStringLiteral("Erscheinung"), &ChannelProperties::usrErscheinung},
    {QStringLiteral("LogoURL"), &ChannelProperties::usrLogoURL},
    {QStringLiteral("LogoLink"), &ChannelProperties::usrLogoLink},
    {QStringLiteral("LogoTitel"), &ChannelProperties::usrLogoTitel},
    {QStringLiteral("GUID"), &ChannelProperties::usrGUID},
    {QStringLiteral("ISO"), &ChannelProperties::rssISO},
};

} // namespace

ChannelProperties ChannelProperties::load()
{
    return SettingsStore::load<ChannelProperties>(kSection, kFields);
}

void ChannelProperties::save() const
{
    SettingsStore::save<ChannelProperties>(kSection, kFields, *this);
}
