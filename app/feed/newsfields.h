#pragma once

#include "app/core/error.h"
#include "app/feed/newsfile.h"

#include <QString>
#include <QStringList>

/**
 * Checks that keep a news item storable in a news file, where the 13 fields are joined by "~"
 * and every item is one line (and one TAB-joined row of the news list).
 */
namespace NewsFields {

inline constexpr int FieldCount = NewsFile::kFieldCount;

/**
 * Cleans and checks the 13 values of one item and gives the cleaned values in field order: line breaks of the
 * description become "<br />", a "~" in rss_link, rss_homepage and rss_anhang becomes "%7E"; a "~", TAB or
 * line break left anywhere is refused with a message that names the field's caption.
 */
Expected<QStringList> checkItem(const QStringList &values);

/** The item-limit entry as its number: a whole number from 0 to 999, digits only; anything else is refused. */
Expected<int> checkItemLimit(const QString &text);

} // namespace NewsFields
