#include "app/feed/itemlimit.h"

#include "app/core/settingsstore.h"

namespace {
const QString kSection = QStringLiteral("Einstellungen");
const SettingsStore::Field<ItemLimit> kFields[] = {{QStringLiteral("Anzahl"), &ItemLimit::text}};
} // namespace

int ItemLimit::maximum() const
{
    bool ok = false;
    const int limit = text.trimmed().toShort(&ok);
    return ok ? limit : 0;
}

ItemLimit ItemLimit::load()
{
    return SettingsStore::load<ItemLimit>(kSection, kFields);
}

void ItemLimit::save() const
{
    SettingsStore::save<ItemLimit>(kSection, kFields, *this);
}
