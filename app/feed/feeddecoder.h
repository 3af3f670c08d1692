#pragma once

#include <QByteArray>
#include <QString>

/** Reading a feed's bytes as text: the program's own written feeds and feeds from the web. */
namespace FeedDecoder {

/**
 * The character set named by the XML declaration at the start of the bytes (white space before it allowed),
 * empty when there is none.
 */
QString declaredCharset(const QByteArray &bytes);

/**
 * The feed's text: in the encoding of its byte-order mark (UTF-8, UTF-16, UTF-32), else in the character set its
 * declaration names (as iconv knows it; ISO-8859-1 read as Windows-1252, as feeds mean it), else, and for a set
 * iconv does not know, as UTF-8 when the bytes are valid UTF-8, else as Windows-1252. Bytes the set does not define
 * become U+FFFD.
 */
QString decode(const QByteArray &bytes);

} // namespace FeedDecoder
