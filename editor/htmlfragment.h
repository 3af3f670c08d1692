#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

/**
 * The HTML of a description as a fragment, to and from a QTextDocument: what the document cannot show
 * (tables, scripts, comments ...) is kept aside as raw text with a placeholder picture in its place, and the
 * document is written back as plain tags (b, i, u, font color, a, img, br, p align, h1-h6, ul, ol, li),
 * never as Qt's whole page with its styles.
 */
namespace HtmlFragment {

/** Names of the placeholder pictures: this prefix and the index into the raw list. */
inline const QString kRawPrefix = QStringLiteral("kuriando-raw:");

struct Protected {
    QString html;      // the input with every raw piece replaced by a placeholder <img>
    QStringList raw;   // the raw pieces, exactly as they stood
    QStringList kinds; // a short German name of each piece ("Tabelle", "Skript" ...)
};

/** Sets every piece that the document cannot show aside. */
Protected protect(const QString &html);

/** The document as a clean fragment; placeholders are written back as their raw pieces. */
QString write(const QTextDocument &document, const QStringList &raw);

/** Text for a double-quoted attribute value. */
QString attribute(const QString &value);

} // namespace HtmlFragment
