#include "app/core/settingsstore.h"

#include <QSettings>
#include <QStandardPaths>

namespace SettingsStore {

namespace {
QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Kuriando"), QStringLiteral("Kuriando"));
}
QString fullKey(const QString &section, const QString &key)
{
    return section + QLatin1Char('/') + key;
}
} // namespace

QString get(const QString &section, const QString &key, const QString &defaultValue)
{
    const QString value = settings().value(fullKey(section, key)).toString();
    return value.isEmpty() ? defaultValue : value;
}

void set(const QString &section, const QString &key, const QString &value)
{
    QSettings s = settings();
    s.setValue(fullKey(section, key), value);
    s.sync();
}

QString configFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Kuriando");
}

} // namespace SettingsStore
