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

/** Windows-1252; any other character as a numeric character reference. */
QByteArray encodeWindows1252(QStringView text);

} // namespace CharsetEncoder
