#pragma once

#include <QByteArray>
#include <QString>

/** A description as source text: its "<br />" tags shown as line breaks, and its preview file. */
namespace SourceText {

/** Every "<br />" becomes one line break ("\n"). */
QString BreaksToLines(const QString &html);

/** Every line break (CR LF, CR or LF alike) becomes exactly one "<br />". */
QString LinesToBreaks(const QString &text);

/** The preview file's second line: "<!-- Erstellt mit Kuriando " + the program's home page + " -->". */
QString PreviewMarker();

/** The preview file: the html as line 1, the marker as line 2, CR LF after each, Windows-1252 with
 *  numeric character references for every other character. */
QByteArray PreviewFileBytes(const QString &html);

} // namespace SourceText
