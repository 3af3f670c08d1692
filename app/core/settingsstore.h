#pragma once

#include <QString>

/** Per-user string settings by section and key (INI file of the organisation and application "Kuriando"). */
namespace SettingsStore {

/** The stored value, or the default when the value is missing or empty. */
QString get(const QString &section, const QString &key, const QString &defaultValue = QString());
void set(const QString &section, const QString &key, const QString &value);

/** Passwords are kept protected; a clear-text value of an older version is still read. */
QString getPassword(const QString &section, const QString &key);
void setPassword(const QString &section, const QString &key, const QString &password);

/** The folder that holds the settings file and the per-user key. */
QString configFolder();

} // namespace SettingsStore
