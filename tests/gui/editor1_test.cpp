#include "modalwindows.h"
#include "testenv.h"
#include "windowtest.h"

#include "app/form1.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/feed/addresses.h"
#include "editor/edi_bild.h"
#include "editor/edi_link.h"
#include "editor/edi_mail.h"
#include "editor/editor1.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest/QTest>

namespace {

const QByteArray kMarkerLine = "<!-- Erstellt mit Kuriando " + Addresses::ProgramHomePage.toLatin1() + " -->\r\n";

} // namespace

class Editor1Test : public WindowTest
{
protected:
    /** The main window with a title, and the editor holding text (activated, as a caller shows it). */
    editor1 *open(const QString &text = QString())
    {
        Form1 *f = openMainWindow();
        f->rssTitel->SetText(QStringLiteral("Sommerfest"));
        f->rssBeschreibung->SetText(QStringLiteral("vorher"));
        editor1 *e = editor1::instance();
        e->sevText1->SetText(text);
        e->show();
        return e;
    }

    static void select(editor1 *e, int start, int length)
    {
        e->sevText1->SetSelStart(start);
        e->sevText1->SetSelLength(length);
    }

    static void clickTab(editor1 *e, int page)
    {
        QTabBar *bar = e->sevTabStrip1->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page - 1).center());
        ASSERT_EQ(e->sevTabStrip1->SelectedItem(), page);
    }

    QString description() const { return Form1::instance()->rssBeschreibung->Text(); }
};

TEST_F(Editor1Test, ToolbarHoldsItsEighteenEntriesInOrder)
{
    editor1 *e = open();
    struct Entry {
        const char *key;
        bool toggle;
        const char *toolTip;
    };
    const Entry entries[] = {
        {"fett", true, "Fett an/aus"},
        {"kursiv", true, "Kursiv an/aus"},
        {"unterstr", true, "Unterstrichen an/aus"},
        {"farben", true, "Schriftfarbe an/aus"},
        {nullptr, false, nullptr},
        {"links", true, "Linksbündig an/aus"},
        {"mitte", true, "Zentriert an/aus"},
        {"rechts", true, "Rchtsbündig an/aus"},
        {"blocksatz", true, "Blocksatz an/aus"},
        {nullptr, false, nullptr},
        {"internetlink", false, "Link einfügen"},
        {"mail", false, "E-Mail einfügen"},
        {"bild", false, "Bild einfügen"},
        {nullptr, false, nullptr},
        {"kopieren", false, "Nachricht in die Zwischenablage kopieren"},
        {"einfuegen", false, "Aus Zwischenablage einfügen"},
        {nullptr, false, nullptr},
        {"schl", false, "Text übernehmen und Fenster schließen"},
    };
    ASSERT_EQ(e->Coolbar1->ButtonCount(), 18);
    for (int i = 0; i < 18; ++i) {
        QAction *button = e->Coolbar1->Buttons(i + 1);
        const Entry &entry = entries[i];
        if (!entry.key) {
            EXPECT_TRUE(button->isSeparator()) << i + 1;
            continue;
        }
        EXPECT_EQ(e->Coolbar1->KeyOf(button), QString::fromLatin1(entry.key)) << i + 1;
        EXPECT_EQ(button->isCheckable(), entry.toggle) << entry.key;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(entry.toolTip)) << entry.key;
    }
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Editor   -   Titel der Nachricht: [Sommerfest]"));
    EXPECT_EQ(e->sevTabStrip1->tabText(0), QStringLiteral("&HTML-Text"));
    EXPECT_EQ(e->sevTabStrip1->tabText(1), QStringLiteral("&Vorschau"));
    EXPECT_EQ(e->sevTabStrip1->SelectedItem(), 1);
}

TEST_F(Editor1Test, TogglesInsertTheirOpeningAndThenTheirClosingTag)
{
    struct Case {
        const char *key;
        const char *opening;
        const char *closing;
    };
    const Case cases[] = {
        {"fett", "<b>", "</b>"},
        {"kursiv", "<i>", "</i>"},
        {"unterstr", "<u>", "</u>"},
        {"links", "<p align=\"left\">", "</p>"},
        {"mitte", "<p align=\"center\">", "</p>"},
        {"rechts", "<p align=\"right\">", "</p>"},
        {"blocksatz", "<p align=\"justify\">", "</p>"},
    };
    for (const Case &c : cases) {
        editor1 *e = open(QStringLiteral("AB"));
        const QString key = QString::fromLatin1(c.key);
        const QString opening = QString::fromLatin1(c.opening);
        const QString closing = QString::fromLatin1(c.closing);
        select(e, 1, 0);
        e->Coolbar1->Click(key);
        EXPECT_EQ(e->sevText1->Text(), QLatin1Char('A') + opening + QLatin1Char('B')) << c.key;
        EXPECT_TRUE(e->Coolbar1->ButtonByKey(key)->isChecked());
        e->Coolbar1->Click(key);
        EXPECT_EQ(e->sevText1->Text(), QLatin1Char('A') + opening + closing + QLatin1Char('B')) << c.key;
        EXPECT_FALSE(e->Coolbar1->ButtonByKey(key)->isChecked());
        closeAllWindows();
    }
}

TEST_F(Editor1Test, ATagReplacesTheSelection)
{
    editor1 *e = open(QStringLiteral("eins zwei drei"));
    select(e, 5, 4);
    e->Coolbar1->Click(QStringLiteral("fett"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("eins <b> drei"));
    select(e, 0, 4);
    e->Coolbar1->Click(QStringLiteral("fett"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("</b> <b> drei"));
}

TEST_F(Editor1Test, AChosenColourInsertsItsWebSafeFontTag)
{
    editor1 *e = open(QStringLiteral("Text"));
    select(e, 0, 0);
    seam.answerColor(QColor(200, 100, 10));
    e->Coolbar1->Click(QStringLiteral("farben"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("<font color=\"#CC6600\">Text"));
    EXPECT_TRUE(e->Coolbar1->ButtonByKey(QStringLiteral("farben"))->isChecked());

    select(e, 27, 0);
    e->Coolbar1->Click(QStringLiteral("farben"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("<font color=\"#CC6600\">Text</font>"));
    EXPECT_EQ(seam.calls().size(), 1);
    EXPECT_TRUE(seam.allAnswersUsed());
}

TEST_F(Editor1Test, ACancelledColourDialogInsertsNothingAndLeavesTheButtonPressed)
{
    editor1 *e = open(QStringLiteral("Text"));
    select(e, 4, 0);
    seam.answerColor(std::nullopt);
    e->Coolbar1->Click(QStringLiteral("farben"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("Text"));
    EXPECT_TRUE(e->Coolbar1->ButtonByKey(QStringLiteral("farben"))->isChecked());
    EXPECT_TRUE(seam.messages().isEmpty());

    e->Coolbar1->Click(QStringLiteral("farben"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("Text</font>"));
    EXPECT_FALSE(e->Coolbar1->ButtonByKey(QStringLiteral("farben"))->isChecked());
    EXPECT_EQ(seam.calls().size(), 1);
}

TEST_F(Editor1Test, CopyPutsTheWholeTextOnTheClipboardAndPasteInsertsItAtTheCaret)
{
    editor1 *e = open(QStringLiteral("Zeile 1<br />Zeile 2"));
    select(e, 2, 3);
    e->Coolbar1->Click(QStringLiteral("kopieren"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Zeile 1\nZeile 2"));

    QGuiApplication::clipboard()->setText(QStringLiteral("<hr>"));
    select(e, 5, 2);
    e->Coolbar1->Click(QStringLiteral("einfuegen"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("Zeile<hr>\nZeile 2"));

    // An empty clipboard only removes the selection.
    QGuiApplication::clipboard()->clear();
    select(e, 0, 6);
    e->Coolbar1->Click(QStringLiteral("einfuegen"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("hr>\nZeile 2"));
    select(e, 3, 0);
    e->Coolbar1->Click(QStringLiteral("einfuegen"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("hr>\nZeile 2"));
}

TEST_F(Editor1Test, BreakTagsAreLineBreaksForEditingAndComeBackOnce)
{
    editor1 *e = open(QStringLiteral("a<br />b"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("a\nb"));
    e->Coolbar1->Click(QStringLiteral("schl"));
    EXPECT_EQ(description(), QStringLiteral("a<br />b"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor1::exists());

    // A typed break and a pasted CR LF each come back as one tag.
    e = open(QStringLiteral("x"));
    e->sevText1->editor()->setFocus();
    select(e, 1, 0);
    QTest::keyClick(e->sevText1->editor(), Qt::Key_Return);
    QTest::keyClicks(e->sevText1->editor(), QStringLiteral("y"));
    QGuiApplication::clipboard()->setText(QStringLiteral("\r\nz"));
    e->Coolbar1->Click(QStringLiteral("einfuegen"));
    e->Coolbar1->Click(QStringLiteral("schl"));
    EXPECT_EQ(description(), QStringLiteral("x<br />y<br />z"));
}

TEST_F(Editor1Test, TheSourcesOwnLineEndsAreNoSecondBreak)
{
    editor1 *e = open(QStringLiteral("Zeile 1<br />\nZeile 2"));
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("Zeile 1\nZeile 2"));
    e->Coolbar1->Click(QStringLiteral("schl"));
    EXPECT_EQ(description(), QStringLiteral("Zeile 1<br />\nZeile 2"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // A table over several lines, edited in a cell and looked at in the preview, keeps its rows as they were.
    e = open(QStringLiteral("<table>\n<tr><td>a</td></tr>\n<tr><td>b</td></tr>\n</table><br />Ende"));
    e->sevText1->editor()->setFocus();
    select(e, 16, 1);
    QTest::keyClicks(e->sevText1->editor(), QStringLiteral("x"));
    clickTab(e, 2);
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("<table>\n<tr><td>x</td></tr>\n<tr><td>b</td></tr>\n</table><br />Ende"));
    clickTab(e, 1);
    QTest::keyClick(e->sevText1->editor(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(e->sevText1->editor(), Qt::Key_Return);
    QTest::keyClicks(e->sevText1->editor(), QStringLiteral("neu"));
    e->Coolbar1->Click(QStringLiteral("schl"));
    EXPECT_EQ(description(), QStringLiteral("<table>\n<tr><td>x</td></tr>\n<tr><td>b</td></tr>\n</table><br />Ende<br />neu"));
}

TEST_F(Editor1Test, EscapeKeepsTheEditorOpenWithItsText)
{
    editor1 *e = open(QStringLiteral("alt"));
    e->sevText1->editor()->setFocus();
    QTest::keyClicks(e->sevText1->editor(), QStringLiteral("neu"));
    QTest::keyClick(e->sevText1->editor(), Qt::Key_Escape);
    QTest::keyClick(e, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(e->isVisible());
    ASSERT_TRUE(editor1::exists());
    EXPECT_TRUE(e->sevText1->Text().contains(QStringLiteral("neu")));
}

TEST_F(Editor1Test, ClosingWithoutTakeOverWritesNothingBack)
{
    editor1 *e = open(QStringLiteral("neu"));
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor1::exists());
    EXPECT_EQ(description(), QStringLiteral("vorher"));
}

TEST_F(Editor1Test, ThePreviewTabWritesThePreviewFileAndShowsIt)
{
    editor1 *e = open(QString::fromUtf8("<b>Grüße</b><br />€ und \u4E2D"));
    clickTab(e, 2);
    EXPECT_EQ(e->sevText1->Text(), QString::fromUtf8("<b>Grüße</b><br />€ und \u4E2D"));
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("\\vorschau.html"))),
              "<b>Gr\xFC\xDF" "e</b><br />\x80 und &#20013;\r\n" + kMarkerLine);
    EXPECT_EQ(e->WebBrowser1->toPlainText().trimmed(), QString::fromUtf8("Grüße\n€ und \u4E2D"));

    clickTab(e, 1);
    EXPECT_EQ(e->sevText1->Text(), QString::fromUtf8("<b>Grüße</b>\n€ und \u4E2D"));

    // A second visit shows the text as it stands then.
    e->sevText1->SetText(QStringLiteral("neu\nzwei"));
    clickTab(e, 2);
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("\\vorschau.html"))), "neu<br />zwei\r\n" + kMarkerLine);
    EXPECT_EQ(e->WebBrowser1->toPlainText().trimmed(), QStringLiteral("neu\nzwei"));
    EXPECT_TRUE(seam.messages().isEmpty());

    e->Coolbar1->Click(QStringLiteral("schl"));
    EXPECT_EQ(description(), QStringLiteral("neu<br />zwei"));
}

TEST_F(Editor1Test, APreviewFileThatCannotBeWrittenShowsAnEmptyPreviewAndAMessage)
{
    editor1 *e = open(QStringLiteral("erst"));
    clickTab(e, 2);
    clickTab(e, 1);
    // A folder in the file's place cannot be replaced.
    QFile::remove(home(QStringLiteral("\\vorschau.html")));
    ASSERT_TRUE(QDir().mkpath(home(QStringLiteral("\\vorschau.html"))));
    seam.answerMessage(Seam::Button::Ok);
    clickTab(e, 2);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.startsWith(QStringLiteral("Die Vorschau konnte nicht angezeigt werden.\r")))
        << seam.messages().at(0).text.toStdString();
    EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::Warning);
    EXPECT_EQ(e->WebBrowser1->toPlainText(), QString());
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->sevText1->Text(), QStringLiteral("erst"));
}

TEST_F(Editor1Test, TheInsertDialogsInsertIntoTheEditorsBox)
{
    struct Case {
        const char *key;
        const char *dialog;
        QStringList boxes;
        QString tag;
    };
    const QList<Case> cases = {
        {"bild", "edi_bild", {QStringLiteral("pic.png"), QStringLiteral("Logo"), QStringLiteral("Our logo")},
         QStringLiteral("<img src=\"pic.png\" title=\"Logo\" alt=\"Our logo\">")},
        {"internetlink", "edi_link", {QStringLiteral("page.html"), QStringLiteral("more")},
         QStringLiteral("<a href=\"page.html\">more</a>")},
        {"mail", "edi_mail", {QStringLiteral("info@x.de"), QStringLiteral("Schreiben")},
         QStringLiteral("<a href=\"mailto:info@x.de\">Schreiben</a>")},
    };
    for (const Case &c : cases) {
        editor1 *e = open(QStringLiteral("VorherNachher"));
        select(e, 6, 0);
        ModalWindows modal;
        modal.then([&](QDialog *d) {
            EXPECT_FALSE(d->findChild<QPushButton *>(QStringLiteral("Command1"))->isEnabled());
            for (int i = 0; i < c.boxes.size(); ++i) {
                auto *box = d->findChild<sevText *>(QStringLiteral("sevText%1").arg(i + 1));
                box->SetText(QString());
                QTest::keyClicks(box->editor(), c.boxes.at(i));
            }
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        });
        e->Coolbar1->Click(QString::fromLatin1(c.key));
        EXPECT_EQ(modal.seen, QStringList{QString::fromLatin1(c.dialog)});
        EXPECT_EQ(e->sevText1->Text(), QStringLiteral("Vorher") + c.tag + QStringLiteral("Nachher")) << c.key;
        EXPECT_EQ(description(), QStringLiteral("vorher"));

        // Cancel inserts nothing.
        modal.then([](QDialog *d) { QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Command2")), Qt::LeftButton); });
        e->Coolbar1->Click(QString::fromLatin1(c.key));
        EXPECT_EQ(e->sevText1->Text(), QStringLiteral("Vorher") + c.tag + QStringLiteral("Nachher")) << c.key;
        closeAllWindows();
    }
}

TEST_F(Editor1Test, AnInsertDialogCreatesTheEditorWhenThereIsNone)
{
    openMainWindow();
    ASSERT_FALSE(editor1::exists());
    edi_link dialog;
    QTest::keyClicks(dialog.sevText1->editor(), QStringLiteral("a.html"));
    dialog.Command1->click();
    ASSERT_TRUE(editor1::exists());
    EXPECT_EQ(editor1::instance()->sevText1->Text(), QStringLiteral("<a href=\"a.html\"></a>"));
}

TEST_F(Editor1Test, ThePreviewShowsLocalPictures)
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(home(QStringLiteral("\\images\\pic.png"))));
    editor1 *e = open(QStringLiteral("<img src=\"images/pic.png\">"));
    clickTab(e, 2);
    const QVariant loaded = e->WebBrowser1->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("images/pic.png")));
    QImage shown;
    if (loaded.userType() == QMetaType::QPixmap)
        shown = loaded.value<QPixmap>().toImage();
    else if (loaded.userType() == QMetaType::QImage)
        shown = loaded.value<QImage>();
    EXPECT_EQ(shown.size(), QSize(4, 3));
}

TEST_F(Editor1Test, ResizingKeepsTheControlsInProportion)
{
    editor1 *e = open();
    const QRect before = e->sevTabStrip1->geometry();
    e->resize(e->width() * 3 / 2, e->height() * 3 / 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(e->sevTabStrip1->width(), before.width() * 3 / 2);
    EXPECT_EQ(e->sevTabStrip1->y(), before.y() * 3 / 2);
    // The box fills its page.
    EXPECT_GT(e->sevText1->width(), before.width());
}
