#include "app/core/installationinfo.h"

#include "app/core/settingsstore.h"

namespace {
const SettingsStore::Field<InstallationInfo> kFields[] = {
    {QStringLiteral("Firma"), &InstallationInfo::company},
    {QStringLiteral("Name"), &InstallationInfo::user},
    {QStringLiteral("Datum"), &InstallationInfo::date},
};
} // namespace

InstallationInfo InstallationInfo::load()
{
    return SettingsStore::load<InstallationInfo>(QStringLiteral("Benutzer"), kFields);
}
