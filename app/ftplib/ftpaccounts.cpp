/*
 * Loads and stores three FTP accounts, each in its own settings section. A table per account pairs
 * the key of a value with the struct member that holds it, and loading and saving go through the
 * same table, so that both use the same keys. A new value needs a member and a row.
 */
#include "app/ftplib/ftpaccounts.h"

#include "app/core/settingsstore.h"

namespace {

using SettingsStore::Field;

const QString kDirectSection = QStringLiteral("Direkt_FTP");
const QString kClientSection = QStringLiteral("FTP");
const QString kImageSection = QStringLiteral("Bilder_FTP");

// In the order the values are written; a profile gives the first six.
const Field<DirectFtpAccount> kDirectFields[] = {
    {QStringLiteral("Host"), &DirectFtpAccount::host},
    {QStringLiteral("User"), &DirectFtpAccount::user},
    {QStringLiteral("Passwort"), &DirectFtpAccount::password, true},
    {QStringLiteral("Verzeichnis"), &DirectFtpAccount::folder},
    {QStringLiteral("Port"), &DirectFtpAccount::port},
    {QStringLiteral("Feed_Name"), &DirectFtpAccount::feedName},
    {QStringLiteral("HTML_Name"), &DirectFtpAccount::pageName},
};
// Counts the rows from Host to Feed_Name and leaves out HTML_Name, the seventh. A row put in
// before Feed_Name would push that one out of the profile values unless this number grows with it.
constexpr std::size_t kProfileFieldCount = 6;

const Field<FtpClientAccount> kClientFields[] = {
    {QStringLiteral("Host"), &FtpClientAccount::host},
    {QStringLiteral("User"), &FtpClientAccount::user},
    {QStringLiteral("Passwort"), &FtpClientAccount::password, true},
    {QStringLiteral("Port"), &FtpClientAccount::port},
};

const Field<ImageFtpSettings> kImageFields[] = {
    {QStringLiteral("Server"), &ImageFtpSettings::server},
    {QStringLiteral("User"), &ImageFtpSettings::user},
    {QStringLiteral("Passwort"), &ImageFtpSettings::password, true},
    {QStringLiteral("Mode"), &ImageFtpSettings::mode},
    {QStringLiteral("Transfer"), &ImageFtpSettings::transfer},
    {QStringLiteral("ServerPfad"), &ImageFtpSettings::serverPath},
    {QStringLiteral("HTTPPfad"), &ImageFtpSettings::httpPath},
};

} // namespace

DirectFtpAccount DirectFtpAccount::load()
{
    return SettingsStore::load<DirectFtpAccount>(kDirectSection, kDirectFields);
}

void DirectFtpAccount::save() const
{
    SettingsStore::save<DirectFtpAccount>(kDirectSection, kDirectFields, *this);
}

void DirectFtpAccount::saveProfileValues() const
{
    // The array becomes a span because first() is a span's member; the count must not exceed the
    // table's length.
    SettingsStore::save(kDirectSection, std::span<const Field<DirectFtpAccount>>(kDirectFields).first(kProfileFieldCount), *this);
}

FtpClientAccount FtpClientAccount::load()
{
    return SettingsStore::load<FtpClientAccount>(kClientSection, kClientFields);
}

void FtpClientAccount::save() const
{
    SettingsStore::save<FtpClientAccount>(kClientSection, kClientFields, *this);
}

ImageFtpSettings ImageFtpSettings::load()
{
    return SettingsStore::load<ImageFtpSettings>(kImageSection, kImageFields);
}

void ImageFtpSettings::save() const
{
    // Hands over all seven values of this object, so changing a single one starts from load(); a
    // new object has them all empty.
    SettingsStore::save<ImageFtpSettings>(kImageSection, kImageFields, *this);
}
