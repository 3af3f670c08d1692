#pragma once

#include <QString>

#include <span>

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

/** One stored text of a settings value: its key, its member and whether it is a password. */
template <class Value>
struct Field {
    QString key;
    QString Value::*member;
    bool password = false;
};

/** Reads each field of a section; a missing or empty value keeps the member's default (passwords: ""). */
template <class Value>
Value load(const QString &section, std::span<const Field<Value>> fields)
{
    Value value;
    for (const Field<Value> &f : fields)
        value.*f.member = f.password ? getPassword(section, f.key)
                                     : get(section, f.key, value.*f.member);
    return value;
}

/** Writes each field in the order given, empty texts included; passwords in their protected form. */
template <class Value>
void save(const QString &section, std::span<const Field<Value>> fields, const Value &value)
{
    for (const Field<Value> &f : fields) {
        if (f.password)
            setPassword(section, f.key, value.*f.member);
        else
            set(section, f.key, value.*f.member);
    }
}

} // namespace SettingsStore
