#pragma once

#include <QByteArray>
#include <QString>

/** Reading a written feed back as text, for the code viewer. */
namespace FeedDecoder {

/** The character set named by the XML declaration at the start of the bytes, empty when there is none. */
QString declaredCharset(const QByteArray &bytes);

/**
 * The feed's text in the character set its declaration names (as iconv knows it); without a declaration, or with a
 * set iconv does not know, as UTF-8 when the bytes are valid UTF-8, else as Windows-1252. Bytes the set does not
 * define become U+FFFD.
 */
QString decode(const QByteArray &bytes);

} // namespace FeedDecoder
