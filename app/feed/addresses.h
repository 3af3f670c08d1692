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

/** Server addresses the user may change in the settings (section "Adressen"); these are their defaults. */
inline const QString AddressSection = QStringLiteral("Adressen");
inline const QString ProgramWebServerKey = QStringLiteral("Webserver");
inline const QString FirstValidatorKey = QStringLiteral("Validator1");
inline const QString SecondValidatorKey = QStringLiteral("Validator2");

/** Holds the feed-button pictures below "/kdo/buttons/". */
inline const QString DefaultProgramWebServer = QStringLiteral("https://www.kuriando.de");
/** Answers "/check.cgi?url=". */
inline const QString DefaultFirstValidator = QStringLiteral("https://validator.w3.org/feed");
/** Answers "/rss-atom/validate?lang=ge&url=...&version=rss_2_0". */
inline const QString DefaultSecondValidator = QStringLiteral("https://www.validome.org");

} // namespace Addresses

/** The server addresses of section "Adressen"; each read without its final "/", since the fixed paths that follow start with one. */
struct ServerAddresses {
    QString webServer = Addresses::DefaultProgramWebServer;
    QString firstValidator = Addresses::DefaultFirstValidator;
    QString secondValidator = Addresses::DefaultSecondValidator;

    static ServerAddresses load();
    void save() const;
};
