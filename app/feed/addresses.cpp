#include "app/feed/addresses.h"

#include "app/core/settingsstore.h"

namespace {

using SettingsStore::Field;

std::span<const Field<ServerAddresses>> fields()
{
    static const Field<ServerAddresses> list[] = {
        {Addresses::ProgramWebServerKey, &ServerAddresses::webServer},
        {Addresses::FirstValidatorKey, &ServerAddresses::firstValidator},
        {Addresses::SecondValidatorKey, &ServerAddresses::secondValidator},
    };
    return list;
}

QString withoutFinalSlash(const QString &address)
{
    QString trimmed = address.trimmed();
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed;
}

} // namespace

ServerAddresses ServerAddresses::load()
{
    ServerAddresses a = SettingsStore::load(Addresses::AddressSection, fields());
    for (const Field<ServerAddresses> &f : fields())
        a.*f.member = withoutFinalSlash(a.*f.member);
    return a;
}

void ServerAddresses::save() const
{
    SettingsStore::save(Addresses::AddressSection, fields(), *this);
}
