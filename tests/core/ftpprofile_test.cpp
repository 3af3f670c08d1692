#include "testenv.h"

#include "app/core/protectedpassword.h"
#include "app/core/settingsstore.h"
#include "app/ftplib/ftpprofile.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QString tempFile(const QString &name)
{
    return TestEnv::makeDir(name) + QStringLiteral("/ftp_daten.dat");
}

FtpProfile profile(const char *host, const char *password)
{
    return FtpProfile::fromFields({QString::fromUtf8(host), QStringLiteral("ich"), QString::fromUtf8(password),
                                   QStringLiteral("/htdocs/"), QStringLiteral("21"), QStringLiteral("news.xml")});
}

// The key's place taken by a folder: no key can be read or made.
void breakKey()
{
    QFile::remove(ProtectedPassword::keyPath());
    ASSERT_TRUE(QDir().mkpath(ProtectedPassword::keyPath()));
}

void restoreKey()
{
    QDir(ProtectedPassword::keyPath()).removeRecursively();
}

} // namespace

TEST(FtpProfileFile, ProfilesRoundTripWithProtectedPasswords)
{
    const QString path = tempFile(QStringLiteral("roundtrip"));
    const QList<FtpProfile> profiles = {profile("eins.example", "geheim"), profile("zwei.example", ""),
                                        profile("drei.example", "Pässwört€")};
    const Expected<FtpProfileFile::Written> written = FtpProfileFile::write(path, profiles);
    ASSERT_TRUE(written) << written.error().message().toStdString();
    EXPECT_FALSE(written->passwordNotProtected);

    const QByteArray bytes = TestEnv::readBytes(path);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("geheim"));
    EXPECT_TRUE(lines.at(1).startsWith("zwei.example;ich;;/htdocs/;21;news.xml\r"));
    const QList<QByteArray> first = lines.at(0).split(';');
    ASSERT_EQ(first.size(), 6);
    EXPECT_TRUE(first.at(2).startsWith("enc1:"));
    EXPECT_EQ(QString::fromLatin1(first.at(2)), written->storedPasswords.at(0));

    const Expected<QList<FtpProfile>> read = FtpProfileFile::read(path);
    ASSERT_TRUE(read);
    ASSERT_EQ((*read).size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ((*read).at(i).fields(), profiles.at(i).fields());

    // Unchanged passwords keep their stored form byte for byte.
    ASSERT_TRUE(FtpProfileFile::write(path, *read).has_value());
    EXPECT_EQ(TestEnv::readBytes(path), bytes);
}

TEST(FtpProfileFile, LinesOfOtherLengthsAndOlderFormsAreRead)
{
    const QString path = tempFile(QStringLiteral("older"));
    TestEnv::writeBytes(path, QByteArray("kurz.example;max\r\n"
                                         "lang;u;klar;/;2121;f.xml;zuviel;mehr\r\n"
                                         "m\xfc" "nchen.example;j\xf6rg;pw;\\;21;feed.xml\n"
                                         "lf.example;a;b;c;21;d"));
    const Expected<QList<FtpProfile>> read = FtpProfileFile::read(path);
    ASSERT_TRUE(read);
    ASSERT_EQ((*read).size(), 4);
    EXPECT_EQ((*read).at(0).fields(), QStringLiteral("kurz.example;max;;;;").split(QLatin1Char(';')));
    EXPECT_EQ((*read).at(1).fields(), QStringLiteral("lang;u;klar;/;2121;f.xml").split(QLatin1Char(';')));
    EXPECT_EQ((*read).at(2).host, QString::fromUtf8("münchen.example"));
    EXPECT_EQ((*read).at(2).benutzer, QString::fromUtf8("jörg"));
    EXPECT_EQ((*read).at(3).host, QStringLiteral("lf.example"));

    // A clear-text password of an older version is stored protected at the next write.
    const Expected<FtpProfileFile::Written> written = FtpProfileFile::write(path, *read);
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->storedPasswords.at(1).startsWith(QStringLiteral("enc1:")));
    EXPECT_FALSE(TestEnv::readBytes(path).contains(";klar;"));
    EXPECT_EQ(FtpProfileFile::read(path)->at(1).passwort, QStringLiteral("klar"));
}

TEST(FtpProfileFile, MissingAndUnreadableFilesAreTold)
{
    const QString path = tempFile(QStringLiteral("missing"));
    EXPECT_EQ(FtpProfileFile::read(path).error().cause(), Error::Cause::FileNotFound);
    ASSERT_TRUE(QDir().mkpath(path));
    const Expected<QList<FtpProfile>> folder = FtpProfileFile::read(path);
    ASSERT_FALSE(folder);
    EXPECT_NE(folder.error().cause(), Error::Cause::FileNotFound);
    EXPECT_NE(folder.error().number(), 0);
    EXPECT_FALSE(folder.error().message().isEmpty());
    // Writing over it fails without a crash.
    EXPECT_FALSE(FtpProfileFile::write(path, {profile("a", "b")}));
}

TEST(FtpProfileFile, UndecryptablePasswordSurvivesAWrite)
{
    const QString path = tempFile(QStringLiteral("lostkey"));
    const QString foreign = ProtectedPassword::protect(QStringLiteral("alt"));
    ASSERT_TRUE(QFile::remove(ProtectedPassword::keyPath()));
    TestEnv::writeBytes(path, QStringLiteral("h;u;%1;/;21;f.xml\r\n").arg(foreign).toLatin1());
    const Expected<QList<FtpProfile>> read = FtpProfileFile::read(path);
    ASSERT_TRUE(read);
    ASSERT_EQ((*read).size(), 1);
    EXPECT_EQ((*read).at(0).passwort, QString());
    ASSERT_TRUE(FtpProfileFile::write(path, *read).has_value());
    EXPECT_TRUE(TestEnv::readBytes(path).contains(foreign.toLatin1()));
}

TEST(FtpProfileFile, WithoutAKeyPasswordsAreNeitherErasedNorWrittenInClear)
{
    const QString path = tempFile(QStringLiteral("nokey"));
    TestEnv::writeBytes(path, QByteArray("h;u;klar;/;21;f.xml\r\n"));
    breakKey();
    Expected<QList<FtpProfile>> read = FtpProfileFile::read(path);
    ASSERT_TRUE(read);
    ASSERT_EQ((*read).size(), 1);
    Expected<FtpProfileFile::Written> written = FtpProfileFile::write(path, *read);
    ASSERT_TRUE(written);
    EXPECT_FALSE(written->passwordNotProtected);
    EXPECT_TRUE(TestEnv::readBytes(path).contains(";klar;"));

    read.value()[0].passwort = QStringLiteral("neu");
    written = FtpProfileFile::write(path, *read);
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->passwordNotProtected);
    EXPECT_FALSE(TestEnv::readBytes(path).contains(";neu;"));
    EXPECT_TRUE(TestEnv::readBytes(path).contains(";klar;"));
    restoreKey();
}

TEST(FtpProfileFile, FieldsRefuseTheSeparatorsOfTheFile)
{
    EXPECT_TRUE(FtpProfileFile::fitsInField(QString::fromUtf8("ftp.müller.de/pfad\\x")));
    EXPECT_TRUE(FtpProfileFile::fitsInField(QString()));
    for (const char *bad : {"a;b", "a\tb", "a\rb", "a\nb", ";"})
        EXPECT_FALSE(FtpProfileFile::fitsInField(QString::fromLatin1(bad))) << bad;
}

TEST(FtpProfileFile, SampleProfile)
{
    const FtpProfile sample = FtpProfileFile::sampleProfile();
    EXPECT_EQ(sample.fields().mid(1),
              QStringLiteral("mustermann;480317;\\;21;feed.xml").split(QLatin1Char(';')));
    EXPECT_EQ(QString::fromLatin1(FtpProfileFile::kSamplePassword), QStringLiteral("480317"));
    EXPECT_FALSE(sample.host.isEmpty());
}

TEST(FtpProfileFile, BlankLinesAreNoProfilesAndFieldsBeyondTheSixthAreWrittenBack)
{
    const QString path = tempFile(QStringLiteral("blank"));
    TestEnv::writeBytes(path, QByteArray("\r\na;b;c;d;e;f\r\n \r\n\t\r\n\n"
                                         "lang;u;x;/;21;f.xml;zuviel;;mehr\r\n"
                                         "leer;;;;;\r\n\r\n"));
    const Expected<QList<FtpProfile>> read = FtpProfileFile::read(path);
    ASSERT_TRUE(read);
    ASSERT_EQ((*read).size(), 3);
    EXPECT_EQ((*read).at(0).host, QStringLiteral("a"));
    EXPECT_EQ((*read).at(1).fields(), QStringLiteral("lang;u;x;/;21;f.xml").split(QLatin1Char(';')));
    EXPECT_EQ((*read).at(1).moreFields, QStringLiteral("zuviel;;mehr").split(QLatin1Char(';')));
    // A line of empty fields is a profile, written by the program itself.
    EXPECT_EQ((*read).at(2).host, QStringLiteral("leer"));

    ASSERT_TRUE(FtpProfileFile::write(path, *read).has_value());
    const QStringList lines = QString::fromUtf8(TestEnv::readBytes(path)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("lang;u;enc1:")));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(";/;21;f.xml;zuviel;;mehr")));
    EXPECT_EQ(lines.at(2), QStringLiteral("leer;;;;;"));
    EXPECT_EQ(lines.at(3), QString());
}

TEST(FtpProfileFile, APasswordIsCheckedInTheFormTheFileHolds)
{
    for (const char *password : {"a;b", ";", "mit\ttab", "x;y;z"}) {
        EXPECT_TRUE(FtpProfileFile::fieldFits(3, QString::fromLatin1(password))) << password;
        EXPECT_FALSE(FtpProfileFile::fieldFits(1, QString::fromLatin1(password))) << password;
        EXPECT_FALSE(FtpProfileFile::fieldFits(6, QString::fromLatin1(password))) << password;
    }
    EXPECT_TRUE(FtpProfileFile::fieldFits(3, QString()));
    EXPECT_TRUE(FtpProfileFile::fieldFits(2, QStringLiteral("anna")));
    // Without a key the clear text would be all there is to keep.
    breakKey();
    EXPECT_FALSE(FtpProfileFile::fieldFits(3, QStringLiteral("a;b")));
    EXPECT_TRUE(FtpProfileFile::fieldFits(3, QStringLiteral("ab")));
    restoreKey();
}
