/*
 * Lets other windows hand results to the main form: a channel's properties, or an edited
 * description. itemForEditor notes the item and row when the editor opens, and
 * takeOverDescriptionFor uses both to find where the text belongs. The MainWindow functions give
 * callers the form through narrow interfaces.
 */
#include "app/form1.h"

#include "app/widgets/grid.h"
#include "app/widgets/sevtext.h"
#include "app/feed/channelproperties.h"
#include "app/feed/feedfields.h"
#include "app/feed/newsfields.h"
#include "app/feed/newsitem.h"

// usrName, usrLogoLink, usrLogoTitel, usrGUID and rssISO are not taken over and keep their texts.
void Form1::takeOverChannel(const ChannelProperties &channel)
{
    usrTitel->SetText(channel.usrTitel);
    usrBeschreibung->SetText(channel.usrBeschreibung);
    usrLink->SetText(channel.usrLink);
    usrEmail->SetText(channel.usrEmail);
    usrCopyright->SetText(channel.usrCopyright);
    usrSprache->SetText(channel.usrSprache);
    usrErscheinung->SetText(channel.usrErscheinung);
    usrlast->SetText(channel.usrlast);
    usrLogoURL->SetText(channel.usrLogoURL);
}

QString Form1::shownTitle() const
{
    return rssTitel->Text();
}

quint64 Form1::itemForEditor()
{
    EditorItem = ShownItem;
    EditorRow = ShownRow;
    return EditorItem;
}

// Example: the editor opens for item 7 in row 3 and the user selects row 5, which makes ShownItem
// 8. The text then goes into row 3 and the list is saved. Back on row 3, ShownItem is 9 but the
// rows match, so the text goes to the boxes, without a save.
DescriptionTakeOver::Target Form1::takeOverDescriptionFor(quint64 item, const QString &html)
{
    // A deleted row makes the persistent index invalid, which leads to Gone unless the boxes still
    // show the item.
    const bool hasRow = item == EditorItem && EditorRow.isValid();
    // The boxes take it while they show the item, also when they were moved away and back to its row.
    if (isVisible() && (ShownItem == item || (hasRow && EditorRow == ShownRow))) {
        takeOverDescription(html);
        return Target::Shown;
    }
    if (!hasRow)
        return Target::Gone;
    // Saved into its row as a save from the boxes would: checked, so the list's file keeps its fields.
    const int row = EditorRow.row() + 1;
    QStringList values;
    for (int c = 1; c <= NewsFields::FieldCount; ++c)
        values.append(Grid1->Cell(row, c));
    values[NewsItem::rss_beschreibung] = FeedFields::StringReplace(html, QStringLiteral("&nbsp;"), QStringLiteral("<br>"));
    const Expected<QStringList> checked = NewsFields::checkItem(values);
    if (!checked) {
        Seam::message(checked.error().message(), Seam::Buttons::Ok, Seam::Icon::Warning, QStringLiteral("Kuriando - Hinweis"));
        return Target::Refused;
    }
    // All 13 texts were checked, but one cell is written; the +1 turns the list index into a grid
    // column.
    Grid1->SetCell(row, NewsItem::rss_beschreibung + 1, checked->at(NewsItem::rss_beschreibung));
    SaveNewsList();
    return Target::InList;
}

void Form1::takeOverDescription(const QString &html)
{
    rssBeschreibung->SetText(html);
}

sevText *Form1::descriptionBox()
{
    return rssBeschreibung;
}

namespace MainWindow {

// Gives null when the form does not exist, so the caller has to test the result.
DirectAccountTakeOver *directAccount()
{
    return Form1::exists() ? Form1::instance() : nullptr;
}

ChannelTakeOver &channel()
{
    return *Form1::instance();
}

DescriptionTakeOver &description()
{
    return *Form1::instance();
}

DescriptionTakeOver *descriptionIfOpen()
{
    return Form1::exists() ? Form1::instance() : nullptr;
}

void show()
{
    Form1::showMain();
}

} // namespace MainWindow
