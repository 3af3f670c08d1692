#include "app/core/protectedpassword.h"
#include "app/core/settingsstore.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(ProtectedPassword, StoredValueIsProtectedAndReadsBack)
{
    const QString password = QString::fromUtf8("Gehe1m;Pässwört\t€");
    SettingsStore::setPassword(QStringLiteral("FTP"), QStringLiteral("Passwort"), password);
    const QString stored = SettingsStore::get(QStringLiteral("FTP"), QStringLiteral("Passwort"));
    EXPECT_TRUE(stored.startsWith(QStringLiteral("enc1:")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Gehe1m")));
    for (const QChar c : {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n'), QLatin1Char('=')})
        EXPECT_FALSE(stored.contains(c));
    EXPECT_EQ(SettingsStore::getPassword(QStringLiteral("FTP"), QStringLiteral("Passwort")), password);

    // A fresh nonce every time.
    EXPECT_NE(ProtectedPassword::protect(password), ProtectedPassword::protect(password));
}

TEST(ProtectedPassword, KeyFileIsPrivate)
{
    ProtectedPassword::protect(QStringLiteral("x"));
    const QFileInfo key(ProtectedPassword::keyPath());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.absolutePath(), SettingsStore::configFolder());
    EXPECT_EQ(key.size(), 32);
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), 0);
}

TEST(ProtectedPassword, ClearTextOfOlderVersionsIsRead)
{
    SettingsStore::set(QStringLiteral("Direkt_FTP"), QStringLiteral("Passwort"), QStringLiteral("alt geheim"));
    EXPECT_EQ(SettingsStore::getPassword(QStringLiteral("Direkt_FTP"), QStringLiteral("Passwort")), QStringLiteral("alt geheim"));
    EXPECT_EQ(SettingsStore::getPassword(QStringLiteral("Direkt_FTP"), QStringLiteral("Fehlt")), QString());
}

TEST(ProtectedPassword, UndecryptableValuesReadEmpty)
{
    const QString good = ProtectedPassword::protect(QStringLiteral("geheim"));
    QString tampered = good;
    tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    for (const QString &value : {QStringLiteral("enc1:"), QStringLiteral("enc1:!!!***"), QStringLiteral("enc1:AAAA"),
                                 good.left(good.size() - 3), tampered})
        EXPECT_EQ(ProtectedPassword::reveal(value), QString()) << value.toStdString();
}

TEST(ProtectedPassword, ValuesOfAnotherKeyReadEmpty)
{
    const QString stored = ProtectedPassword::protect(QStringLiteral("geheim"));
    ASSERT_TRUE(QFile::remove(ProtectedPassword::keyPath()));
    EXPECT_EQ(ProtectedPassword::reveal(stored), QString());
    const QString again = ProtectedPassword::protect(QStringLiteral("neu"));
    EXPECT_EQ(ProtectedPassword::reveal(again), QStringLiteral("neu"));
}

TEST(ProtectedPassword, EmptyPasswordStaysEmpty)
{
    EXPECT_EQ(ProtectedPassword::protect(QString()), QString());
    SettingsStore::setPassword(QStringLiteral("FTP"), QStringLiteral("Leer"), QString());
    EXPECT_EQ(SettingsStore::getPassword(QStringLiteral("FTP"), QStringLiteral("Leer")), QString());
}
