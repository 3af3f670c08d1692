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
