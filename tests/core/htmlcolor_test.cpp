#include "app/feed/htmlcolor.h"

#include <gtest/gtest.h>

using namespace HtmlColor;

namespace {

struct TextCase {
    const char *in;
    const char *out;
};

} // namespace

TEST(HtmlColor, WebSaveColorRoundsEachComponentToTheNearestMultipleOf51)
{
    const TextCase cases[] = {
        {"#1A80E6", "#3399FF"}, {"#19194C", "#000033"}, {"FFFFFF", "#FFFFFF"},
        // The edges of each band: 25|26, 76|77, 127|128, 178|179, 229|230.
        {"#191A4C", "#003333"}, {"#4D7F80", "#666699"}, {"#B2B3E5", "#99CCCC"}, {"#E6E6E6", "#FFFFFF"},
        {"#cc6633", "#CC6633"}, {"#C8640A", "#CC6600"}, {"#000000", "#000000"},
        // Digits after the first six are not looked at.
        {"#1A80E6FF", "#3399FF"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(WebSaveColor(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST(HtmlColor, WebSaveColorOfATextWithoutSixHexDigitsIsEmpty)
{
    for (const char *in : {"", "#", "#12345", "#12G456", "# 12345", "-12345", "#+1+2+3"})
        EXPECT_EQ(WebSaveColor(QString::fromLatin1(in)), QString()) << in;
}

TEST(HtmlColor, VBColor2HTMLPutsRedFirst)
{
    const std::pair<qint32, const char *> cases[] = {
        {255, "FF0000"}, {65280, "00FF00"}, {16711680, "0000FF"}, {0, "000000"},
        {10 * 65536 + 100 * 256 + 200, "C8640A"}, {16777215, "FFFFFF"},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(VBColor2HTML(value), QString::fromLatin1(text)) << value;
}

TEST(HtmlColor, PadHexFillsButNeverCuts)
{
    EXPECT_EQ(PadHex(10, 2), QStringLiteral("0A"));
    EXPECT_EQ(PadHex(300, 2), QStringLiteral("12C"));
    EXPECT_EQ(PadHex(0, 2), QStringLiteral("00"));
    EXPECT_EQ(PadHex(255, 4), QStringLiteral("00FF"));
    EXPECT_EQ(PadHex(-1, 2), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(RGB2HTML(1, 171, 300), QStringLiteral("01AB12C"));
}
