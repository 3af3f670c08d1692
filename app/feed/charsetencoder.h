#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

/** Text to bytes in a named character set, for XML and HTML output. */
namespace CharsetEncoder {

struct Result {
    bool ok = false;
    QByteArray bytes;
    QString error;
};

/**
 * Encodes text in the character set of that name (as iconv knows it, e.g. "UTF-8", "ISO-8859-2", "us-ascii").
 * A character the set cannot hold is written as a numeric character reference ("&#8364;"); a lone surrogate
 * as "&#65533;". An empty, malformed or unknown name gives a German message and no bytes.
 */
Result encode(QStringView text, const QString &charset);

/** Empty when iconv knows the name and it fits an XML declaration, else the German message. */
QString checkName(const QString &charset);

/** The name is one of the sets the writers encode themselves: "UTF-8", "ISO-8859-1" or "us-ascii" (any case). */
enum class Builtin { None, Utf8, Latin1, Ascii };
Builtin builtin(const QString &charset);

/** The Windows-1252 byte of a code point, or -1 when the set has none. */
int windows1252Byte(char32_t cp);

/** Windows-1252; any other character as a numeric character reference. */
QByteArray encodeWindows1252(QStringView text);

} // namespace CharsetEncoder
