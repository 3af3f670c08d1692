#pragma once

#include "app/feed/newsfile.h"

#include <QString>
#include <QStringList>

/**
 * Checks that keep a news item storable in a news file, where the 13 fields are joined by "~"
 * and every item is one line (and one TAB-joined row of the news list).
 */
namespace NewsFields {

inline constexpr int FieldCount = NewsFile::kFieldCount;

struct ItemCheck {
    bool ok = false;
    /** The cleaned values, in field order, when ok. */
    QStringList values;
    /** A German message naming the refused field, when not ok. */
    QString error;
};

/**
 * Cleans and checks the 13 values of one item: line breaks of the description become "<br />",
 * a "~" in rss_link, rss_homepage and rss_anhang becomes "%7E"; a "~", TAB or line break left
 * anywhere is refused with a message that names the field's caption.
 */
ItemCheck checkItem(const QStringList &values);

struct LimitCheck {
    bool ok = false;
    int limit = 0;
    QString error;
};

/** The item-limit entry: a whole number from 0 to 999, digits only; anything else is refused. */
LimitCheck checkItemLimit(const QString &text);

} // namespace NewsFields
