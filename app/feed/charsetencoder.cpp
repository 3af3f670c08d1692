#include "app/feed/charsetencoder.h"

#include "app/core/textfile.h"

#include <QtEndian>

#include <QMutex>

#include <array>
#include <cerrno>
#include <iconv.h>
#include <map>
#include <memory>

namespace CharsetEncoder {

namespace {

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }
bool isSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }

/** Reads one code point at i and moves i past it; a lone surrogate reads as U+FFFD. */
char32_t nextCodePoint(QStringView text, qsizetype &i)
{
    const char16_t u = text[i].unicode();
    ++i;
    if (isHighSurrogate(u) && i < text.size() && isLowSurrogate(text[i].unicode())) {
        const char16_t low = text[i].unicode();
        ++i;
        return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(low) - 0xDC00);
    }
    return isSurrogate(u) || u >= 0xFFFE ? char32_t(0xFFFD) : char32_t(u);
}

void appendReference(QByteArray &out, char32_t cp)
{
    char buffer[16];
    char *end = buffer + sizeof buffer;
    char *p = end;
    *--p = ';';
    do {
        *--p = char('0' + cp % 10);
        cp /= 10;
    } while (cp != 0);
    *--p = '#';
    *--p = '&';
    out.append(p, end - p);
}

/** Characters below the limit as one byte each, all others as references (Latin-1, ASCII). Unlike encodeSingleByte
 *  it copies whole runs at once, which a limit allows and a table does not. */
QByteArray encodeBelow(QStringView text, char16_t limit)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype runStart = i;
        const qsizetype runEnd = out.size();
        while (i < n && text[i].unicode() < limit)
            ++i;
        if (i > runStart) {
            out.resize(runEnd + (i - runStart));
            char *dst = out.data() + runEnd;
            for (qsizetype k = runStart; k < i; ++k)
                *dst++ = char(text[k].unicode());
        }
        if (i < n)
            appendReference(out, nextCodePoint(text, i));
    }
    return out;
}

bool hasSurrogate(QStringView text)
{
    for (QChar c : text) {
        if (isSurrogate(c.unicode()))
            return true;
    }
    return false;
}

/** The form of an encoding name in an XML declaration: a letter, then letters, digits, ".", "_" or "-". */
bool isEncodingName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        const bool other = (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        if (!(letter || (i > 0 && other)))
            return false;
    }
    return true;
}

QString unknownMessage(const QString &charset)
{
    return QStringLiteral("Die Kodierung \"%1\" ist unbekannt. Bitte wählen Sie auf der Seite "
                          "\"Feed-Erweiterungen\" eine Kodierung aus der Liste.")
        .arg(charset);
}

class Converter {
public:
    explicit Converter(const QString &charset)
    {
        const char *from = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
        m_cd = iconv_open(charset.toLatin1().constData(), from);
    }
    ~Converter()
    {
        if (valid())
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return m_cd != iconv_t(-1); }

    /** Converts all of the text; false when even a reference cannot be written in the set. */
    bool convert(QStringView text, QByteArray &out)
    {
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n) {
            qsizetype done = 0;
            const int err = run(text.mid(i), out, done);
            i += done;
            if (err == 0)
                break;
            // The character at i cannot be held (or is a lone surrogate): write its reference instead.
            char16_t reference[16];
            QByteArray ascii;
            appendReference(ascii, nextCodePoint(text, i));
            for (qsizetype k = 0; k < ascii.size(); ++k)
                reference[k] = char16_t(ascii[k]);
            qsizetype refDone = 0;
            if (run(QStringView(reference, ascii.size()), out, refDone) != 0)
                return false;
        }
        return flush(out);
    }

private:
    /** Converts until the end (0) or up to the first character that fails (errno); done counts the units used. */
    int run(QStringView text, QByteArray &out, qsizetype &done)
    {
        char *in = const_cast<char *>(reinterpret_cast<const char *>(text.utf16()));
        size_t inLeft = size_t(text.size()) * 2;
        for (;;) {
            if (out.capacity() - out.size() < 64 || inLeft > size_t(out.capacity() - out.size()))
                out.reserve(std::max<qsizetype>(out.capacity() * 2, out.size() + qsizetype(inLeft) + 64));
            const qsizetype before = out.size();
            const size_t room = size_t(out.capacity() - before);
            out.resize(out.capacity());
            char *dst = out.data() + before;
            size_t dstLeft = room;
            const size_t r = iconv(m_cd, &in, &inLeft, &dst, &dstLeft);
            const int err = r == size_t(-1) ? errno : 0;
            out.resize(before + qsizetype(room - dstLeft));
            done = text.size() - qsizetype(inLeft / 2);
            if (err == E2BIG)
                continue;
            if (err == 0)
                return 0;
            return err; // EILSEQ, or EINVAL for a surrogate cut off at the end
        }
    }

    bool flush(QByteArray &out)
    {
        char buffer[64];
        char *dst = buffer;
        size_t left = sizeof buffer;
        if (iconv(m_cd, nullptr, nullptr, &dst, &left) == size_t(-1))
            return false;
        out.append(buffer, qsizetype(sizeof buffer - left));
        return true;
    }

    iconv_t m_cd = iconv_t(-1);
};

/** One character through a conversion on its own; false when iconv refuses it or keeps state. */
bool convertOne(iconv_t cd, const char *in, size_t inSize, char *out, size_t &outSize)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *src = const_cast<char *>(in);
    size_t srcLeft = inSize;
    char *dst = out;
    size_t dstLeft = outSize;
    if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == size_t(-1) || srcLeft != 0)
        return false;
    if (iconv(cd, nullptr, nullptr, &dst, &dstLeft) == size_t(-1))
        return false;
    outSize = outSize - dstLeft;
    return true;
}

// A single-byte set given by its byte of a code point (-1 for none); what it lacks becomes a reference.
template<typename ByteOf>
QByteArray encodeSingleByte(QStringView text, ByteOf byteOf)
{
    QByteArray out;
    out.reserve(text.size() + text.size() / 16);
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char32_t cp = nextCodePoint(text, i);
        const int b = byteOf(cp);
        if (b >= 0)
            out.append(char(b));
        else
            appendReference(out, cp);
    }
    return out;
}

} // namespace

const SingleByteSet *singleByteSet(const QString &charset)
{
    if (!isEncodingName(charset))
        return nullptr;
    static QMutex mutex;
    static std::map<QByteArray, std::unique_ptr<SingleByteSet>> known;
    const QByteArray name = charset.toUpper().toLatin1();
    const QMutexLocker lock(&mutex);
    const auto found = known.find(name);
    if (found != known.end())
        return found->second.get();

    // Every byte decoded alone, every character it gives encoded back alone: iconv's own choices, byte for byte.
    auto build = [&name]() -> std::unique_ptr<SingleByteSet> {
        const char *utf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
        const iconv_t decoder = iconv_open(utf16, name.constData());
        const iconv_t encoder = iconv_open(name.constData(), utf16);
        auto set = std::make_unique<SingleByteSet>();
        bool single = decoder != iconv_t(-1) && encoder != iconv_t(-1);
        for (int b = 0; single && b < 256; ++b) {
            const char in = char(b);
            char16_t unit = 0;
            size_t size = sizeof unit;
            if (!convertOne(decoder, &in, 1, reinterpret_cast<char *>(&unit), size)) {
                // A byte the set leaves undefined is fine; one that starts a longer sequence is not.
                single = errno == EILSEQ && b >= 0x80;
                continue;
            }
            if (size != sizeof unit || (b < 0x80 && unit != b) || (unit >= 0xD800 && unit <= 0xDFFF)) {
                single = false;
                continue;
            }
            char back[8];
            size_t backSize = sizeof back;
            if (!convertOne(encoder, reinterpret_cast<const char *>(&unit), sizeof unit, back, backSize)
                || backSize != 1 || (unit < 0x80 && uchar(back[0]) != unit) || (unit >= 0x80 && back[0] == 0)) {
                single = false;
                continue;
            }
            if (unit < 0x80)
                continue;
            std::uint8_t &page = set->m_pageOf[unit >> 8];
            if (page == 0) {
                set->m_pages.emplace_back();
                page = std::uint8_t(set->m_pages.size());
            }
            set->m_pages[page - 1u][unit & 0xFF] = std::uint8_t(back[0]);
        }
        // Sets that compose or decompose (CP1255, CP1258) write some characters as two bytes: those stay with
        // iconv. Every other character must be one iconv refuses too.
        for (char32_t cp = 0x80; single && cp < 0x10000; ++cp) {
            if ((cp >= 0xD800 && cp <= 0xDFFF) || set->byte(cp) >= 0)
                continue;
            const char16_t unit = char16_t(cp);
            char back[8];
            size_t backSize = sizeof back;
            if (convertOne(encoder, reinterpret_cast<const char *>(&unit), sizeof unit, back, backSize))
                single = false;
        }
        if (decoder != iconv_t(-1))
            iconv_close(decoder);
        if (encoder != iconv_t(-1))
            iconv_close(encoder);
        return single ? std::move(set) : nullptr;
    };
    return known.emplace(name, build()).first->second.get();
}

Result checkName(const QString &charset)
{
    if (charset.trimmed().isEmpty())
        return Error(Error::Cause::Refused,
                     QStringLiteral("Es ist keine Kodierung angegeben. Bitte wählen Sie auf der Seite "
                                    "\"Feed-Erweiterungen\" eine Kodierung aus der Liste."));
    if (!isEncodingName(charset) || !Converter(charset).valid())
        return Error(Error::Cause::Refused, unknownMessage(charset));
    return {};
}

Builtin builtin(const QString &charset)
{
    if (charset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return Builtin::Utf8;
    if (charset.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0)
        return Builtin::Latin1;
    if (charset.compare(QLatin1String("US-ASCII"), Qt::CaseInsensitive) == 0)
        return Builtin::Ascii;
    return Builtin::None;
}

Expected<QByteArray> encode(QStringView text, const QString &charset)
{
    if (Result named = checkName(charset); !named)
        return named.error();

    // The common sets without iconv: same bytes, several times faster.
    switch (builtin(charset)) {
    case Builtin::Utf8:
        if (!hasSurrogate(text))
            return text.toUtf8();
        break;
    case Builtin::Latin1:
        return encodeBelow(text, 0x100);
    case Builtin::Ascii:
        return encodeBelow(text, 0x80);
    case Builtin::None:
        if (const SingleByteSet *set = singleByteSet(charset))
            return encodeSingleByte(text, [set](char32_t cp) { return set->byte(cp); });
        break;
    }
    Converter converter(charset);
    QByteArray bytes;
    if (!converter.convert(text, bytes)) {
        const QString message = QStringLiteral("Der Text lässt sich in der Kodierung \"%1\" nicht schreiben. "
                                               "Bitte wählen Sie eine andere Kodierung.")
                                    .arg(charset);
        return Error(Error::Cause::Refused, message);
    }
    return bytes;
}

QByteArray encodeWindows1252(QStringView text)
{
    return encodeSingleByte(text, TextFile::windows1252Byte);
}

} // namespace CharsetEncoder
