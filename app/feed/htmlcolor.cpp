#include "app/feed/htmlcolor.h"

#include <algorithm>

namespace HtmlColor {

namespace {
bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
        || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}
} // namespace

QString WebSaveColor(const QString &colorText)
{
    const QString digits = colorText.startsWith(QLatin1Char('#')) ? colorText.mid(1) : colorText;
    // toInt alone would also take a sign or blanks.
    if (digits.size() < 6 || !std::all_of(digits.begin(), digits.begin() + 6, isHexDigit))
        return QString();
    QString result = QStringLiteral("#");
    for (int pair = 0; pair < 3; ++pair) {
        int v = QStringView(digits).mid(pair * 2, 2).toInt(nullptr, 16);
        const int r = v % 51;
        v = r > 25 ? v + (51 - r) : v - r;
        result += PadHex(v, 2);
    }
    return result;
}

QString VBColor2HTML(qint32 color)
{
    const auto red = qint16(color & 255);
    const auto green = qint16((color / 256) & 255);
    const auto blue = qint16((color / 65536) & 255);
    return RGB2HTML(red, green, blue);
}

QString RGB2HTML(qint16 red, qint16 green, qint16 blue)
{
    return PadHex(red, 2) + PadHex(green, 2) + PadHex(blue, 2);
}

QString PadHex(qint32 value, qint16 width)
{
    // A negative value shows its 32-bit pattern, as the colour dialog's integers do.
    return QString::number(quint32(value), 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

} // namespace HtmlColor
