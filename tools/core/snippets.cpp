#include "tools/core/snippets.h"

#include <QUrl>

namespace Snippets {

namespace {

// An address with a quote must not end the attribute, nor "&" start an entity in the page.
QString attribute(const QString &value)
{
    return value.toHtmlEscaped();
}

QString queryValue(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

} // namespace

QString feedButtonPath(int index)
{
    return QStringLiteral("/kdo/buttons/feedicon%1.jpg").arg(index + 1);
}

QString feedButton(const QString &feedAddress, const QString &pictureAddress)
{
    return QStringLiteral("<a title=\"RSS-Newsfeed lesen\" href=\"") + attribute(feedAddress)
        + QStringLiteral("\"><img border=\"0\" src=\"") + attribute(pictureAddress)
        + QStringLiteral("\" width=\"100\" height=\"50\"></a>");
}

QString feedLink(const QString &title, const QString &feedAddress)
{
    return QStringLiteral("<link rel=\"alternate\" type=\"application/rss+xml\" title=\"") + attribute(title)
        + QStringLiteral("\" href=\"") + attribute(feedAddress) + QStringLiteral("\">");
}

QString firstValidatorAddress(const QString &server, const QString &feedAddress)
{
    return server + QStringLiteral("/check.cgi?url=") + queryValue(feedAddress);
}

QString secondValidatorAddress(const QString &server, const QString &feedAddress)
{
    return server + QStringLiteral("/rss-atom/validate?lang=ge&url=") + queryValue(feedAddress)
        + QStringLiteral("&version=rss_2_0");
}

} // namespace Snippets
