#include "app/feed/feedwriter.h"

#include "app/feed/addresses.h"
#include "app/feed/charsetencoder.h"

#include <array>

ProgramVersion ProgramVersion::current()
{
    return {KURIANDO_VERSION_MAJOR, KURIANDO_VERSION_MINOR, KURIANDO_VERSION_PATCH};
}

namespace FeedWriter {

namespace {

enum class Escape { Text, Attribute, Description };

// What each ASCII character becomes: 0 kept, 1 dropped (C0 control), 2 replaced.
constexpr std::array<char, 128> escapeTable(Escape mode)
{
    std::array<char, 128> t{};
    for (int c = 0; c < 0x20; ++c)
        t[size_t(c)] = 1;
    t['\t'] = 0;
    t['\n'] = 0;
    t['\r'] = mode == Escape::Description ? 2 : 0;
    t['&'] = 2;
    t['<'] = 2;
    t['>'] = 2;
    if (mode != Escape::Text)
        t['"'] = 2;
    return t;
}

template <Escape Mode>
void appendEscaped(QString &out, const QString &value)
{
    static constexpr std::array<char, 128> table = escapeTable(Mode);
    const QChar *data = value.constData();
    const qsizetype n = value.size();
    qsizetype runStart = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = data[i].unicode();
        if (u >= 128 || table[u] == 0)
            continue;
        out.append(data + runStart, i - runStart);
        runStart = i + 1;
        if (table[u] == 1)
            continue;
        switch (u) {
        case '&': out.append(QLatin1String("&amp;")); break;
        case '<': out.append(QLatin1String("&lt;")); break;
        case '>': out.append(QLatin1String("&gt;")); break;
        case '"': out.append(QLatin1String("&quot;")); break;
        case '\r': out.append(QLatin1String("&lt;br /&gt;")); break;
        default: break;
        }
    }
    out.append(data + runStart, n - runStart);
}

void appendElement(QString &out, QLatin1String indent, QLatin1String tag, const QString &value)
{
    out.append(indent);
    out.append(QLatin1Char('<'));
    out.append(tag);
    out.append(QLatin1Char('>'));
    appendEscaped<Escape::Text>(out, value);
    out.append(QLatin1String("</"));
    out.append(tag);
    out.append(QLatin1String(">\r\n"));
}

void appendOptionalElement(QString &out, QLatin1String indent, QLatin1String tag, const QString &value)
{
    if (!value.isEmpty())
        appendElement(out, indent, tag, value);
}

/** "mail (Name)", or the bare address without a name; nothing without an address. */
void appendPerson(QString &out, QLatin1String indent, QLatin1String tag, const QString &email, const QString &name)
{
    if (email.isEmpty())
        return;
    out.append(indent);
    out.append(QLatin1Char('<'));
    out.append(tag);
    out.append(QLatin1Char('>'));
    appendEscaped<Escape::Text>(out, email);
    if (!name.isEmpty()) {
        out.append(QLatin1String(" ("));
        appendEscaped<Escape::Text>(out, name);
        out.append(QLatin1Char(')'));
    }
    out.append(QLatin1String("</"));
    out.append(tag);
    out.append(QLatin1String(">\r\n"));
}

QString generatorText(const ProgramVersion &version)
{
    return QStringLiteral("Kuriando V%1.%2.%3 (%4)")
        .arg(version.versionMajor)
        .arg(version.versionMinor)
        .arg(version.versionRevision)
        .arg(Addresses::ProgramHomePage);
}

qsizetype estimatedSize(const QList<NewsItem> &items, qsizetype perItem)
{
    qsizetype size = 2048;
    for (const NewsItem &item : items) {
        size += perItem;
        for (const QString &field : item.fields)
            size += field.size();
    }
    return size + size / 16;
}

} // namespace

Result writeRss(const ChannelProperties &c, const QList<NewsItem> &items, const ProgramVersion &version)
{
    const QLatin1String i4("    ");
    const QLatin1String i5("     ");
    const QLatin1String i6("      ");

    QString out;
    out.reserve(estimatedSize(items, 300));
    out.append(QLatin1String("<?xml version=\"1.0\" encoding=\""));
    appendEscaped<Escape::Attribute>(out, c.rssISO);
    out.append(QLatin1String("\"?>\r\n<rss version=\"2.0\" xmlns:atom=\""));
    out.append(Addresses::AtomNamespace);
    out.append(QLatin1String("\">\r\n  <channel>\r\n"));
    appendElement(out, i4, QLatin1String("title"), c.usrTitel);
    appendElement(out, i4, QLatin1String("link"), c.usrLink);
    appendElement(out, i4, QLatin1String("description"), c.usrBeschreibung);
    appendElement(out, i4, QLatin1String("generator"), generatorText(version));
    appendElement(out, i4, QLatin1String("docs"), Addresses::RssSpecification);
    appendOptionalElement(out, i4, QLatin1String("language"), c.usrSprache);
    appendOptionalElement(out, i4, QLatin1String("copyright"), c.usrCopyright);
    appendPerson(out, i4, QLatin1String("managingEditor"), c.usrEmail, c.usrName);
    appendOptionalElement(out, i4, QLatin1String("pubDate"), c.usrErscheinung);
    appendOptionalElement(out, i4, QLatin1String("lastBuildDate"), c.usrlast);
    if (!c.usrLogoURL.isEmpty()) {
        out.append(QLatin1String("    <image>\r\n"));
        appendElement(out, i5, QLatin1String("url"), c.usrLogoURL);
        appendElement(out, i5, QLatin1String("link"), c.usrLogoLink);
        appendElement(out, i5, QLatin1String("title"), c.usrLogoTitel);
        appendElement(out, i5, QLatin1String("description"), c.usrLogoTitel);
        out.append(QLatin1String("    </image>\r\n"));
    }

    for (const NewsItem &item : items) {
        out.append(QLatin1String("    <item>\r\n"));
        appendElement(out, i6, QLatin1String("title"), item[NewsItem::rss_titel]);
        appendOptionalElement(out, i6, QLatin1String("link"), item[NewsItem::rss_link]);
        out.append(QLatin1String("      <description>"));
        appendEscaped<Escape::Description>(out, item[NewsItem::rss_beschreibung]);
        out.append(QLatin1String("</description>\r\n"));
        appendOptionalElement(out, i6, QLatin1String("pubDate"), item[NewsItem::rss_erscheinung]);
        const QString &guid = item[NewsItem::rss_guid];
        if (!guid.isEmpty()) {
            out.append(QLatin1String("      <guid isPermaLink=\"false\">"));
            appendEscaped<Escape::Text>(out, guid);
            out.append(QLatin1String("</guid>\r\n"));
        }
        appendPerson(out, i6, QLatin1String("author"), item[NewsItem::rss_email], item[NewsItem::rss_autor]);
        appendOptionalElement(out, i6, QLatin1String("category"), item[NewsItem::rss_kategorie]);
        const QString &enclosure = item[NewsItem::rss_anhang];
        if (!enclosure.isEmpty()) {
            const QString &length = item[NewsItem::rss_groesse];
            out.append(QLatin1String("      <enclosure url=\""));
            appendEscaped<Escape::Attribute>(out, enclosure);
            out.append(QLatin1String("\" length=\""));
            if (length.isEmpty())
                out.append(QLatin1Char('0'));
            else
                appendEscaped<Escape::Attribute>(out, length);
            out.append(QLatin1String("\" type=\""));
            appendEscaped<Escape::Attribute>(out, item[NewsItem::rss_mime]);
            out.append(QLatin1String("\"/>\r\n"));
        }
        out.append(QLatin1String("    </item>\r\n"));
    }
    out.append(QLatin1String("  </channel>\r\n</rss>\r\n"));

    CharsetEncoder::Result encoded = CharsetEncoder::encode(out, c.rssISO);
    Result result;
    result.ok = encoded.ok;
    result.bytes = std::move(encoded.bytes);
    result.error = std::move(encoded.error);
    return result;
}

Result writeHtml(const ChannelProperties &c, const QList<NewsItem> &items, const ProgramVersion &version)
{
    const QLatin1String crlf("\r\n");
    QString out;
    out.reserve(estimatedSize(items, 700));
    out.append(QLatin1String("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \""));
    out.append(Addresses::Html401StrictSystemId);
    out.append(QLatin1String("\">\r\n<html>\r\n <head>\r\n <meta name=\"generator\" content=\""));
    out.append(generatorText(version));
    out.append(QLatin1String("\">\r\n  <title>"));
    out.append(c.usrTitel);
    out.append(QLatin1String("</title>\r\n </head>\r\n <body>\r\n"
                             "<table style=\"text-align: left; width: 100%;\" border=\"0\" cellpadding=\"2\" "
                             "cellspacing=\"2\">\r\n"
                             "<tbody><tr><td style=\"vertical-align: top;\">\r\n"
                             "<big><big><big><b>"));
    out.append(c.usrTitel);
    out.append(QLatin1String("</big></big></big></b><br><small>"));
    out.append(c.usrBeschreibung);
    out.append(QLatin1String("</small><br><small>Erstmals erschienen am: "));
    out.append(c.usrErscheinung);
    out.append(QLatin1String("&nbsp; &nbsp; &nbsp; &nbsp;Sprache: "));
    out.append(c.usrSprache);
    out.append(QStringLiteral("<br>Letzte Änderung am: "));
    out.append(c.usrlast);
    out.append(QLatin1String("</small>\r\n</td>\r\n<td style=\"text-align: right; vertical-align: top;\">\r\n"
                             "<a href=\""));
    out.append(c.usrLink);
    out.append(QLatin1String("\"><img style=\"border: 0px solid ;\" alt=\""));
    out.append(c.usrLogoTitel);
    out.append(QLatin1String("\" src=\""));
    out.append(c.usrLogoURL);
    out.append(QLatin1String("\"></a>\r\n</td></tr></tbody></table>\r\n<br>\r\nHier die Nachrichten:<br>\r\n"));

    for (const NewsItem &item : items) {
        out.append(QLatin1String("<table style=\"text-align: left; width: 100%;\" border=\"1\" cellpadding=\"2\" "
                                 "cellspacing=\"2\">\r\n"
                                 "<tbody><tr><td style=\"background-color: rgb(255, 153, 0);\">\r\n"
                                 "<b><a href=\""));
        out.append(item[NewsItem::rss_link]);
        out.append(QLatin1String("\">"));
        out.append(item[NewsItem::rss_titel]);
        out.append(QLatin1String("</a></b><br>\r\n<small>Erschienen am: "));
        out.append(item[NewsItem::rss_erscheinung]);
        out.append(QLatin1String("&nbsp; &nbsp; &nbsp; &nbsp;Autor: <a href=\"mailto:"));
        out.append(item[NewsItem::rss_email]);
        out.append(QLatin1String("\">"));
        out.append(item[NewsItem::rss_autor]);
        out.append(QLatin1String("</small></a></td></tr>\r\n<tr><td>"));
        out.append(item[NewsItem::rss_beschreibung]);
        out.append(crlf);
        const QString &enclosure = item[NewsItem::rss_anhang];
        if (!enclosure.isEmpty()) {
            out.append(QLatin1String("<hr>\r\nAnhang: <b><a href=\""));
            out.append(enclosure);
            out.append(QLatin1String("\"> "));
            out.append(enclosure);
            out.append(QStringLiteral("</a></b><br>\r\n<small>Größe: <i>"));
            out.append(item[NewsItem::rss_groesse]);
            out.append(QLatin1String("</i><br>\r\nTyp: <i>"));
            out.append(item[NewsItem::rss_mime]);
            out.append(QLatin1String("</i></small>\r\n"));
        }
        out.append(QLatin1String("</td></tr></tbody></table>\r\n<br><br>\r\n"));
    }
    out.append(QLatin1String(" </body>\r\n</html>\r\n"));

    Result result;
    result.ok = true;
    result.bytes = CharsetEncoder::encodeWindows1252(out);
    return result;
}

} // namespace FeedWriter
