/*
 * Supplies ready-made feed data: fullChannel() returns a channel whose values are all constants,
 * while item() takes its title and description from the caller and fills seven more fields with
 * constants. Both return a fresh object by value, so a test may alter its copy without affecting
 * another test.
 */
#pragma once

#include "app/feed/channelproperties.h"
#include "app/feed/newsitem.h"

#include <QString>

// A channel and an item with every field set, as the writer tests use them.
namespace FeedFixtures {

inline ChannelProperties fullChannel()
{
    ChannelProperties c;
    c.usrTitel = QString::fromUtf8("Neues aus Köln");
    c.usrBeschreibung = QString::fromUtf8("Nachrichten rund um den Dom");
    c.usrLink = QStringLiteral("https://www.example.de/");
    c.usrEmail = QStringLiteral("redaktion@example.de");
    c.usrName = QString::fromUtf8("Jürgen Beispiel");
    c.usrCopyright = QStringLiteral("Example GmbH");
    c.usrSprache = QStringLiteral("de-de");
    c.usrErscheinung = QStringLiteral("Thu, 01 Jan 2026 08:00:00 GMT");
    c.usrlast = QStringLiteral("Sat, 19 Dec 2026 10:15:08 GMT");
    c.usrLogoURL = QStringLiteral("https://www.example.de/logo.png");
    c.usrLogoLink = QStringLiteral("https://www.example.de/");
    c.usrLogoTitel = QStringLiteral("Logo");
    c.usrGUID = QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
    // The title and name above hold ö and ü, which this charset stores in one byte each and UTF-8
    // in two, so text written in the wrong encoding shows up as different bytes.
    c.rssISO = QStringLiteral("ISO-8859-1");
    return c;
}

inline NewsItem item(const QString &title, const QString &description)
{
    NewsItem n;
    n[NewsItem::rss_titel] = title;
    n[NewsItem::rss_link] = QStringLiteral("https://www.example.de/a");
    n[NewsItem::rss_beschreibung] = description;
    n[NewsItem::rss_autor] = QStringLiteral("Anna");
    n[NewsItem::rss_email] = QStringLiteral("anna@example.de");
    n[NewsItem::rss_homepage] = QStringLiteral("https://anna.example.de/");
    n[NewsItem::rss_erscheinung] = QStringLiteral("Fri, 18 Dec 2026 09:00:00 GMT");
    // Two items built here share this GUID and the link; a test that needs distinct entries has to
    // overwrite them.
    n[NewsItem::rss_guid] = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
    n[NewsItem::rss_copyright] = QStringLiteral("Anna");
    return n;
}

} // namespace FeedFixtures
