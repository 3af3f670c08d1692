#include "editor/htmlfragment.h"

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QTextList>

#include <algorithm>
#include <utility>
#include <vector>

namespace HtmlFragment {

namespace {

struct RawKind {
    const char *tag;
    const char *name;
    bool container; // false: the tag alone is the piece
    bool block;     // stands in a paragraph of its own
};

// Elements that a QTextDocument would drop or flatten into text.
constexpr RawKind kRawKinds[] = {
    {"table", "Tabelle", true, true},      {"script", "Skript", true, false},    {"style", "Stil", true, false},
    {"iframe", "Rahmen", true, true},      {"object", "Objekt", true, true},     {"form", "Formular", true, true},
    {"noscript", "Skript", true, false},   {"video", "Video", true, true},       {"audio", "Audio", true, true},
    {"svg", "Grafik", true, false},        {"textarea", "Formular", true, false}, {"select", "Formular", true, false},
    {"map", "Bildkarte", true, false},     {"embed", "Objekt", false, false},    {"hr", "Linie", false, true},
    {"input", "Formular", false, false},
};

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char(':');
}

/** The lower-case element name of a tag starting at '<' (after an optional '/'). */
QString tagNameAt(const QString &html, qsizetype at, bool *closing)
{
    qsizetype i = at + 1;
    *closing = i < html.size() && html.at(i) == QLatin1Char('/');
    if (*closing)
        ++i;
    const qsizetype start = i;
    while (i < html.size() && isNameChar(html.at(i)))
        ++i;
    return html.mid(start, i - start).toLower();
}

/** The end (one past '>') of the tag starting at 'at', quotes respected; -1 when it never ends. */
qsizetype tagEnd(const QString &html, qsizetype at)
{
    QChar quote;
    for (qsizetype i = at + 1; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char('>')) {
            return i + 1;
        }
    }
    return -1;
}

/** The end of the element whose opening tag ends at 'from'; nested elements of the same name counted. */
qsizetype elementEnd(const QString &html, const QString &name, qsizetype from)
{
    const bool plainContent = name == QLatin1String("script") || name == QLatin1String("style")
        || name == QLatin1String("textarea");
    int depth = 1;
    qsizetype i = from;
    while ((i = html.indexOf(QLatin1Char('<'), i)) >= 0) {
        bool closing = false;
        const QString found = tagNameAt(html, i, &closing);
        const qsizetype end = tagEnd(html, i);
        if (end < 0)
            return html.size();
        if (found == name) {
            if (closing && --depth == 0)
                return end;
            if (!closing && !plainContent && html.at(end - 2) != QLatin1Char('/'))
                ++depth;
        }
        i = plainContent ? i + 1 : end;
    }
    return html.size();
}

QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case 0x2028: out += QLatin1String("<br />"); break;
        // "&nbsp;" would become "<br>" when the item is taken into the list.
        case 0x00A0: out += QLatin1String("&#160;"); break;
        case 0xFFFC: break;
        default: out += c;
        }
    }
    return out;
}

struct OpenTag {
    QString name;
    QString open;
};

class BlockWriter
{
public:
    BlockWriter(const QStringList &raw, bool heading) : m_raw(raw), m_heading(heading) {}

    QString write(const QTextBlock &block)
    {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (format.isImageFormat())
                writeImages(fragment, format.toImageFormat());
            else {
                sync(wanted(format, false));
                m_out += escapeText(fragment.text());
            }
        }
        sync({});
        return m_out;
    }

private:
    std::vector<OpenTag> wanted(const QTextCharFormat &format, bool linkOnly) const
    {
        std::vector<OpenTag> tags;
        const bool link = format.isAnchor() && !format.anchorHref().isEmpty();
        if (link)
            tags.push_back({QStringLiteral("a"), QStringLiteral("<a href=\"") + attribute(format.anchorHref()) + QStringLiteral("\">")});
        if (linkOnly)
            return tags;
        // A link's blue underline is the document's own look of links.
        if (!link && format.hasProperty(QTextFormat::ForegroundBrush))
            tags.push_back({QStringLiteral("font"),
                            QStringLiteral("<font color=\"") + format.foreground().color().name() + QStringLiteral("\">")});
        if (!m_heading && format.fontWeight() >= QFont::DemiBold)
            tags.push_back({QStringLiteral("b"), QStringLiteral("<b>")});
        if (format.fontItalic())
            tags.push_back({QStringLiteral("i"), QStringLiteral("<i>")});
        if (!link && format.fontUnderline())
            tags.push_back({QStringLiteral("u"), QStringLiteral("<u>")});
        return tags;
    }

    void sync(const std::vector<OpenTag> &tags)
    {
        size_t same = 0;
        while (same < m_open.size() && same < tags.size() && m_open[same].open == tags[same].open)
            ++same;
        while (m_open.size() > same) {
            m_out += QStringLiteral("</") + m_open.back().name + QLatin1Char('>');
            m_open.pop_back();
        }
        for (size_t i = same; i < tags.size(); ++i) {
            m_out += tags[i].open;
            m_open.push_back(tags[i]);
        }
    }

    void writeImages(const QTextFragment &fragment, const QTextImageFormat &image)
    {
        const QString name = image.name();
        const int pieces = int(fragment.text().count(QChar(0xFFFC)));
        if (name.startsWith(kRawPrefix)) {
            sync({});
            bool ok = false;
            const int index = name.mid(kRawPrefix.size()).toInt(&ok);
            for (int i = 0; i < pieces; ++i) {
                if (ok && index >= 0 && index < m_raw.size())
                    m_out += m_raw.at(index);
            }
            return;
        }
        sync(wanted(image, true));
        QString tag = QStringLiteral("<img src=\"") + attribute(name) + QLatin1Char('"');
        const QString title = image.property(QTextFormat::ImageTitle).toString();
        const QString alt = image.property(QTextFormat::ImageAltText).toString();
        if (!title.isEmpty())
            tag += QStringLiteral(" title=\"") + attribute(title) + QLatin1Char('"');
        if (!alt.isEmpty())
            tag += QStringLiteral(" alt=\"") + attribute(alt) + QLatin1Char('"');
        if (image.hasProperty(QTextFormat::ImageWidth))
            tag += QStringLiteral(" width=\"%1\"").arg(qRound(image.width()));
        if (image.hasProperty(QTextFormat::ImageHeight))
            tag += QStringLiteral(" height=\"%1\"").arg(qRound(image.height()));
        tag += QStringLiteral(" />");
        for (int i = 0; i < pieces; ++i)
            m_out += tag;
    }

    const QStringList &m_raw;
    bool m_heading;
    QString m_out;
    std::vector<OpenTag> m_open;
};

QString alignment(const QTextBlockFormat &format)
{
    if (!format.hasProperty(QTextFormat::BlockAlignment))
        return {};
    const Qt::Alignment a = format.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (a & Qt::AlignRight)
        return QStringLiteral("right");
    if (a & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

/** A paragraph that holds nothing but placeholders of raw pieces (a table, a rule ...). */
bool onlyRawPieces(const QTextBlock &block)
{
    bool any = false;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (!format.isImageFormat() || !format.toImageFormat().name().startsWith(kRawPrefix))
            return false;
        any = true;
    }
    return any;
}

bool isOrdered(const QTextList *list)
{
    const QTextListFormat::Style style = list->format().style();
    return style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle
        && style != QTextListFormat::ListSquare;
}

} // namespace

Protected protect(const QString &html)
{
    Protected result;
    result.html.reserve(html.size());
    qsizetype i = 0;
    // Lists open at this point: a piece inside one stays in its item rather than in a paragraph of its own.
    int listDepth = 0;
    while (i < html.size()) {
        const qsizetype lt = html.indexOf(QLatin1Char('<'), i);
        if (lt < 0)
            break;
        qsizetype end = -1;
        QString kind;
        bool block = false;
        if (html.mid(lt, 4) == QLatin1String("<!--")) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), lt + 4);
            end = close < 0 ? html.size() : close + 3;
            kind = QStringLiteral("Kommentar");
        } else {
            bool closing = false;
            const QString name = tagNameAt(html, lt, &closing);
            if (name == QLatin1String("ul") || name == QLatin1String("ol"))
                listDepth = closing ? std::max(0, listDepth - 1) : listDepth + 1;
            for (const RawKind &k : kRawKinds) {
                if (closing || name != QLatin1String(k.tag))
                    continue;
                const qsizetype openEnd = tagEnd(html, lt);
                if (openEnd < 0)
                    end = html.size();
                else if (!k.container || html.at(openEnd - 2) == QLatin1Char('/'))
                    end = openEnd;
                else
                    end = elementEnd(html, name, openEnd);
                kind = QString::fromLatin1(k.name);
                block = k.block;
                break;
            }
        }
        if (end < 0) {
            result.html += QStringView(html).mid(i, lt + 1 - i);
            i = lt + 1;
            continue;
        }
        result.html += QStringView(html).mid(i, lt - i);
        const QString placeholder = QStringLiteral("<img src=\"") + kRawPrefix + QString::number(result.raw.size()) + QStringLiteral("\">");
        result.html += block && listDepth == 0 ? QStringLiteral("<div>") + placeholder + QStringLiteral("</div>") : placeholder;
        result.raw.append(html.mid(lt, end - lt));
        result.kinds.append(kind);
        i = end;
    }
    result.html += QStringView(html).mid(i);
    return result;
}

QString write(const QTextDocument &document, const QStringList &raw)
{
    const QTextBlock first = document.begin();
    const bool single = document.blockCount() == 1 && !first.textList() && !first.blockFormat().hasProperty(QTextFormat::BlockAlignment)
        && first.blockFormat().headingLevel() == 0;
    if (single)
        return BlockWriter(raw, false).write(first);

    QString out;
    // The lists open around the current block, outermost first; each has an item still open, so that a deeper
    // list is written inside it.
    std::vector<const QTextList *> open;
    const auto closeList = [&out, &open] {
        out += isOrdered(open.back()) ? QStringLiteral("</li></ol>") : QStringLiteral("</li></ul>");
        open.pop_back();
    };
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QTextList *list = block.textList();
        if (!list) {
            while (!open.empty())
                closeList();
        } else {
            while (!open.empty() && open.back() != list && open.back()->format().indent() >= list->format().indent())
                closeList();
            if (!open.empty() && open.back() == list) {
                out += QStringLiteral("</li>");
            } else {
                out += isOrdered(list) ? QStringLiteral("<ol>") : QStringLiteral("<ul>");
                open.push_back(list);
            }
        }
        const int heading = block.blockFormat().headingLevel();
        const QString inner = BlockWriter(raw, heading > 0 && !list).write(block);
        if (list) {
            out += QStringLiteral("<li>") + inner;
            continue;
        }
        if (onlyRawPieces(block)) {
            out += inner;
            continue;
        }
        const QString align = alignment(block.blockFormat());
        const QString alignAttribute = align.isEmpty() ? QString() : QStringLiteral(" align=\"") + align + QLatin1Char('"');
        const QString tag = heading > 0 ? QStringLiteral("h%1").arg(std::min(heading, 6)) : QStringLiteral("p");
        out += QLatin1Char('<') + tag + alignAttribute + QLatin1Char('>') + inner + QStringLiteral("</") + tag + QLatin1Char('>');
    }
    while (!open.empty())
        closeList();
    return out;
}

QString attribute(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace HtmlFragment
