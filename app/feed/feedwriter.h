#pragma once

#include "app/core/error.h"
#include "app/feed/channelproperties.h"
#include "app/feed/newsitem.h"

#include <QByteArray>
#include <QList>
#include <QString>

/** The program's version as written into the generator line. */
struct ProgramVersion {
    int versionMajor = 0;
    int versionMinor = 0;
    int versionRevision = 0;

    static ProgramVersion current();
};

/** The RSS 2.0 feed and the HTML page of the news list, as the bytes of the file. */
namespace FeedWriter {

/**
 * The RSS 2.0 feed in the character set that `rssISO` names, CR LF line ends. Text is escaped for XML,
 * characters the set cannot hold become numeric character references, empty optional elements are left out.
 * An unknown character set is refused with a German message and no bytes.
 */
Expected<QByteArray> writeRss(const ChannelProperties &channel, const QList<NewsItem> &items,
                              const ProgramVersion &version = ProgramVersion::current());

/** The HTML 4.01 page in Windows-1252 (other characters as references), CR LF line ends. Every value but the item
 *  descriptions (which are HTML) is escaped; control characters are dropped. */
Expected<QByteArray> writeHtml(const ChannelProperties &channel, const QList<NewsItem> &items,
                               const ProgramVersion &version = ProgramVersion::current());

} // namespace FeedWriter
