#include "app/feed/feeddecoder.h"

#include "app/core/textfile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QSysInfo>

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace FeedDecoder {

QString declaredCharset(const QByteArray &bytes)
{
    qsizetype start = 0;
    while (start < bytes.size() && QChar::isSpace(uchar(bytes.at(start))))
        ++start;
    if (bytes.indexOf("<?xml", start) != start)
        return {};
    const qsizetype end = bytes.indexOf("?>", start);
    if (end < 0)
        return {};
    static const QRegularExpression encoding(
        QStringLiteral("\\sencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._:-]*)\\1"));
    const QRegularExpressionMatch m = encoding.match(QString::fromLatin1(bytes.mid(start, end - start)));
    return m.hasMatch() ? m.captured(2) : QString();
}

namespace {

struct Converter {
    iconv_t cd;
    explicit Converter(const QByteArray &from)
        : cd(iconv_open(QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE", from.constData()))
    {
    }
    ~Converter()
    {
        if (valid())
            iconv_close(cd);
    }
    bool valid() const { return cd != iconv_t(-1); }
};

} // namespace

QString decode(const QByteArray &bytes)
{
    // The byte-order mark decides; UTF-32's marks begin like UTF-16's, so they are looked at first.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    struct Mark {
        QByteArrayView bytes;
        QStringDecoder::Encoding encoding;
    };
    static const Mark marks[] = {
        {QByteArrayView("\xFF\xFE\0\0", 4), QStringDecoder::Utf32LE},
        {QByteArrayView("\0\0\xFE\xFF", 4), QStringDecoder::Utf32BE},
        {QByteArrayView("\xFF\xFE", 2), QStringDecoder::Utf16LE},
        {QByteArrayView("\xFE\xFF", 2), QStringDecoder::Utf16BE},
    };
    for (const Mark &mark : marks) {
        if (bytes.startsWith(mark.bytes)) {
            QStringDecoder decoder(mark.encoding);
            return decoder.decode(bytes.mid(mark.bytes.size()));
        }
    }

    const QString charset = declaredCharset(bytes);
    if (charset.isEmpty() || charset.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
        return TextFile::decode(bytes);
    // Windows-1252 is what feeds declaring Latin-1 mean in practice.
    if (charset.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0
        || charset.compare(QLatin1String("Windows-1252"), Qt::CaseInsensitive) == 0)
        return TextFile::decodeWindows1252(bytes);
    Converter converter(charset.toLatin1());
    if (!converter.valid())
        return TextFile::decode(bytes);

    QByteArray out(bytes.size() * 4 + 16, Qt::Uninitialized);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        if (iconv(converter.cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // A byte the set does not define, or a cut sequence at the end: one replacement character, then on.
        if (outLeft < 2) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() + 16);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        const char16_t replacement = 0xFFFD;
        std::memcpy(outPtr, &replacement, 2);
        outPtr += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    out.truncate(outPtr - out.data());
    return QString(reinterpret_cast<const QChar *>(out.constData()), out.size() / 2);
}

} // namespace FeedDecoder
