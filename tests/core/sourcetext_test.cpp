#include "app/feed/addresses.h"
#include "app/feed/sourcetext.h"

#include <gtest/gtest.h>

using namespace SourceText;

TEST(SourceText, EveryBreakTagIsOneLineBreakAndBack)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("a<br />b"), QStringLiteral("a\nb")},
        {QStringLiteral("<br /><br />"), QStringLiteral("\n\n")},
        {QStringLiteral("kein Umbruch"), QStringLiteral("kein Umbruch")},
        {QString(), QString()},
    };
    for (const auto &[html, lines] : cases) {
        EXPECT_EQ(BreaksToLines(html), lines) << html.toStdString();
        EXPECT_EQ(LinesToBreaks(lines), html) << html.toStdString();
    }
    // Other spellings of the tag stay as they are.
    EXPECT_EQ(BreaksToLines(QStringLiteral("a<br>b<BR />c<br/>")), QStringLiteral("a<br>b<BR />c<br/>"));
}

TEST(SourceText, AnyLineEndBecomesExactlyOneBreakTag)
{
    EXPECT_EQ(LinesToBreaks(QStringLiteral("a\r\nb\rc\nd\n\re")), QStringLiteral("a<br />b<br />c<br />d<br /><br />e"));
}

TEST(SourceText, PreviewFileIsTheTextAndTheMarkerInWindows1252)
{
    const QByteArray marker = "<!-- Erstellt mit Kuriando " + Addresses::ProgramHomePage.toLatin1() + " -->";
    EXPECT_EQ(PreviewFileBytes(QStringLiteral("a<br />b")), "a<br />b\r\n" + marker + "\r\n");
    EXPECT_EQ(PreviewFileBytes(QString::fromUtf8("Grüße € \u4E2D \U0001F600")),
              "Gr\xFC\xDF" "e \x80 &#20013; &#128512;\r\n" + marker + "\r\n");
    EXPECT_EQ(PreviewFileBytes(QString()), "\r\n" + marker + "\r\n");
}

TEST(SourceText, LinesComeBackWithTheSpellingOfTheirBreaks)
{
    struct Case {
        const char *html;
        const char *lines;
        const char *edited; // nullptr: unedited
        const char *result;
    };
    const Case cases[] = {
        // A break tag with the source's own line end after it is one line break, and comes back whole.
        {"Zeile 1<br />\nZeile 2", "Zeile 1\nZeile 2", nullptr, "Zeile 1<br />\nZeile 2"},
        {"Zeile 1<br />\r\nZeile 2", "Zeile 1\nZeile 2", "Zeile 1\nZeile 2 neu", "Zeile 1<br />\r\nZeile 2 neu"},
        {"a<br /><br />b", "a\n\nb", nullptr, "a<br /><br />b"},
        // A table over several lines gets no break tag between its rows, also after an edit inside it.
        {"<table>\r\n<tr><td>a</td></tr>\r\n<tr><td>b</td></tr>\r\n</table>",
         "<table>\n<tr><td>a</td></tr>\n<tr><td>b</td></tr>\n</table>",
         "<table>\n<tr><td>x</td></tr>\n<tr><td>b</td></tr>\n</table>",
         "<table>\r\n<tr><td>x</td></tr>\r\n<tr><td>b</td></tr>\r\n</table>"},
        // A break the user makes is a tag; one the user removes is gone.
        {"eins<br />zwei", "eins\nzwei", "eins\nneu\nzwei", "eins<br />neu<br />zwei"},
        {"eins<br />\nzwei<br />\ndrei", "eins\nzwei\ndrei", "eins\ndrei", "eins<br />\ndrei"},
        {"eins\ndrei", "eins\ndrei", "einszwei\ndrei", "einszwei\ndrei"},
        {"", "", "a\nb", "a<br />b"},
    };
    for (const Case &c : cases) {
        SourceLines source;
        EXPECT_EQ(source.toLines(QString::fromUtf8(c.html)), QString::fromUtf8(c.lines)) << c.html;
        const QString edited = QString::fromUtf8(c.edited ? c.edited : c.lines);
        EXPECT_EQ(source.toHtml(edited), QString::fromUtf8(c.result)) << c.html;
    }
}
