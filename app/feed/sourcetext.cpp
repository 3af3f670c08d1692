#include "app/feed/sourcetext.h"

#include "app/feed/addresses.h"
#include "app/feed/charsetencoder.h"
#include "app/feed/feedfields.h"

namespace SourceText {

namespace {
const QString kBreakTag = QStringLiteral("<br />");
} // namespace

QString BreaksToLines(const QString &html)
{
    return FeedFields::StringReplace(html, kBreakTag, QStringLiteral("\n"));
}

QString LinesToBreaks(const QString &text)
{
    QString lines = FeedFields::StringReplace(text, QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines = FeedFields::StringReplace(lines, QStringLiteral("\r"), QStringLiteral("\n"));
    return FeedFields::StringReplace(lines, QStringLiteral("\n"), kBreakTag);
}

QString PreviewMarker()
{
    return QStringLiteral("<!-- Erstellt mit Kuriando ") + Addresses::ProgramHomePage + QStringLiteral(" -->");
}

QByteArray PreviewFileBytes(const QString &html)
{
    const QString crlf = QStringLiteral("\r\n");
    return CharsetEncoder::encodeWindows1252(QString(html + crlf + PreviewMarker() + crlf));
}

} // namespace SourceText
