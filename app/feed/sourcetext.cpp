#include "app/feed/sourcetext.h"

#include "app/feed/addresses.h"
#include "app/feed/charsetencoder.h"
#include "app/feed/feedfields.h"

#include <QList>
#include <QRegularExpression>

#include <algorithm>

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

namespace {

QStringList splitLines(const QString &text)
{
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

int lineEndLength(const QString &text, qsizetype at)
{
    if (at >= text.size())
        return 0;
    if (text.at(at) == QLatin1Char('\r'))
        return at + 1 < text.size() && text.at(at + 1) == QLatin1Char('\n') ? 2 : 1;
    return text.at(at) == QLatin1Char('\n') ? 1 : 0;
}

// For each edited line the source line it is left unchanged from (-1 for none), in order.
QList<int> matchLines(const QStringList &source, const QStringList &edited)
{
    const qsizetype n = source.size();
    const qsizetype m = edited.size();
    QList<int> match(m, -1);
    qsizetype head = 0;
    while (head < n && head < m && source.at(head) == edited.at(head)) {
        match[head] = int(head);
        ++head;
    }
    qsizetype tail = 0;
    while (tail < n - head && tail < m - head && source.at(n - 1 - tail) == edited.at(m - 1 - tail)) {
        match[m - 1 - tail] = int(n - 1 - tail);
        ++tail;
    }
    const qsizetype rows = n - head - tail;
    const qsizetype cols = m - head - tail;
    // The changed middle by longest common subsequence, as long as it stays small.
    if (rows == 0 || cols == 0 || rows * cols > 4'000'000)
        return match;
    QList<int> table((rows + 1) * (cols + 1), 0);
    auto at = [&](qsizetype r, qsizetype c) -> int & { return table[r * (cols + 1) + c]; };
    for (qsizetype r = rows - 1; r >= 0; --r)
        for (qsizetype c = cols - 1; c >= 0; --c)
            at(r, c) = source.at(head + r) == edited.at(head + c) ? at(r + 1, c + 1) + 1
                                                                  : std::max(at(r + 1, c), at(r, c + 1));
    qsizetype r = 0;
    qsizetype c = 0;
    while (r < rows && c < cols) {
        if (source.at(head + r) == edited.at(head + c)) {
            match[head + c] = int(head + r);
            ++r;
            ++c;
        } else if (at(r + 1, c) >= at(r, c + 1)) {
            ++r;
        } else {
            ++c;
        }
    }
    return match;
}

} // namespace

QString SourceLines::toLines(const QString &html)
{
    m_lines.clear();
    m_breaks.clear();
    QString line;
    qsizetype i = 0;
    while (i < html.size()) {
        if (html.mid(i, kBreakTag.size()) == kBreakTag) {
            const int end = lineEndLength(html, i + kBreakTag.size());
            m_breaks.append(html.mid(i, kBreakTag.size() + end));
            i += kBreakTag.size() + end;
        } else if (const int end = lineEndLength(html, i)) {
            m_breaks.append(html.mid(i, end));
            i += end;
        } else {
            line.append(html.at(i++));
            continue;
        }
        m_lines.append(line);
        line.clear();
    }
    m_lines.append(line);
    return m_lines.join(QLatin1Char('\n'));
}

QString SourceLines::toHtml(const QString &text) const
{
    const QStringList edited = splitLines(text);
    const QList<int> match = matchLines(m_lines, edited);
    QString html;
    for (qsizetype i = 0; i < edited.size(); ++i) {
        html.append(edited.at(i));
        if (i + 1 == edited.size())
            break;
        // A break keeps the spelling it had after the line before it, or before the line after it.
        if (match.at(i) >= 0 && match.at(i) < m_breaks.size())
            html.append(m_breaks.at(match.at(i)));
        else if (match.at(i + 1) > 0)
            html.append(m_breaks.at(match.at(i + 1) - 1));
        else
            html.append(kBreakTag);
    }
    return html;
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
