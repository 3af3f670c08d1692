#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/**
 * One news entry: 13 text fields in a fixed order, one row of the news list. The list itself (the main window's
 * grid, the conversion and import windows, the news files) holds each row as its fields in UTF-8 joined by TAB;
 * fromUtf8Row and utf8Row are the conversions between the two.
 */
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
    /** The 13 fields from a row as the news list holds it (UTF-8, joined by TAB), read as fromRowText reads text. */
    static NewsItem fromUtf8Row(QByteArrayView row);
    /** The 13 fields as the news list holds them. */
    QByteArray utf8Row() const;

    bool operator==(const NewsItem &other) const;
};
