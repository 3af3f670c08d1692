#pragma once

#include <QString>

/** Homepage snippets that announce the feed, and the validators' addresses for it. */
namespace Snippets {

/** The picture path of feed button 0, 1 or 2 on the program's web server. */
QString feedButtonPath(int index);

/** An image link to the feed; the attribute values are HTML-escaped. */
QString feedButton(const QString &feedAddress, const QString &pictureAddress);

/** The link element for a page's head that lets browsers find the feed; the attribute values are HTML-escaped. */
QString feedLink(const QString &title, const QString &feedAddress);

/** The two validators' addresses for the feed, the feed address encoded as a query value. */
QString firstValidatorAddress(const QString &server, const QString &feedAddress);
QString secondValidatorAddress(const QString &server, const QString &feedAddress);

} // namespace Snippets
