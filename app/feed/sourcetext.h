#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/** A description as source text: its "<br />" tags shown as line breaks, and its preview file. */
namespace SourceText {

/** Every "<br />" becomes one line break ("\n"). */
QString BreaksToLines(const QString &html);

/** Every line break (CR LF, CR or LF alike) becomes exactly one "<br />". */
QString LinesToBreaks(const QString &text);

/**
 * A description as the lines a user edits: each "<br />" is one line break, and so is each line end of the
 * source itself, with "<br />" and a line end right after it counting once. Back to HTML, a break between
 * lines the user left as they were keeps its spelling, so an unedited text comes back byte for byte and a
 * table written over several lines gets no "<br />" between its rows; a break the user made is "<br />".
 */
class SourceLines
{
public:
    /** The text to edit for html, which becomes the source the breaks are taken from. */
    QString toLines(const QString &html);
    /** The HTML for the edited text. */
    QString toHtml(const QString &text) const;

private:
    QStringList m_lines;
    QStringList m_breaks; // m_breaks[i] stands between m_lines[i] and m_lines[i + 1]
};

/** The preview file's second line: "<!-- Erstellt mit Kuriando " + the program's home page + " -->". */
QString PreviewMarker();

/** The preview file: the html as line 1, the marker as line 2, CR LF after each, Windows-1252 with
 *  numeric character references for every other character. */
QByteArray PreviewFileBytes(const QString &html);

} // namespace SourceText
