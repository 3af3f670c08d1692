#include "app/form1.h"

#include "app/ui/seam.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/feed/feedfields.h"
#include "app/feed/itemlimit.h"
#include "app/feed/newsfields.h"
#include "editor/editor2.h"
#include "editor/htm_bild.h"
#include "editor/htm_link.h"
#include "editor/htm_mail.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

#include <optional>

namespace {

void setButtonEnabled(Coolbar *bar, const char *key, bool enabled)
{
    if (QAction *button = bar->ButtonByKey(QString::fromLatin1(key)))
        button->setEnabled(enabled);
}

/**
 * The 13 box texts ready for the list: "&nbsp;" turned into "<br>", then cleaned and checked.
 * A refused field is reported and nothing is returned; the boxes are not touched then.
 */
std::optional<QStringList> checkedBoxTexts(Form1 &f)
{
    QStringList values;
    for (int c = 1; c <= NewsFields::FieldCount; ++c)
        values.append(f.itemBox(c)->Text());
    values[2] = FeedFields::StringReplace(values.at(2), QStringLiteral("&nbsp;"), QStringLiteral("<br>"));
    const Expected<QStringList> cleaned = NewsFields::checkItem(values);
    if (!cleaned) {
        Seam::message(cleaned.error().message(), Seam::Buttons::Ok, Seam::Icon::Warning, QStringLiteral("Kuriando - Hinweis"));
        return std::nullopt;
    }
    for (int c = 1; c <= NewsFields::FieldCount; ++c) {
        sevText *box = f.itemBox(c);
        if (box->Text() != cleaned->at(c - 1))
            box->SetText(cleaned->at(c - 1));
    }
    return *cleaned;
}

void takeOverItem(Form1 &f)
{
    const std::optional<QStringList> values = checkedBoxTexts(f);
    if (!values)
        return;
    f.Grid1->AddItem(values->join(QLatin1Char('\t')), 1);
    f.SaveNewsList();
    setButtonEnabled(f.Coolbar2, "neu", true);
    setButtonEnabled(f.Coolbar2, "uber", false);
    f.Label5->setText(QString::number(f.Grid1->RowCount()));
    f.Command8[0]->setEnabled(false);
    f.Command8[1]->setEnabled(false);
    f.Grid1->SetRow(1);
}

void saveIntoSelectedRow(Form1 &f)
{
    // Without a current row there is nothing to save into.
    if (f.Grid1->RowCount() == 0 || f.Grid1->Row() == 0)
        return;
    const std::optional<QStringList> values = checkedBoxTexts(f);
    if (!values)
        return;
    for (int c = 1; c <= NewsFields::FieldCount; ++c)
        f.Grid1->SetCell(f.Grid1->Row(), c, values->at(c - 1));
    f.SaveNewsList();
}

void deleteSelectedRow(Form1 &f)
{
    if (f.Grid1->RowCount() == 0 || f.Grid1->Row() == 0)
        return;
    const QString question = QStringLiteral("Wollen Sie den Eintrag\r\r") + f.rssTitel->Text()
        + QStringLiteral("\r\rwirklich löschen?");
    if (Seam::message(question, Seam::Buttons::YesNo, Seam::Icon::Warning, QStringLiteral("Achtung!"), Seam::Button::No)
        != Seam::Button::Yes)
        return;
    f.Grid1->RemoveItem();
    // The boxes still hold the deleted item: no row is theirs until the user chooses one, so that a save
    // cannot write them over the row that moved up.
    f.Grid1->selectionModel()->clearSelection();
    f.Grid1->selectionModel()->clearCurrentIndex();
    f.SaveNewsList();
    f.Label5->setText(QString::number(f.Grid1->RowCount()));
}

QStringList boxTexts(const Form1 &f)
{
    QStringList texts;
    for (int c = 1; c <= NewsFields::FieldCount; ++c)
        texts.append(f.itemBox(c)->Text());
    return texts;
}

void toggleTag(Form1 &f, const char *key, const char *openTag, const char *closeTag)
{
    const QAction *button = f.Coolbar1->ButtonByKey(QString::fromLatin1(key));
    if (!button)
        return;
    f.rssBeschreibung->SetSelText(QString::fromLatin1(button->isChecked() ? openTag : closeTag));
}

} // namespace

void Form1::wireItemEditing()
{
    connect(Grid1, &Grid::RowChange, this, &Form1::Grid1_RowChange);
    connect(Grid1, &Grid::DblClick, this, &Form1::Grid1_DblClick);
    for (int i = 0; i < 2; ++i)
        connect(Command8[i], &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
    connect(Coolbar2, &Coolbar::ButtonClick, this, &Form1::Coolbar2_ButtonClick);
    connect(rssBeschreibung, &sevText::KeyPress, this, &Form1::rssBeschreibung_KeyPress);
    connect(Coolbar1, &Coolbar::ButtonClick, this, &Form1::Coolbar1_ButtonClick);
}

void Form1::Grid1_RowChange()
{
    const int row = Grid1->Row();
    if (row > 0) {
        const QStringList before = boxTexts(*this);
        for (int c = 1; c <= NewsFields::FieldCount; ++c)
            itemBox(c)->SetText(Grid1->Cell(row, c));
        if (boxTexts(*this) != before)
            ++ShownItem;
        ShownRow = Grid1->model()->index(row - 1, 0);
        // A new item the editor was opened for has its row once it is taken into the list.
        if (ShownItem == EditorItem)
            EditorRow = ShownRow;
    }
    Label4->setText(row > 0 ? QString::number(row) : QString());
}

void Form1::Grid1_DblClick()
{
    sevTabStrip1->SetSelectedItem(3);
}

void Form1::Command8_Click(int)
{
    takeOverItem(*this);
}

void Form1::Coolbar2_ButtonClick(int, const QString &key)
{
    if (key == QLatin1String("rssmachen")) {
        RssMode = QStringLiteral("leer");
        StampLastChange();
        GenerateRssFeed();
    } else if (key == QLatin1String("htmlmachen")) {
        HtmlMode = QStringLiteral("leer");
        StampLastChange();
        GenerateHtmlPage();
    } else if (key == QLatin1String("n_speichern")) {
        saveIntoSelectedRow(*this);
    } else if (key == QLatin1String("neu")) {
        NewNewsItem();
    } else if (key == QLatin1String("loesch")) {
        deleteSelectedRow(*this);
    } else if (key == QLatin1String("uber")) {
        takeOverItem(*this);
    }
}

void Form1::NewNewsItem()
{
    const int limit = ItemLimit::load().maximum();
    if (limit > 0 && Label5->text().toInt() == limit) {
        const QString question = QStringLiteral("Sie haben eine max. Anzahl an Nachrichten in Höhe\rvon ") + QString::number(limit)
            + QStringLiteral(" angelegt. Diese wurde nun erreicht.\r\rMöchten Sie die letzte Nachricht:\r")
            + Grid1->Cell(limit, 1) + QStringLiteral("\r\rlöschen, damit eine neue Nachricht angelegt werden\rkann?");
        if (Seam::message(question, Seam::Buttons::YesNo, Seam::Icon::Question, QStringLiteral("Kuriando - Hinweis"))
            != Seam::Button::Yes)
            return;
        Grid1->RemoveItem(limit);
        SaveNewsList();
        Label5->setText(QString::number(Grid1->RowCount()));
    }
    sevTabStrip1->SetSelectedItem(3);
    setButtonEnabled(Coolbar2, "neu", false);
    setButtonEnabled(Coolbar2, "uber", true);
    Command8[0]->setEnabled(true);
    Command8[1]->setEnabled(true);
    const QStringList before = boxTexts(*this);
    for (int c = 1; c <= NewsFields::FieldCount; ++c)
        itemBox(c)->SetText(QString());
    if (boxTexts(*this) != before)
        ++ShownItem;
    ShownRow = QPersistentModelIndex();
}

void Form1::rssBeschreibung_KeyPress(int *keyCode)
{
    if (*keyCode != 13)
        return;
    *keyCode = 0;
    rssBeschreibung->SetSelText(rssBeschreibung->SelText() + QStringLiteral("<br />"));
}

void Form1::Coolbar1_ButtonClick(int, const QString &key)
{
    if (key == QLatin1String("edi")) {
        editor2::instance()->OpenDescription(rssBeschreibung->Text(), itemForEditor());
    } else if (key == QLatin1String("bild")) {
        htm_bild dialog(this);
        dialog.exec();
    } else if (key == QLatin1String("internetlink")) {
        htm_link dialog(this);
        dialog.exec();
    } else if (key == QLatin1String("mail")) {
        htm_mail dialog(this);
        dialog.exec();
    } else if (key == QLatin1String("fett")) {
        toggleTag(*this, "fett", "<b>", "</b>");
    } else if (key == QLatin1String("kursiv")) {
        toggleTag(*this, "kursiv", "<i>", "</i>");
    } else if (key == QLatin1String("unterstr")) {
        toggleTag(*this, "unterstr", "<u>", "</u>");
    }
}
