#include "app/core/textfile.h"
#include "testenv.h"

#include <gtest/gtest.h>

TEST(TextFile, DecodesUtf8AndFallsBackToWindows1252)
{
    EXPECT_EQ(TextFile::decode(QByteArray("Gr\xC3\xBC\xC3\x9F" "e")), QString::fromUtf8("Grüße"));
    EXPECT_EQ(TextFile::decode(QByteArray("Gr\xFC\xDF" "e \x80")), QString::fromUtf8("Grüße €"));
    EXPECT_EQ(TextFile::decode(QByteArray("\xEF\xBB\xBF" "abc")), QStringLiteral("abc"));
}

TEST(TextFile, SplitsAtCrLfAndLoneCrButKeepsLoneLf)
{
    const QStringList lines = TextFile::splitLines(QStringLiteral("a\r\nb\rc\nd\r\n\r\n"));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c\nd"), QString()}));
    EXPECT_TRUE(TextFile::splitLines(QString()).isEmpty());
    EXPECT_EQ(TextFile::splitLines(QStringLiteral("x")), QStringList{QStringLiteral("x")});
}

TEST(TextFile, WritesUtf8WithCrLfAndReplacesWhole)
{
    const QString path = TestEnv::makeDir(QStringLiteral("tf")) + QStringLiteral("/out.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {QString::fromUtf8("Äpfel"), QString()}).has_value());
    EXPECT_EQ(TestEnv::readBytes(path), QByteArray("\xC3\x84pfel\r\n\r\n"));
    ASSERT_TRUE(TextFile::writeLines(path, {}).has_value());
    EXPECT_EQ(TestEnv::readBytes(path), QByteArray());

    const auto failed = TextFile::writeLines(path + QStringLiteral(".missing/x/y"), {QStringLiteral("a")});
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().cause(), Error::Cause::PathNotFound);
    EXPECT_FALSE(failed.error().message().isEmpty());
}

TEST(TextFile, Windows1252RoundTripKeepsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    bool lossless = false;
    EXPECT_EQ(TextFile::encodeWindows1252(TextFile::decodeWindows1252(all), &lossless), all);
    EXPECT_TRUE(lossless);
    TextFile::encodeWindows1252(QString::fromUtf8("日"), &lossless);
    EXPECT_FALSE(lossless);
}
