#pragma once

#include "app/feed/newsitem.h"

#include <QList>
#include <QString>

#include <optional>

/** Reading a published feed: its text, its channel values and its items. */
namespace FeedImport {

enum ChannelField {
    Title,
    Description,
    Link,
    ManagingEditor,
    Copyright,
    Language,
    PubDate,
    LastBuildDate,
    LogoUrl,
    ChannelFieldCount
};

/** The values a reading found; a value whose tags were not found stays empty (nothing). */
struct ChannelReading {
    std::optional<QString> values[ChannelFieldCount];
};

/**
 * The first "<name>" anywhere in the text (letter case ignored, no attributes) up to the next "</name>",
 * for each of title, description, link, managingEditor, copyright, language, pubDate, lastBuildDate and url;
 * the value as a reader shows it (character data unwrapped, entities decoded).
 */
ChannelReading readChannel(const QString &text);

/**
 * Unwraps character-data sections and decodes the XML entities, the HTML 4 named entities and character references
 * in a value.
 */
QString decodeMarkup(const QString &raw);

/** The most item elements a listing shows. */
constexpr int MaxItems = 32766;

/**
 * One news item for each "item" element, from its own child elements: title, link, description, author,
 * pubDate, guid, category and the enclosure's url, length and type. White space before the XML declaration and a
 * document type declaration are skipped, HTML 4 named entities are read as their characters; a text that is no
 * well-formed XML lists nothing.
 */
QList<NewsItem> readItems(const QString &text);

} // namespace FeedImport
