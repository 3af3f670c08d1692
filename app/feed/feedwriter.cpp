#include "app/feed/feedwriter.h"

#include "app/core/textfile.h"
#include "app/feed/addresses.h"
#include "app/feed/charsetencoder.h"
#include "app/feed/feedfields.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

ProgramVersion ProgramVersion::current()
{
    return {KURIANDO_VERSION_MAJOR, KURIANDO_VERSION_MINOR, KURIANDO_VERSION_PATCH};
}

namespace FeedWriter {

namespace {

// The output is written in one pass straight into the target bytes: escaping and encoding together.

char *putReference(char *p, char32_t cp)
{
    char digits[8];
    int n = 0;
    do {
        digits[n++] = char('0' + cp % 10);
        cp /= 10;
    } while (cp != 0);
    *p++ = '&';
    *p++ = '#';
    while (n > 0)
        *p++ = digits[--n];
    *p++ = ';';
    return p;
}

struct Utf8Target {
    static constexpr int unitBytes = 1;
    static char *put(char *p, char32_t cp)
    {
        if (cp < 0x800) {
            *p++ = char(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            *p++ = char(0xE0 | (cp >> 12));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
        } else {
            *p++ = char(0xF0 | (cp >> 18));
            *p++ = char(0x80 | ((cp >> 12) & 0x3F));
            *p++ = char(0x80 | ((cp >> 6) & 0x3F));
        }
        *p++ = char(0x80 | (cp & 0x3F));
        return p;
    }
};

template <char32_t Limit>
struct BelowTarget {
    static constexpr int unitBytes = 1;
    static char *put(char *p, char32_t cp)
    {
        if (cp < Limit) {
            *p++ = char(cp);
            return p;
        }
        return putReference(p, cp);
    }
};

struct Windows1252Target {
    static constexpr int unitBytes = 1;
    static char *put(char *p, char32_t cp)
    {
        const int b = TextFile::windows1252Byte(cp);
        // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in Windows-1252.
        if (b < 0 || (b >= 0x80 && b <= 0x9F && char32_t(b) == cp))
            return putReference(p, cp);
        *p++ = char(b);
        return p;
    }
};

/** A single-byte set through its table; the table is the one of the write running on this thread. */
struct TableTarget {
    static constexpr int unitBytes = 1;
    // Text in another script than the set's takes references; room for them spares a copy of the whole output.
    static constexpr int reserveHalves = 3;
    static thread_local const CharsetEncoder::SingleByteSet *set;
    static char *put(char *p, char32_t cp)
    {
        const int b = set->byte(cp);
        if (b < 0)
            return putReference(p, cp);
        *p++ = char(b);
        return p;
    }
};
thread_local const CharsetEncoder::SingleByteSet *TableTarget::set = nullptr;

/** Native UTF-16, handed to iconv afterwards for every other character set. */
struct Utf16Target {
    static constexpr int unitBytes = 2;
    static char *put(char *p, char32_t cp)
    {
        if (cp >= 0x10000) {
            const char16_t units[2] = {char16_t(0xD800 + ((cp - 0x10000) >> 10)),
                                       char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF))};
            std::memcpy(p, units, 4);
            return p + 4;
        }
        const char16_t unit = char16_t(cp);
        std::memcpy(p, &unit, 2);
        return p + 2;
    }
};

// HtmlText escapes the page's values; HtmlMarkup (the item descriptions) is HTML and only loses its controls.
enum class Escape { None, Text, Attribute, Description, HtmlText, HtmlMarkup };

// What each ASCII character becomes: 0 kept, 1 dropped (C0 control), 2 replaced.
constexpr std::array<char, 128> escapeTable(Escape mode)
{
    std::array<char, 128> t{};
    if (mode == Escape::None)
        return t;
    for (int c = 0; c < 0x20; ++c)
        t[size_t(c)] = 1;
    t['\t'] = 0;
    t['\n'] = 0;
    t['\r'] = mode == Escape::Description ? 2 : 0;
    if (mode == Escape::HtmlMarkup)
        return t;
    t['&'] = 2;
    t['<'] = 2;
    t['>'] = 2;
    if (mode != Escape::Text)
        t['"'] = 2;
    return t;
}

// C1 controls show as odd characters in readers; they are dropped like the C0 ones.
constexpr bool isC1Control(char16_t u)
{
    return u >= 0x80 && u <= 0x9F;
}

// Longest output of one UTF-16 unit: "&lt;br /&gt;" or a reference such as "&#1114111;".
constexpr qsizetype kMaxExpansion = 12;

template <class Target>
class Output {
public:
    explicit Output(qsizetype expected) { grow(expected); }

    /** ASCII text, written as it stands. */
    void raw(QLatin1String s)
    {
        reserve(s.size());
        if constexpr (Target::unitBytes == 1) {
            std::memcpy(m_p, s.data(), size_t(s.size()));
            m_p += s.size();
        } else {
            for (char c : s)
                m_p = Target::put(m_p, char32_t(uchar(c)));
        }
    }

    template <Escape Mode>
    void value(const QString &v)
    {
        static constexpr std::array<char, 128> table = escapeTable(Mode);
        const qsizetype n = v.size();
        reserve(n * kMaxExpansion);
        const char16_t *s = reinterpret_cast<const char16_t *>(v.constData());
        char *p = m_p;
        for (qsizetype i = 0; i < n; ++i) {
            if constexpr (Target::unitBytes == 1)
                i = copyPlainAscii<Mode>(s, i, n, p);
            if (i >= n)
                break;
            const char16_t u = s[i];
            if (u < 0x80) {
                const char kind = table[u];
                if (kind == 0) {
                    if constexpr (Target::unitBytes == 1)
                        *p++ = char(u);
                    else
                        p = Target::put(p, u);
                } else if (kind == 2) {
                    p = putEscape<Mode>(p, u);
                }
                continue;
            }
            if constexpr (Mode != Escape::None) {
                if (isC1Control(u))
                    continue;
            }
            char32_t cp = u;
            if (u >= 0xD800 && u <= 0xDFFF) {
                if (u <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
                    cp = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
                    ++i;
                } else {
                    cp = 0xFFFD;
                }
            } else if (u >= 0xFFFE) {
                // Not characters XML may hold.
                cp = 0xFFFD;
            }
            p = Target::put(p, cp);
        }
        m_p = p;
    }

    QByteArray take()
    {
        m_buffer.truncate(m_p - m_buffer.data());
        return std::move(m_buffer);
    }

private:
    /** Copies blocks of 8 units that need no escaping and are ASCII; returns the first unit not copied. */
    template <Escape Mode>
    static qsizetype copyPlainAscii(const char16_t *s, qsizetype i, qsizetype n, char *&p)
    {
#if defined(__SSE2__)
        const __m128i highBits = _mm_set1_epi16(short(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        while (i + 8 <= n) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
            __m128i bad = _mm_xor_si128(_mm_cmpeq_epi16(_mm_and_si128(v, highBits), zero), _mm_set1_epi16(-1));
            if constexpr (Mode != Escape::None) {
                // A superset of what the table changes: controls and the four markup characters.
                bad = _mm_or_si128(bad, _mm_cmplt_epi16(v, _mm_set1_epi16(0x20)));
                bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, _mm_set1_epi16('"')));
                bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, _mm_set1_epi16('&')));
                bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, _mm_set1_epi16('<')));
                bad = _mm_or_si128(bad, _mm_cmpeq_epi16(v, _mm_set1_epi16('>')));
            }
            if (_mm_movemask_epi8(bad) != 0)
                break;
            _mm_storel_epi64(reinterpret_cast<__m128i *>(p), _mm_packus_epi16(v, v));
            p += 8;
            i += 8;
        }
#endif
        return i;
    }

    void reserve(qsizetype units)
    {
        const qsizetype need = units * Target::unitBytes + 64;
        if (m_end - m_p < need)
            grow(std::max(m_buffer.size() * 2, (m_p - m_buffer.data()) + need));
    }

    void grow(qsizetype size)
    {
        const qsizetype used = m_buffer.isEmpty() ? 0 : m_p - m_buffer.data();
        m_buffer.resize(size);
        m_p = m_buffer.data() + used;
        m_end = m_buffer.data() + m_buffer.size();
    }

    template <Escape Mode>
    static char *putEscape(char *p, char16_t u)
    {
        QLatin1String s;
        switch (u) {
        case '&': s = QLatin1String("&amp;"); break;
        // Validators warn on "&lt;" in elements meant as plain text.
        case '<': s = Mode == Escape::Text ? QLatin1String("&#x3C;") : QLatin1String("&lt;"); break;
        case '>': s = QLatin1String("&gt;"); break;
        case '"': s = QLatin1String("&quot;"); break;
        default: s = QLatin1String("&lt;br /&gt;"); break; // CR
        }
        if constexpr (Target::unitBytes == 1) {
            std::memcpy(p, s.data(), size_t(s.size()));
            return p + s.size();
        } else {
            for (char c : s)
                p = Target::put(p, char32_t(uchar(c)));
            return p;
        }
    }

    QByteArray m_buffer;
    char *m_p = nullptr;
    char *m_end = nullptr;
};

QString generatorText(const ProgramVersion &version)
{
    return QStringLiteral("Kuriando V%1.%2.%3 (%4)")
        .arg(version.versionMajor)
        .arg(version.versionMinor)
        .arg(version.versionRevision)
        .arg(Addresses::ProgramHomePage);
}

qsizetype expectedSize(const QList<NewsItem> &items, qsizetype perItem)
{
    qsizetype size = 4096;
    for (const NewsItem &item : items) {
        size += perItem;
        for (const QString &field : item.fields)
            size += field.size() + field.size() / 8;
    }
    return size;
}

/** Only blanks and characters that the writer drops: as good as empty. */
bool isBlank(const QString &value)
{
    for (QChar ch : value) {
        const char16_t u = ch.unicode();
        if (!ch.isSpace() && u >= 0x20 && !isC1Control(u))
            return false;
    }
    return true;
}

/**
 * An address in its ASCII form, as validators want a URI: the host in IDNA form, other characters beyond ASCII and
 * blanks percent-encoded as UTF-8; what is encoded already stays as it is.
 */
QString asciiAddress(const QString &address)
{
    // Most addresses are URIs already: printable ASCII without blanks or the characters a URI never holds.
    const bool plain = std::all_of(address.cbegin(), address.cend(), [](QChar ch) {
        const char16_t u = ch.unicode();
        return u > 0x20 && u < 0x7F && u != '"' && u != '<' && u != '>' && u != '\\' && u != '^' && u != '`'
            && u != '{' && u != '|' && u != '}';
    });
    if (plain)
        return address;
    QString kept;
    kept.reserve(address.size());
    for (QChar ch : address) {
        if (ch.unicode() >= 0x20 && ch.unicode() != 0x7F && !isC1Control(ch.unicode()))
            kept += ch;
    }
    const QString trimmed = kept.trimmed();
    const QUrl url(trimmed, QUrl::TolerantMode);
    if (url.isValid()) {
        const QByteArray encoded = url.toEncoded();
        if (!encoded.isEmpty() || trimmed.isEmpty())
            return QString::fromLatin1(encoded);
    }
    // Not an address QUrl accepts (a host IDNA refuses, say): encode byte by byte and leave the rest alone.
    QByteArray out;
    for (const char c : trimmed.toUtf8()) {
        const auto b = uchar(c);
        if (b <= 0x20 || b >= 0x7F || std::strchr("\"<>\\^`{|}", c) != nullptr)
            out += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        else
            out += c;
    }
    return QString::fromLatin1(out);
}

bool isLink(const QString &value)
{
    const QString t = value.trimmed();
    return t.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || t.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

/** The MIME type for an attachment address from the program's extension table, else the generic one. */
QString mimeTypeOfAddress(const QString &address)
{
    const QString path = QUrl(address.trimmed(), QUrl::TolerantMode).path();
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        if (const std::optional<QString> type = FeedFields::MimeTypeForExtension(name.mid(dot + 1).toLower()))
            return *type;
    }
    return QStringLiteral("application/octet-stream");
}

template <class Target>
void element(Output<Target> &out, QLatin1String open, const QString &value, QLatin1String close)
{
    out.raw(open);
    out.template value<Escape::Text>(value);
    out.raw(close);
}

/** "mail (Name)", or the bare address without a name; nothing without an address. */
template <class Target>
void person(Output<Target> &out, QLatin1String open, const QString &email, const QString &name, QLatin1String close)
{
    if (isBlank(email))
        return;
    out.raw(open);
    out.template value<Escape::Text>(email);
    if (!isBlank(name)) {
        out.raw(QLatin1String(" ("));
        out.template value<Escape::Text>(name);
        out.raw(QLatin1String(")"));
    }
    out.raw(close);
}

template <class Target>
QByteArray rssBytes(const ChannelProperties &c, const QList<NewsItem> &items, const ProgramVersion &version)
{
    qsizetype reserve = expectedSize(items, 300) * Target::unitBytes;
    if constexpr (requires { Target::reserveHalves; })
        reserve = reserve * Target::reserveHalves / 2;
    Output<Target> out(reserve);
    auto optional = [&out](QLatin1String open, const QString &value, QLatin1String close) {
        if (!isBlank(value))
            element(out, open, value, close);
    };
    auto address = [&out](QLatin1String open, const QString &value, QLatin1String close) {
        element(out, open, asciiAddress(value), close);
    };

    out.raw(QLatin1String("<?xml version=\"1.0\" encoding=\""));
    out.template value<Escape::Attribute>(c.rssISO);
    out.raw(QLatin1String("\"?>\r\n<rss version=\"2.0\" xmlns:atom=\""));
    out.template value<Escape::Attribute>(Addresses::AtomNamespace);
    out.raw(QLatin1String("\">\r\n  <channel>\r\n"));
    element(out, QLatin1String("    <title>"), c.usrTitel, QLatin1String("</title>\r\n"));
    address(QLatin1String("    <link>"), c.usrLink, QLatin1String("</link>\r\n"));
    element(out, QLatin1String("    <description>"), c.usrBeschreibung, QLatin1String("</description>\r\n"));
    element(out, QLatin1String("    <generator>"), generatorText(version), QLatin1String("</generator>\r\n"));
    element(out, QLatin1String("    <docs>"), Addresses::RssSpecification, QLatin1String("</docs>\r\n"));
    optional(QLatin1String("    <language>"), c.usrSprache, QLatin1String("</language>\r\n"));
    optional(QLatin1String("    <copyright>"), c.usrCopyright, QLatin1String("</copyright>\r\n"));
    person(out, QLatin1String("    <managingEditor>"), c.usrEmail, c.usrName, QLatin1String("</managingEditor>\r\n"));
    optional(QLatin1String("    <pubDate>"), c.usrErscheinung, QLatin1String("</pubDate>\r\n"));
    optional(QLatin1String("    <lastBuildDate>"), c.usrlast, QLatin1String("</lastBuildDate>\r\n"));
    if (!isBlank(c.usrLogoURL)) {
        out.raw(QLatin1String("    <image>\r\n"));
        address(QLatin1String("     <url>"), c.usrLogoURL, QLatin1String("</url>\r\n"));
        // Without a logo link of its own the picture leads to the channel.
        address(QLatin1String("     <link>"), isBlank(c.usrLogoLink) ? c.usrLink : c.usrLogoLink,
                QLatin1String("</link>\r\n"));
        element(out, QLatin1String("     <title>"), c.usrLogoTitel, QLatin1String("</title>\r\n"));
        element(out, QLatin1String("     <description>"), c.usrLogoTitel, QLatin1String("</description>\r\n"));
        out.raw(QLatin1String("    </image>\r\n"));
    }

    for (const NewsItem &item : items) {
        out.raw(QLatin1String("    <item>\r\n"));
        element(out, QLatin1String("      <title>"), item[NewsItem::rss_titel], QLatin1String("</title>\r\n"));
        if (!isBlank(item[NewsItem::rss_link]))
            address(QLatin1String("      <link>"), item[NewsItem::rss_link], QLatin1String("</link>\r\n"));
        out.raw(QLatin1String("      <description>"));
        out.template value<Escape::Description>(item[NewsItem::rss_beschreibung]);
        out.raw(QLatin1String("</description>\r\n"));
        optional(QLatin1String("      <pubDate>"), item[NewsItem::rss_erscheinung], QLatin1String("</pubDate>\r\n"));
        const QString &guid = item[NewsItem::rss_guid];
        optional(QLatin1String("      <guid isPermaLink=\"false\">"), isLink(guid) ? asciiAddress(guid) : guid,
                 QLatin1String("</guid>\r\n"));
        person(out, QLatin1String("      <author>"), item[NewsItem::rss_email], item[NewsItem::rss_autor],
               QLatin1String("</author>\r\n"));
        optional(QLatin1String("      <category>"), item[NewsItem::rss_kategorie], QLatin1String("</category>\r\n"));
        const QString &enclosure = item[NewsItem::rss_anhang];
        if (!isBlank(enclosure)) {
            const QString &length = item[NewsItem::rss_groesse];
            const QString &type = item[NewsItem::rss_mime];
            out.raw(QLatin1String("      <enclosure url=\""));
            out.template value<Escape::Attribute>(asciiAddress(enclosure));
            out.raw(QLatin1String("\" length=\""));
            if (isBlank(length))
                out.raw(QLatin1String("0"));
            else
                out.template value<Escape::Attribute>(length);
            out.raw(QLatin1String("\" type=\""));
            // Validators refuse an empty type.
            out.template value<Escape::Attribute>(isBlank(type) ? mimeTypeOfAddress(enclosure) : type);
            out.raw(QLatin1String("\"/>\r\n"));
        }
        out.raw(QLatin1String("    </item>\r\n"));
    }
    out.raw(QLatin1String("  </channel>\r\n</rss>\r\n"));
    return out.take();
}

/**
 * The declaration and the markup are ASCII: a set that writes them in other bytes (UTF-7, UTF-16, UTF-32, EBCDIC)
 * would give a file whose own declaration cannot be read.
 */
bool writesAsciiAsAscii(const QString &charset)
{
    if (CharsetEncoder::builtin(charset) != CharsetEncoder::Builtin::None)
        return true;
    QString probe = QStringLiteral("<?xml version=\"1.0\" encoding=\"\"?>\r\n<rss> </a:b-c_d.e/> &#;!+");
    for (char c = 'a'; c <= 'z'; ++c) {
        probe += QLatin1Char(c);
        probe += QLatin1Char(char(c - 'a' + 'A'));
    }
    for (char c = '0'; c <= '9'; ++c)
        probe += QLatin1Char(c);
    const Expected<QByteArray> bytes = CharsetEncoder::encode(probe, charset);
    return bytes && *bytes == probe.toLatin1();
}

QString unusableCharsetText(const QString &charset)
{
    return QStringLiteral("Der Text lässt sich in der Kodierung \"%1\" nicht schreiben. "
                          "Bitte wählen Sie eine andere Kodierung.")
        .arg(charset);
}

} // namespace

Expected<QByteArray> writeRss(const ChannelProperties &c, const QList<NewsItem> &items, const ProgramVersion &version)
{
    if (Result named = CharsetEncoder::checkName(c.rssISO); !named)
        return named.error();
    if (!writesAsciiAsAscii(c.rssISO))
        return Error(Error::Cause::Refused, unusableCharsetText(c.rssISO));

    switch (CharsetEncoder::builtin(c.rssISO)) {
    case CharsetEncoder::Builtin::Utf8:
        return rssBytes<Utf8Target>(c, items, version);
    case CharsetEncoder::Builtin::Latin1:
        return rssBytes<BelowTarget<0x100>>(c, items, version);
    case CharsetEncoder::Builtin::Ascii:
        return rssBytes<BelowTarget<0x80>>(c, items, version);
    case CharsetEncoder::Builtin::None:
        break;
    }
    if (const CharsetEncoder::SingleByteSet *set = CharsetEncoder::singleByteSet(c.rssISO)) {
        TableTarget::set = set;
        return rssBytes<TableTarget>(c, items, version);
    }
    const QByteArray utf16 = rssBytes<Utf16Target>(c, items, version);
    const QStringView text(reinterpret_cast<const char16_t *>(utf16.constData()), utf16.size() / 2);
    return CharsetEncoder::encode(text, c.rssISO);
}

Expected<QByteArray> writeHtml(const ChannelProperties &c, const QList<NewsItem> &items, const ProgramVersion &version)
{
    Output<Windows1252Target> out(expectedSize(items, 700));
    auto raw = [&out](const char *s) { out.raw(QLatin1String(s)); };
    // Every value is text on the page, except the descriptions, which are HTML.
    auto put = [&out](const QString &v) { out.value<Escape::HtmlText>(v); };
    auto fixed = [&out](const QString &v) { out.value<Escape::None>(v); };

    raw("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"");
    put(Addresses::Html401StrictSystemId);
    raw("\">\r\n<html>\r\n <head>\r\n <meta name=\"generator\" content=\"");
    put(generatorText(version));
    raw("\">\r\n  <title>");
    put(c.usrTitel);
    raw("</title>\r\n </head>\r\n <body>\r\n"
        "<table style=\"text-align: left; width: 100%;\" border=\"0\" cellpadding=\"2\" cellspacing=\"2\">\r\n"
        "<tbody><tr><td style=\"vertical-align: top;\">\r\n"
        "<big><big><big><b>");
    put(c.usrTitel);
    raw("</big></big></big></b><br><small>");
    put(c.usrBeschreibung);
    raw("</small><br><small>Erstmals erschienen am: ");
    put(c.usrErscheinung);
    raw("&nbsp; &nbsp; &nbsp; &nbsp;Sprache: ");
    put(c.usrSprache);
    fixed(QStringLiteral("<br>Letzte Änderung am: "));
    put(c.usrlast);
    raw("</small>\r\n</td>\r\n<td style=\"text-align: right; vertical-align: top;\">\r\n<a href=\"");
    put(c.usrLink);
    raw("\"><img style=\"border: 0px solid ;\" alt=\"");
    put(c.usrLogoTitel);
    raw("\" src=\"");
    put(c.usrLogoURL);
    raw("\"></a>\r\n</td></tr></tbody></table>\r\n<br>\r\nHier die Nachrichten:<br>\r\n");

    const QString sizeLabel = QStringLiteral("</a></b><br>\r\n<small>Größe: <i>");
    for (const NewsItem &item : items) {
        raw("<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" cellspacing=\"2\">\r\n"
            "<tbody><tr><td style=\"background-color: rgb(255, 153, 0);\">\r\n<b><a href=\"");
        put(item[NewsItem::rss_link]);
        raw("\">");
        put(item[NewsItem::rss_titel]);
        raw("</a></b><br>\r\n<small>Erschienen am: ");
        put(item[NewsItem::rss_erscheinung]);
        raw("&nbsp; &nbsp; &nbsp; &nbsp;Autor: <a href=\"mailto:");
        put(item[NewsItem::rss_email]);
        raw("\">");
        put(item[NewsItem::rss_autor]);
        raw("</small></a></td></tr>\r\n<tr><td>");
        out.value<Escape::HtmlMarkup>(item[NewsItem::rss_beschreibung]);
        raw("\r\n");
        const QString &enclosure = item[NewsItem::rss_anhang];
        if (!enclosure.isEmpty()) {
            raw("<hr>\r\nAnhang: <b><a href=\"");
            put(enclosure);
            raw("\"> ");
            put(enclosure);
            fixed(sizeLabel);
            put(item[NewsItem::rss_groesse]);
            raw("</i><br>\r\nTyp: <i>");
            put(item[NewsItem::rss_mime]);
            raw("</i></small>\r\n");
        }
        raw("</td></tr></tbody></table>\r\n<br><br>\r\n");
    }
    raw(" </body>\r\n</html>\r\n");

    return out.take();
}

} // namespace FeedWriter
