#include "tools/core/feedimport.h"

#include "tools/core/htmlentities.h"

#include <QXmlStreamReader>

namespace FeedImport {

namespace {

// A field of the window's grid rows, which are joined by TAB and hold one line.
QString gridField(QString value)
{
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n')})
        value.replace(c, QLatin1Char(' '));
    return value;
}

std::optional<char32_t> entityValue(QStringView name)
{
    if (name == u"amp")
        return U'&';
    if (name == u"lt")
        return U'<';
    if (name == u"gt")
        return U'>';
    if (name == u"quot")
        return U'"';
    if (name == u"apos")
        return U'\'';
    if (name.size() < 2 || name.front() != QLatin1Char('#'))
        return HtmlEntities::character(name);
    bool ok = false;
    const uint code = name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X')
        ? name.mid(2).toUInt(&ok, 16)
        : name.mid(1).toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return char32_t(code);
}

// Feeds use the HTML names without declaring them; the parser asks here for every name not declared.
class HtmlEntityResolver : public QXmlStreamEntityResolver
{
public:
    QString resolveUndeclaredEntity(const QString &name) override
    {
        const std::optional<char32_t> c = HtmlEntities::character(name);
        if (!c)
            return {};
        const char32_t value = *c;
        return QString::fromUcs4(&value, 1);
    }
};

// What comes before the first "<": white space, a byte-order mark left in the text.
QString fromFirstMarkup(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && (text.at(start).isSpace() || text.at(start) == QChar(0xFEFF)))
        ++start;
    return start == 0 ? text : text.mid(start);
}

} // namespace

QString decodeMarkup(const QString &raw)
{
    static const QString cdataStart = QStringLiteral("<![CDATA[");
    static const QString cdataEnd = QStringLiteral("]]>");
    QString out;
    out.reserve(raw.size());
    qsizetype i = 0;
    while (i < raw.size()) {
        if (raw.at(i) == QLatin1Char('<') && QStringView(raw).mid(i).startsWith(cdataStart)) {
            const qsizetype from = i + cdataStart.size();
            qsizetype to = raw.indexOf(cdataEnd, from);
            if (to < 0)
                to = raw.size();
            out += QStringView(raw).mid(from, to - from);
            i = qMin(raw.size(), to + cdataEnd.size());
            continue;
        }
        if (raw.at(i) == QLatin1Char('&')) {
            const qsizetype semicolon = raw.indexOf(QLatin1Char(';'), i + 1);
            if (semicolon > i + 1 && semicolon - i <= 12) {
                if (const std::optional<char32_t> c = entityValue(QStringView(raw).mid(i + 1, semicolon - i - 1))) {
                    const char32_t value = *c;
                    out += QString::fromUcs4(&value, 1);
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        out += raw.at(i);
        ++i;
    }
    return out;
}

ChannelReading readChannel(const QString &text)
{
    static const char *const names[ChannelFieldCount] = {"title",     "description", "link",
                                                         "managingEditor", "copyright", "language",
                                                         "pubDate",   "lastBuildDate", "url"};
    ChannelReading reading;
    for (int field = 0; field < ChannelFieldCount; ++field) {
        const QString name = QString::fromLatin1(names[field]);
        const QString opening = QLatin1Char('<') + name + QLatin1Char('>');
        const QString closing = QStringLiteral("</") + name + QLatin1Char('>');
        const qsizetype start = text.indexOf(opening, 0, Qt::CaseInsensitive);
        if (start < 0)
            continue;
        const qsizetype end = text.indexOf(closing, start, Qt::CaseInsensitive);
        if (end < 0)
            continue;
        const qsizetype from = start + opening.size();
        reading.values[field] = decodeMarkup(text.mid(from, end - from));
    }
    return reading;
}

QList<NewsItem> readItems(const QString &text)
{
    struct Child {
        const char *name;
        NewsItem::Field field;
    };
    static const Child children[] = {
        {"title", NewsItem::rss_titel},         {"link", NewsItem::rss_link},
        {"description", NewsItem::rss_beschreibung}, {"author", NewsItem::rss_autor},
        {"pubDate", NewsItem::rss_erscheinung}, {"guid", NewsItem::rss_guid},
        {"category", NewsItem::rss_kategorie},
    };

    QList<NewsItem> items;
    // The parser fetches no external entity and reads no external subset; a document type declaration is
    // skipped, and what its internal subset declares expands within this bound.
    QXmlStreamReader xml(fromFirstMarkup(text));
    xml.setEntityExpansionLimit(64);
    HtmlEntityResolver resolver;
    xml.setEntityResolver(&resolver);
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token != QXmlStreamReader::StartElement || xml.qualifiedName() != u"item")
            continue;
        NewsItem item;
        bool found[NewsItem::FieldCount] = {};
        bool enclosureFound = false;
        while (xml.readNextStartElement()) {
            const QStringView name = xml.qualifiedName();
            if (name == u"enclosure") {
                if (!enclosureFound) {
                    enclosureFound = true;
                    const QXmlStreamAttributes attributes = xml.attributes();
                    item[NewsItem::rss_anhang] = gridField(attributes.value(QLatin1String("url")).toString());
                    item[NewsItem::rss_groesse] = gridField(attributes.value(QLatin1String("length")).toString());
                    item[NewsItem::rss_mime] = gridField(attributes.value(QLatin1String("type")).toString());
                }
                xml.skipCurrentElement();
                continue;
            }
            bool read = false;
            for (const Child &child : children) {
                if (name != QLatin1String(child.name))
                    continue;
                const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                if (!found[child.field]) {
                    found[child.field] = true;
                    item[child.field] = gridField(value);
                }
                read = true;
                break;
            }
            if (!read)
                xml.skipCurrentElement();
        }
        if (items.size() < MaxItems)
            items.append(item);
    }
    if (xml.hasError())
        return {};
    return items;
}

} // namespace FeedImport
