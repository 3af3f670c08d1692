#pragma once

#include "app/core/error.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

/** Text to bytes in a named character set, for XML and HTML output. */
namespace CharsetEncoder {

/**
 * Encodes text in the character set of that name (as iconv knows it, e.g. "UTF-8", "ISO-8859-2", "us-ascii").
 * A character the set cannot hold is written as a numeric character reference ("&#8364;"); a lone surrogate
 * as "&#65533;". An empty, malformed or unknown name is refused with a German message and no bytes.
 */
Expected<QByteArray> encode(QStringView text, const QString &charset);

/** Success when iconv knows the name and it fits an XML declaration, else refused with the German message. */
Result checkName(const QString &charset);

/** The name is one of the sets the writers encode themselves: "UTF-8", "ISO-8859-1" or "us-ascii" (any case). */
enum class Builtin { None, Utf8, Latin1, Ascii };
Builtin builtin(const QString &charset);

/**
 * An ASCII-compatible single-byte set (the ISO-8859 family and the like) as a table built from iconv once, so that
 * text is encoded without a conversion through UTF-16 and iconv.
 */
class SingleByteSet {
public:
    /** The set's byte of a code point, or -1 when the set lacks it. */
    int byte(char32_t cp) const
    {
        if (cp < 0x80)
            return int(cp);
        if (cp > 0xFFFF)
            return -1;
        const std::uint8_t page = m_pageOf[cp >> 8];
        if (page == 0)
            return -1;
        const std::uint8_t b = m_pages[page - 1u][cp & 0xFF];
        return b == 0 ? -1 : int(b); // byte 0 is U+0000's, handled above
    }

private:
    friend const SingleByteSet *singleByteSet(const QString &charset);
    std::array<std::uint8_t, 256> m_pageOf{};
    std::vector<std::array<std::uint8_t, 256>> m_pages;
};

/** The table of a set iconv knows as ASCII-compatible and single-byte; null for every other set. Thread-safe. */
const SingleByteSet *singleByteSet(const QString &charset);

/** Windows-1252 (TextFile::windows1252Byte); any other character as a numeric character reference. */
QByteArray encodeWindows1252(QStringView text);

} // namespace CharsetEncoder
