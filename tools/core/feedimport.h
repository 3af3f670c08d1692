#pragma once

#include "app/feed/newsitem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

/** Reading a published feed: its text, its channel values and its items. */
namespace FeedImport {

/** The feed's text as its byte-order mark or XML declaration names it; UTF-8 (else Windows-1252) when neither does. */
QString decode(const QByteArray &bytes);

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

/** Unwraps character-data sections and decodes the XML entities and character references in a value. */
QString decodeMarkup(const QString &raw);

/** The most item elements a listing shows. */
constexpr int MaxItems = 32766;

/**
 * One news item for each "item" element, from its own child elements: title, link, description, author,
 * pubDate, guid, category and the enclosure's url, length and type. A text that is no well-formed XML,
 * or that brings a document type declaration (entities), lists nothing.
 */
QList<NewsItem> readItems(const QString &text);

} // namespace FeedImport
