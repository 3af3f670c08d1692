#pragma once

#include <QString>

/**
 * Colour values and HTML colour texts. A colour value holds red in its lowest byte, green in the
 * next and blue in the third (0 to 16777215); a colour text is "#" and six upper-case hex digits.
 */
namespace HtmlColor {

/**
 * The nearest web-safe colour of a colour text: each component goes to the nearest multiple of 51.
 * The "#" is optional; "" when the text does not start with six hexadecimal digits after it.
 */
QString WebSaveColor(const QString &colorText);

/** The six hex digits of a colour value, red, green, blue, without "#". */
QString VBColor2HTML(qint32 color);

/** PadHex of each component to two digits, joined. */
QString RGB2HTML(qint16 red, qint16 green, qint16 blue);

/** The value in upper-case hex digits, filled with "0" on the left up to width; never cut. */
QString PadHex(qint32 value, qint16 width);

} // namespace HtmlColor
