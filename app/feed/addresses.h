#pragma once

#include <QString>

/** Fixed web addresses and identifiers the program writes or opens. */
namespace Addresses {

/** The program's home page, also written into the generator line of the feed and of the page. */
inline const QString ProgramHomePage = QStringLiteral("https://www.kuriando.de/");
inline const QString ProgramNewsFeed = QStringLiteral("https://www.kuriando.de/feed/news.xml");
inline const QString ProgramForum = QStringLiteral("https://www.kuriando.de/forum/");

inline const QString RssSpecification = QStringLiteral("https://www.rssboard.org/rss-specification");
inline const QString AtomNamespace = QStringLiteral("http://www.w3.org/2005/Atom");
inline const QString Html401StrictSystemId = QStringLiteral("http://www.w3.org/TR/html4/strict.dtd");

} // namespace Addresses
