#pragma once

#include <QString>

/** One news entry: 13 text fields in a fixed order, one row of the news list. */
struct NewsItem {
    enum Field : int {
        rss_titel,
        rss_link,
        rss_beschreibung,
        rss_autor,
        rss_email,
        rss_homepage,
        rss_erscheinung,
        rss_guid,
        rss_copyright,
        rss_anhang,
        rss_groesse,
        rss_mime,
        rss_kategorie,
    };
    static constexpr int FieldCount = 13;

    QString fields[FieldCount];

    const QString &operator[](Field f) const { return fields[f]; }
    QString &operator[](Field f) { return fields[f]; }

    /** The 13 fields from TAB-separated text; missing fields stay empty, extra parts are dropped. */
    static NewsItem fromRowText(const QString &text);
    /** The 13 fields joined by TAB. */
    QString rowText() const;

    bool operator==(const NewsItem &other) const;
};
