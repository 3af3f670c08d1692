#include "windowtest.h"
#include "modalwindows.h"
#include "testenv.h"

#include "app/anzahl1.h"
#include "app/form1.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/core/settingsstore.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace {

QByteArray threeItems()
{
    return QByteArray("Eins~http://a/1~<p>eins</p>~A~a@x.de~h1~Tue, 03 Mar 2026 09:05:03 GMT~{1}~C1~~~~K1\r\n"
                      "Zwei~http://a/2~zwei~B~b@x.de~h2~d2~{2}~C2~http://a/f.zip~12~application/zip~News\r\n"
                      "Drei~~~~~~~~~~~~\r\n");
}

const QStringList kNewItem = {
    QStringLiteral("Neu"),       QStringLiteral("http://n/"),  QStringLiteral("a&nbsp;b&nbsp;"),
    QStringLiteral("Autor"),     QStringLiteral("n@x.de"),     QStringLiteral("http://h/"),
    QStringLiteral("Wed, 04 Mar 2026 10:00:00 GMT"), QStringLiteral("{G}"), QStringLiteral("(c)"),
    QStringLiteral("http://n/f.pdf"), QStringLiteral("99"),    QStringLiteral("application/pdf"),
    QStringLiteral("Kat")};

const QString kNewRow = QStringLiteral(
    "Neu\thttp://n/\ta<br>b<br>\tAutor\tn@x.de\thttp://h/\tWed, 04 Mar 2026 10:00:00 GMT\t{G}\t(c)\t"
    "http://n/f.pdf\t99\tapplication/pdf\tKat");

bool enabled(Form1 *f, const char *key)
{
    return f->Coolbar2->ButtonByKey(QString::fromLatin1(key))->isEnabled();
}

} // namespace

class ItemEditingTest : public WindowTest
{
protected:
    Form1 *open(const QByteArray &items)
    {
        if (!items.isNull())
            TestEnv::writeBytes(newsPath(), items);
        return openMainWindow();
    }
    static QString newsPath() { return home(QStringLiteral("news.txt")); }
    static QByteArray newsTxt() { return TestEnv::readBytes(newsPath()); }

    static void fill(Form1 *f, const QStringList &values)
    {
        for (int c = 1; c <= 13; ++c)
            f->itemBox(c)->SetText(values.at(c - 1));
    }
    static QStringList boxes(Form1 *f)
    {
        QStringList out;
        for (int c = 1; c <= 13; ++c)
            out.append(f->itemBox(c)->Text());
        return out;
    }
};

TEST_F(ItemEditingTest, SelectingARowFillsAllThirteenBoxesAndTheRowLabel)
{
    Form1 *f = open(threeItems());
    f->Grid1->SetRow(2);
    EXPECT_EQ(boxes(f).join(QLatin1Char('~')).toUtf8(), threeItems().split('\r').at(1).mid(1));
    EXPECT_EQ(f->Label4->text(), QStringLiteral("2"));

    // A user's click on the third row.
    QCoreApplication::processEvents();
    const QRect cell = f->Grid1->visualRect(f->Grid1->model()->index(2, 0));
    QTest::mouseClick(f->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f->Grid1->Row(), 3);
    EXPECT_EQ(f->rssTitel->Text(), QStringLiteral("Drei"));
    EXPECT_EQ(f->rssKategorie->Text(), QString());
    EXPECT_EQ(f->Label4->text(), QStringLiteral("3"));
}

TEST_F(ItemEditingTest, DoubleClickInTheListSelectsTheNewsPage)
{
    Form1 *f = open(threeItems());
    f->sevTabStrip1->SetSelectedItem(1);
    QCoreApplication::processEvents();
    const QRect cell = f->Grid1->visualRect(f->Grid1->model()->index(0, 0));
    QTest::mouseDClick(f->Grid1->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(f->sevTabStrip1->SelectedItem(), 3);
}

TEST_F(ItemEditingTest, CommandStatesAfterLoadNewAndTakeOver)
{
    Form1 *f = open(threeItems());
    EXPECT_TRUE(enabled(f, "neu"));
    EXPECT_FALSE(enabled(f, "uber"));
    EXPECT_FALSE(f->Command8[0]->isEnabled());
    EXPECT_FALSE(f->Command8[1]->isEnabled());

    f->sevTabStrip1->SetSelectedItem(1);
    f->Coolbar2->Click(QStringLiteral("neu"));
    EXPECT_EQ(f->sevTabStrip1->SelectedItem(), 3);
    EXPECT_FALSE(enabled(f, "neu"));
    EXPECT_TRUE(enabled(f, "uber"));
    EXPECT_TRUE(f->Command8[0]->isEnabled());
    EXPECT_TRUE(f->Command8[1]->isEnabled());
    EXPECT_EQ(boxes(f), QStringList(13, QString()));

    f->rssTitel->SetText(QStringLiteral("T"));
    f->Coolbar2->Click(QStringLiteral("uber"));
    EXPECT_TRUE(enabled(f, "neu"));
    EXPECT_FALSE(enabled(f, "uber"));
    EXPECT_FALSE(f->Command8[0]->isEnabled());
    EXPECT_FALSE(f->Command8[1]->isEnabled());
    EXPECT_TRUE(seam.messages().isEmpty());
}

class TakeOverTest : public ItemEditingTest, public ::testing::WithParamInterface<int>
{
};

// 0: toolbar "uber", 1: "Nachricht übernehmen" on page 3, 2: the same button on page 4.
TEST_P(TakeOverTest, EveryTakeOverGivesTheSameNewFirstRow)
{
    Form1 *f = open(threeItems());
    f->Coolbar2->Click(QStringLiteral("neu"));
    fill(f, kNewItem);
    switch (GetParam()) {
    case 0: f->Coolbar2->Click(QStringLiteral("uber")); break;
    case 1:
        f->sevTabStrip1->SetSelectedItem(3);
        QTest::mouseClick(f->Command8[0], Qt::LeftButton);
        break;
    default:
        f->sevTabStrip1->SetSelectedItem(4);
        QTest::mouseClick(f->Command8[1], Qt::LeftButton);
        break;
    }
    ASSERT_EQ(f->Grid1->RowCount(), 4);
    EXPECT_EQ(f->Grid1->RowText(1), kNewRow);
    EXPECT_EQ(f->Grid1->RowText(2).left(5), QStringLiteral("Eins\t"));
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("a<br>b<br>"));
    EXPECT_EQ(f->Grid1->Row(), 1);
    EXPECT_EQ(f->Label4->text(), QStringLiteral("1"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("4"));
    EXPECT_FALSE(enabled(f, "uber"));
    EXPECT_FALSE(f->Command8[0]->isEnabled());
    EXPECT_FALSE(f->Command8[1]->isEnabled());
    EXPECT_EQ(newsTxt(), QString(kNewRow).replace(QLatin1Char('\t'), QLatin1Char('~')).toUtf8() + "\r\n" + threeItems());
}

INSTANTIATE_TEST_SUITE_P(FromToolbarAndButtons, TakeOverTest, ::testing::Values(0, 1, 2));

TEST_F(ItemEditingTest, TakeOverIntoAnEmptyList)
{
    Form1 *f = open(QByteArray());
    f->Coolbar2->Click(QStringLiteral("neu"));
    f->rssTitel->SetText(QStringLiteral("Erste"));
    f->Coolbar2->Click(QStringLiteral("uber"));
    ASSERT_EQ(f->Grid1->RowCount(), 1);
    EXPECT_EQ(newsTxt(), QByteArray("Erste~~~~~~~~~~~~\r\n"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("1"));
}

TEST_F(ItemEditingTest, SavingWritesTheBoxesIntoTheSelectedRow)
{
    Form1 *f = open(threeItems());
    f->Grid1->SetRow(2);
    f->rssTitel->SetText(QStringLiteral("Zwei neu"));
    f->rssBeschreibung->SetText(QStringLiteral("x&nbsp;y"));
    f->Coolbar2->Click(QStringLiteral("n_speichern"));
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("x<br>y"));
    EXPECT_EQ(f->Grid1->RowText(2), QStringLiteral("Zwei neu\thttp://a/2\tx<br>y\tB\tb@x.de\th2\td2\t{2}\tC2\thttp://a/f.zip\t12\t"
                                                   "application/zip\tNews"));
    EXPECT_EQ(f->Grid1->RowCount(), 3);
    QByteArray expected = threeItems();
    expected.replace("Zwei~http://a/2~zwei~", "Zwei neu~http://a/2~x<br>y~");
    EXPECT_EQ(newsTxt(), expected);
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(ItemEditingTest, DeleteAsksWithTheTitleBoxTextAndHonoursTheAnswer)
{
    Form1 *f = open(threeItems());
    f->Grid1->SetRow(2);
    f->rssTitel->SetText(QStringLiteral("Anders als Zwei"));
    seam.answerMessage(Seam::Button::No);
    f->Coolbar2->Click(QStringLiteral("loesch"));
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest ask = seam.messages().at(0);
    EXPECT_EQ(ask.text, QStringLiteral("Wollen Sie den Eintrag\r\rAnders als Zwei\r\rwirklich löschen?"));
    EXPECT_EQ(ask.title, QStringLiteral("Achtung!"));
    EXPECT_EQ(ask.icon, Seam::Icon::Warning);
    EXPECT_EQ(ask.buttons, Seam::Buttons::YesNo);
    EXPECT_EQ(ask.defaultButton, Seam::Button::No);
    EXPECT_EQ(f->Grid1->RowCount(), 3);
    EXPECT_EQ(newsTxt(), threeItems());

    seam.answerMessage(Seam::Button::Yes);
    f->Coolbar2->Click(QStringLiteral("loesch"));
    ASSERT_EQ(f->Grid1->RowCount(), 2);
    EXPECT_EQ(f->Grid1->Cell(1, 1), QStringLiteral("Eins"));
    EXPECT_EQ(f->Grid1->Cell(2, 1), QStringLiteral("Drei"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("2"));
    EXPECT_EQ(newsTxt(), QByteArray(threeItems()).replace(threeItems().split('\n').at(1) + "\n", ""));
}

TEST_F(ItemEditingTest, AfterADeleteNoRowIsTheBoxesRow)
{
    Form1 *f = open(threeItems());
    f->Grid1->SetRow(2);
    ASSERT_EQ(f->Label4->text(), QStringLiteral("2"));
    seam.answerMessage(Seam::Button::Yes);
    f->Coolbar2->Click(QStringLiteral("loesch"));
    ASSERT_EQ(f->Grid1->RowCount(), 2);
    EXPECT_EQ(f->Grid1->Row(), 0);
    EXPECT_EQ(f->Label4->text(), QString());
    EXPECT_EQ(f->rssTitel->Text(), QStringLiteral("Zwei"));
    const QByteArray afterDelete = newsTxt();

    // "Speichern" has no row to write into: the item that moved up stays as it was.
    f->Coolbar2->Click(QStringLiteral("n_speichern"));
    EXPECT_EQ(f->Grid1->Cell(2, 1), QStringLiteral("Drei"));
    EXPECT_EQ(newsTxt(), afterDelete);

    // A chosen row is the boxes' row again.
    f->Grid1->SetRow(2);
    EXPECT_EQ(f->rssTitel->Text(), QStringLiteral("Drei"));
    EXPECT_EQ(f->Label4->text(), QStringLiteral("2"));
    f->rssTitel->SetText(QStringLiteral("Drei neu"));
    f->Coolbar2->Click(QStringLiteral("n_speichern"));
    EXPECT_EQ(f->Grid1->Cell(2, 1), QStringLiteral("Drei neu"));
    EXPECT_EQ(f->Grid1->Cell(1, 1), QStringLiteral("Eins"));
}

TEST_F(ItemEditingTest, SaveAndDeleteWithoutACurrentRowChangeNothing)
{
    // An empty list: no file is created, no question asked.
    Form1 *f = open(QByteArray());
    fill(f, kNewItem);
    f->Coolbar2->Click(QStringLiteral("n_speichern"));
    f->Coolbar2->Click(QStringLiteral("loesch"));
    EXPECT_EQ(f->Grid1->RowCount(), 0);
    EXPECT_FALSE(QFile::exists(newsPath()));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(boxes(f), kNewItem);
    WindowTest::closeAllWindows();

    // Rows, but none current.
    f = open(threeItems());
    f->Grid1->selectionModel()->clearCurrentIndex();
    ASSERT_EQ(f->Grid1->Row(), 0);
    fill(f, kNewItem);
    f->Coolbar2->Click(QStringLiteral("n_speichern"));
    f->Coolbar2->Click(QStringLiteral("loesch"));
    EXPECT_EQ(f->Grid1->RowTexts().join(QLatin1Char('\n')).count(QStringLiteral("Neu")), 0);
    EXPECT_EQ(newsTxt(), threeItems());
    EXPECT_TRUE(seam.messages().isEmpty());
}

struct Refusal {
    int column;
    const char *value;
    const char *caption;
};

class RefusedFieldTest : public ItemEditingTest, public ::testing::WithParamInterface<Refusal>
{
};

// A value that cannot be kept in a news file line is refused; the list, the file and the boxes stay.
TEST_P(RefusedFieldTest, TakeOverAndSaveRefuseAndLoseNothing)
{
    const Refusal r = GetParam();
    Form1 *f = open(threeItems());
    f->Coolbar2->Click(QStringLiteral("neu"));
    fill(f, kNewItem);
    f->itemBox(r.column)->SetText(QString::fromUtf8(r.value));
    const QStringList typed = boxes(f);

    seam.answerMessage(Seam::Button::Ok);
    f->Coolbar2->Click(QStringLiteral("uber"));
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest refusal = seam.messages().at(0);
    EXPECT_TRUE(refusal.text.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(r.caption)))) << refusal.text.toStdString();
    EXPECT_EQ(refusal.buttons, Seam::Buttons::Ok);
    EXPECT_EQ(f->Grid1->RowCount(), 3);
    EXPECT_EQ(newsTxt(), threeItems());
    EXPECT_EQ(boxes(f), typed);
    EXPECT_TRUE(enabled(f, "uber"));

    f->Grid1->SetRow(2);
    f->itemBox(r.column)->SetText(QString::fromUtf8(r.value));
    const QString rowBefore = f->Grid1->RowText(2);
    const QStringList typedAgain = boxes(f);
    seam.answerMessage(Seam::Button::Ok);
    f->Coolbar2->Click(QStringLiteral("n_speichern"));
    EXPECT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(f->Grid1->RowText(2), rowBefore);
    EXPECT_EQ(newsTxt(), threeItems());
    EXPECT_EQ(boxes(f), typedAgain);
}

INSTANTIATE_TEST_SUITE_P(Fields, RefusedFieldTest,
                         ::testing::Values(Refusal{1, "a~b", "Titel"}, Refusal{3, "a&nbsp;~", "Beschreibung"},
                                           Refusal{3, "a\tb", "Beschreibung"}, Refusal{4, "a\tb", "Autor"},
                                           Refusal{7, "d~1", "Erscheinung"}, Refusal{13, "k~", "Kategorie"}));

TEST_F(ItemEditingTest, LineBreaksAndTildesInLinksAreCleanedAndShownInTheBoxes)
{
    Form1 *f = open(threeItems());
    f->Coolbar2->Click(QStringLiteral("neu"));
    fill(f, kNewItem);
    f->rssBeschreibung->SetText(QStringLiteral("eins\r\nzwei\rdrei\nvier&nbsp;"));
    f->rssLink->SetText(QStringLiteral("http://a/~user/"));
    f->rssAnhang->SetText(QStringLiteral("http://a/~f.zip"));
    f->Coolbar2->Click(QStringLiteral("uber"));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("eins<br />zwei<br />drei<br />vier<br>"));
    EXPECT_EQ(f->rssLink->Text(), QStringLiteral("http://a/%7Euser/"));
    EXPECT_EQ(f->Grid1->Cell(1, 3), QStringLiteral("eins<br />zwei<br />drei<br />vier<br>"));
    EXPECT_EQ(f->Grid1->Cell(1, 10), QStringLiteral("http://a/%7Ef.zip"));
    const QList<QByteArray> lines = newsTxt().split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(0).count('~'), 12);
    EXPECT_TRUE(lines.at(0).startsWith("Neu~http://a/%7Euser/~eins<br />zwei<br />drei<br />vier<br>~"));
}

TEST_F(ItemEditingTest, ItemLimitZeroOrUnsetNeverAsks)
{
    for (const char *limit : {"", "0"}) {
        SettingsStore::set(QStringLiteral("Einstellungen"), QStringLiteral("Anzahl"), QString::fromLatin1(limit));
        Form1 *f = open(threeItems());
        f->Coolbar2->Click(QStringLiteral("neu"));
        EXPECT_FALSE(enabled(f, "neu"));
        EXPECT_EQ(f->Grid1->RowCount(), 3);
        WindowTest::closeAllWindows();
    }
    Form1 *f = open(QByteArray(""));
    f->Coolbar2->Click(QStringLiteral("neu"));
    EXPECT_TRUE(seam.messages().isEmpty());
    EXPECT_TRUE(f->Command8[0]->isEnabled());
}

TEST_F(ItemEditingTest, ReachedItemLimitAsksToRemoveTheOldestItem)
{
    SettingsStore::set(QStringLiteral("Einstellungen"), QStringLiteral("Anzahl"), QStringLiteral("3"));
    Form1 *f = open(threeItems());
    f->Grid1->SetRow(1);
    seam.answerMessage(Seam::Button::No);
    f->Coolbar2->Click(QStringLiteral("neu"));
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest ask = seam.messages().at(0);
    EXPECT_EQ(ask.text, QStringLiteral("Sie haben eine max. Anzahl an Nachrichten in Höhe\rvon 3 angelegt. Diese wurde nun erreicht."
                                       "\r\rMöchten Sie die letzte Nachricht:\rDrei\r\rlöschen, damit eine neue Nachricht "
                                       "angelegt werden\rkann?"));
    EXPECT_EQ(ask.title, QStringLiteral("Kuriando - Hinweis"));
    EXPECT_EQ(ask.icon, Seam::Icon::Question);
    EXPECT_EQ(ask.buttons, Seam::Buttons::YesNo);
    // No: nothing changes.
    EXPECT_EQ(f->Grid1->RowCount(), 3);
    EXPECT_EQ(newsTxt(), threeItems());
    EXPECT_EQ(f->rssTitel->Text(), QStringLiteral("Eins"));
    EXPECT_TRUE(enabled(f, "neu"));
    EXPECT_FALSE(f->Command8[0]->isEnabled());

    seam.answerMessage(Seam::Button::Yes);
    f->Coolbar2->Click(QStringLiteral("neu"));
    ASSERT_EQ(f->Grid1->RowCount(), 2);
    EXPECT_EQ(f->Grid1->Cell(2, 1), QStringLiteral("Zwei"));
    EXPECT_EQ(f->Label5->text(), QStringLiteral("2"));
    EXPECT_EQ(newsTxt(), threeItems().left(threeItems().indexOf("Drei")));
    EXPECT_EQ(boxes(f), QStringList(13, QString()));
    EXPECT_FALSE(enabled(f, "neu"));
    EXPECT_TRUE(f->Command8[1]->isEnabled());
}

TEST_F(ItemEditingTest, EnterInTheDescriptionInsertsABreakTag)
{
    Form1 *f = open(threeItems());
    QWidget *edit = f->rssBeschreibung->editor();
    f->rssBeschreibung->SetText(QStringLiteral("abc def"));
    f->rssBeschreibung->SetSelStart(3);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("abc<br /> def"));

    f->rssBeschreibung->SetText(QStringLiteral("abc def"));
    f->rssBeschreibung->SetSelStart(4);
    f->rssBeschreibung->SetSelLength(3);
    QTest::keyClick(edit, Qt::Key_Enter);
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("abc def<br />"));

    // Other keys pass.
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("abc def<br />x"));
}

TEST_F(ItemEditingTest, FormattingButtonsToggleTheirTags)
{
    Form1 *f = open(threeItems());
    f->rssBeschreibung->SetText(QStringLiteral("ab"));
    f->rssBeschreibung->SetSelStart(1);
    f->Coolbar1->Click(QStringLiteral("fett"));
    EXPECT_TRUE(f->Coolbar1->ButtonByKey(QStringLiteral("fett"))->isChecked());
    f->Coolbar1->Click(QStringLiteral("fett"));
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("a<b></b>b"));

    f->rssBeschreibung->SetSelStart(0);
    f->rssBeschreibung->SetSelLength(1);
    f->Coolbar1->Click(QStringLiteral("kursiv"));
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("<i><b></b>b"));
    f->Coolbar1->Click(QStringLiteral("unterstr"));
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("<i><u><b></b>b"));

    // The insert dialogs, cancelled, do not touch the text.
    ModalWindows modal;
    for (int i = 0; i < 3; ++i)
        modal.then([](QDialog *d) { d->reject(); });
    for (const char *key : {"bild", "internetlink", "mail", "edi"})
        f->Coolbar1->Click(QString::fromLatin1(key));
    EXPECT_EQ(modal.seen, QStringList({QStringLiteral("htm_bild"), QStringLiteral("htm_link"), QStringLiteral("htm_mail")}));
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("<i><u><b></b>b"));
}

class ItemLimitDialogTest : public ItemEditingTest
{
protected:
    // Opens the dialog from the menu and runs `steps` while it is shown modal.
    void runDialog(Form1 *f, const std::function<void(anzahl1 *)> &steps)
    {
        QTimer::singleShot(0, f, [steps] {
            ASSERT_TRUE(anzahl1::exists());
            anzahl1 *d = anzahl1::instance();
            steps(d);
            if (anzahl1::exists())
                anzahl1::instance()->close();
        });
        f->mnu_ein[0]->trigger();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString stored() { return SettingsStore::get(QStringLiteral("Einstellungen"), QStringLiteral("Anzahl")); }
    static void okay(anzahl1 *d, const QString &text)
    {
        d->rssAnzahl->SetText(text);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
    }
};

TEST_F(ItemLimitDialogTest, RefusesALimitBelowTheItemCountAndAcceptsTheOthers)
{
    Form1 *f = open(threeItems().left(threeItems().indexOf("Drei")));
    ASSERT_EQ(f->Grid1->RowCount(), 2);
    runDialog(f, [this](anzahl1 *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Anzahl der Nachrichten"));
        EXPECT_TRUE(d->isModal());
        EXPECT_EQ(d->rssAnzahl->Text(), QStringLiteral("0"));
        seam.answerMessage(Seam::Button::Ok);
        okay(d, QStringLiteral("1"));
        EXPECT_TRUE(anzahl1::exists());
        EXPECT_TRUE(stored().isEmpty());
        ASSERT_EQ(seam.messages().size(), 1);
        const Seam::MessageRequest refusal = seam.messages().at(0);
        EXPECT_EQ(refusal.text, QStringLiteral("Da Sie bereits 2 Nachrichten angelegt haben, muss\rder hier eingegebene Wert "
                                               "min. 2 betragen oder höher\rsein.\r\rWenn Sie den Wert auf \"0\" stellen, "
                                               "dann können Sie\runbegrenzt viele Nachrichten eingeben"));
        EXPECT_EQ(refusal.title, QStringLiteral("Kuriando - Hinweis"));
        EXPECT_EQ(refusal.icon, Seam::Icon::Warning);
        EXPECT_EQ(refusal.buttons, Seam::Buttons::Ok);
        okay(d, QStringLiteral("2"));
    });
    EXPECT_FALSE(anzahl1::exists());
    EXPECT_EQ(stored(), QStringLiteral("2"));

    for (const char *accepted : {"3", "0"}) {
        runDialog(f, [accepted](anzahl1 *d) { okay(d, QString::fromLatin1(accepted)); });
        EXPECT_EQ(stored(), QString::fromLatin1(accepted));
    }
    EXPECT_EQ(seam.messages().size(), 1);
}

TEST_F(ItemLimitDialogTest, ShowsTheStoredLimitAndRefusesAnEntryThatIsNoWholeNumber)
{
    SettingsStore::set(QStringLiteral("Einstellungen"), QStringLiteral("Anzahl"), QStringLiteral("5"));
    Form1 *f = open(threeItems());
    runDialog(f, [this](anzahl1 *d) {
        EXPECT_EQ(d->rssAnzahl->Text(), QStringLiteral("5"));
        for (const char *bad : {"", "-1", "a", "1.5", " 7"}) {
            seam.answerMessage(Seam::Button::Ok);
            okay(d, QString::fromLatin1(bad));
            EXPECT_TRUE(anzahl1::exists()) << bad;
        }
        EXPECT_EQ(seam.messages().size(), 5);
        EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Bitte geben Sie als Anzahl eine ganze Zahl von 0 bis 999 ein."));
    });
    EXPECT_EQ(stored(), QStringLiteral("5"));

    // The close box stores nothing.
    runDialog(f, [](anzahl1 *d) { d->rssAnzahl->SetText(QStringLiteral("9")); });
    EXPECT_EQ(stored(), QStringLiteral("5"));
}

TEST_F(ItemLimitDialogTest, AStoredLimitAppliesFromTheNextNew)
{
    Form1 *f = open(threeItems());
    runDialog(f, [](anzahl1 *d) { okay(d, QStringLiteral("3")); });
    seam.answerMessage(Seam::Button::No);
    f->Coolbar2->Click(QStringLiteral("neu"));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.contains(QStringLiteral("von 3 angelegt.")));
}
