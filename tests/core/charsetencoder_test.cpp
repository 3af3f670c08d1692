#include "app/feed/charsetencoder.h"

#include "testenv.h"

#include <gtest/gtest.h>

namespace {
QString text(const char *utf8) { return QString::fromUtf8(utf8); }
}

TEST(CharsetEncoder, WritesWhatTheSetCannotHoldAsReferences)
{
    struct Case {
        const char *charset;
        const char *input;
        QByteArray expected;
    };
    const Case cases[] = {
        {"UTF-8", "Grüße €", QByteArray("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC")},
        {"utf-8", "\xF0\x9F\x98\x80", QByteArray("\xF0\x9F\x98\x80")},
        {"ISO-8859-1", "Grüße €", QByteArray("Gr\xFC\xDF" "e &#8364;")},
        {"iso-8859-1", "\xF0\x9F\x98\x80!", QByteArray("&#128512;!")},
        {"us-ascii", "Grüße €", QByteArray("Gr&#252;&#223;e &#8364;")},
        {"ISO-8859-15", "Grüße €", QByteArray("Gr\xFC\xDF" "e \xA4")},
        {"ISO-8859-2", "Łódź ß €", QByteArray("\xA3\xF3" "d\xBC \xDF &#8364;")},
        {"ISO-8859-7", "Ωμέγα ü", QByteArray("\xD9\xEC\xDD\xE3\xE1 &#252;")},
        {"ISO-8859-2", "\xF0\x9F\x98\x80" "a", QByteArray("&#128512;a")},
        {"ISO-8859-16", "", QByteArray()},
    };
    for (const Case &c : cases) {
        const Expected<QByteArray> result = CharsetEncoder::encode(text(c.input), QString::fromLatin1(c.charset));
        ASSERT_TRUE(result) << c.charset << " " << c.input;
        EXPECT_EQ(*result, c.expected) << c.charset << " " << c.input;
    }
}

TEST(CharsetEncoder, LoneSurrogateBecomesReplacementReference)
{
    QString s = QStringLiteral("a");
    s.append(QChar(char16_t(0xD800)));
    s.append(QLatin1Char('b'));
    s.append(QChar(char16_t(0xDC00)));
    for (const char *charset : {"UTF-8", "ISO-8859-1", "ISO-8859-2", "us-ascii"}) {
        const Expected<QByteArray> result = CharsetEncoder::encode(s, QString::fromLatin1(charset));
        ASSERT_TRUE(result) << charset;
        EXPECT_EQ(*result, QByteArray("a&#65533;b&#65533;")) << charset;
    }
    QString cut = QStringLiteral("x");
    cut.append(QChar(char16_t(0xD83D)));
    EXPECT_EQ(CharsetEncoder::encode(cut, QStringLiteral("ISO-8859-2")).value(), QByteArray("x&#65533;"));
}

TEST(CharsetEncoder, RefusesUnknownOrMalformedNames)
{
    for (const char *name : {"", "  ", "KEINE-KODIERUNG", "UTF-8//TRANSLIT", " UTF-8", "ISO-8859-1\"?><x", "8859-1"}) {
        const Expected<QByteArray> result = CharsetEncoder::encode(QStringLiteral("abc"), QString::fromLatin1(name));
        ASSERT_FALSE(result) << name;
        EXPECT_EQ(result.error().cause(), Error::Cause::Refused) << name;
        EXPECT_TRUE(result.error().message().contains(QStringLiteral("Kodierung"))) << name;
        const Result named = CharsetEncoder::checkName(QString::fromLatin1(name));
        ASSERT_FALSE(named) << name;
        EXPECT_EQ(named.error().message(), result.error().message()) << name;
    }
    EXPECT_TRUE(CharsetEncoder::encode(QStringLiteral("x"), QStringLiteral("KEINE-KODIERUNG"))
                    .error()
                    .message()
                    .contains(QStringLiteral("\"KEINE-KODIERUNG\"")));
    EXPECT_TRUE(CharsetEncoder::checkName(QStringLiteral("ISO-8859-2")));
}

TEST(CharsetEncoder, Windows1252KeepsItsOwnCharactersAndReferencesTheRest)
{
    EXPECT_EQ(CharsetEncoder::encodeWindows1252(text("Grüße € „x“ – Ł 日")),
              QByteArray("Gr\xFC\xDF" "e \x80 \x84x\x93 \x96 &#321; &#26085;"));
    EXPECT_EQ(CharsetEncoder::encodeWindows1252(text("\xF0\x9F\x98\x80")), QByteArray("&#128512;"));
}

TEST(CharsetEncoder, SingleByteSetsGiveIconvsOwnBytesForEveryCharacter)
{
    // Every character of the Basic Multilingual Plane but the surrogates, then one beyond it.
    QString all;
    for (char32_t cp = 0; cp < 0xFFFE; ++cp) {
        if (cp < 0xD800 || cp > 0xDFFF)
            all.append(QChar(char16_t(cp)));
    }
    all.append(QString::fromUtf8("\xF0\x9F\x98\x80"));
    for (const char *charset : {"ISO-8859-2", "ISO-8859-3", "ISO-8859-4", "ISO-8859-5", "ISO-8859-6", "ISO-8859-7",
                                "ISO-8859-8", "ISO-8859-9", "ISO-8859-10", "ISO-8859-11", "ISO-8859-13", "ISO-8859-14",
                                "iso-8859-15", "ISO-8859-16", "windows-1250", "KOI8-R"}) {
        ASSERT_NE(CharsetEncoder::singleByteSet(QString::fromLatin1(charset)), nullptr) << charset;
        const Expected<QByteArray> result = CharsetEncoder::encode(all, QString::fromLatin1(charset));
        ASSERT_TRUE(result) << charset;
        EXPECT_TRUE(*result == TestEnv::iconvOwnBytes(charset, all)) << charset;
    }
}

TEST(CharsetEncoder, OnlyAsciiCompatibleSingleByteSetsGetATable)
{
    for (const char *charset : {"UTF-8", "UTF-16", "UTF-7", "SHIFT_JIS", "ISO-2022-JP", "IBM037", "CP1258", "CP1255",
                                "KEINE-KODIERUNG", ""})
        EXPECT_EQ(CharsetEncoder::singleByteSet(QString::fromLatin1(charset)), nullptr) << charset;
    const CharsetEncoder::SingleByteSet *latin9 = CharsetEncoder::singleByteSet(QStringLiteral("ISO-8859-15"));
    ASSERT_NE(latin9, nullptr);
    EXPECT_EQ(latin9->byte(U'€'), 0xA4);
    EXPECT_EQ(latin9->byte(U'¤'), -1);
    EXPECT_EQ(latin9->byte(U'A'), 'A');
    EXPECT_EQ(latin9->byte(0x1F600), -1);
}
