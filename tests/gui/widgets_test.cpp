#include "app/widgets/coolbar.h"
#include "app/widgets/outbar.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/widgets/tabfocus.h"
#include "scriptedseam.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

TEST(SevText, SelTextReplacesTheSelectionOrInsertsAtTheCaret)
{
    for (const bool multi : {false, true}) {
        sevText box(nullptr, multi);
        box.SetText(QStringLiteral("Hallo Welt"));
        box.SetSelStart(6);
        box.SetSelLength(4);
        EXPECT_EQ(box.SelText(), QStringLiteral("Welt"));
        box.SetSelText(QStringLiteral("<b>"));
        EXPECT_EQ(box.Text(), QStringLiteral("Hallo <b>"));
        EXPECT_EQ(box.SelStart(), 9);
        box.SetSelStart(0);
        box.SetSelText(QStringLiteral("x"));
        box.SetSelText(QStringLiteral("y"));
        EXPECT_EQ(box.Text(), QStringLiteral("xyHallo <b>")) << multi;
        EXPECT_EQ(box.SelText(), QString());
    }
}

TEST(SevText, EnterSwallowedByTheHandlerInsertsNoLineBreak)
{
    sevText box(nullptr, true);
    QSignalSpy changed(&box, &sevText::Change);
    QObject::connect(&box, &sevText::KeyPress, &box, [&box](int *code) {
        if (*code == 13) {
            *code = 0;
            box.SetSelText(box.SelText() + QStringLiteral("<br />"));
        }
    });
    QTest::keyClicks(box.editor(), QStringLiteral("ab"));
    QTest::keyClick(box.editor(), Qt::Key_Return);
    QTest::keyClicks(box.editor(), QStringLiteral("c"));
    EXPECT_EQ(box.Text(), QStringLiteral("ab<br />c"));
    EXPECT_GE(changed.count(), 4);
}

TEST(SevText, ChoosingAListRowSetsItsLastColumn)
{
    sevText box;
    box.SetDropDownList(true);
    box.AddListColumn(QString(), QStringLiteral("name"), 1500);
    box.AddListColumn(QString(), QStringLiteral("code"), 1500);
    box.AddListItem(QStringLiteral("Westeuropäisch\tISO-8859-1"));
    box.AddListItem(QStringLiteral("Unicode\tUTF-8"));
    QSignalSpy clicked(&box, &sevText::ListClick);
    box.SetListIndex(1);
    EXPECT_EQ(box.Text(), QStringLiteral("UTF-8"));
    EXPECT_EQ(box.ListIndex(), 1);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked.at(0).at(0).toInt(), 1);

    // A click in the popped-up list chooses as well.
    auto *list = box.findChild<QTreeWidget *>(QStringLiteral("list"));
    ASSERT_NE(list, nullptr);
    emit list->itemClicked(list->topLevelItem(0), 0);
    EXPECT_EQ(box.Text(), QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(clicked.count(), 2);

    box.ClearList();
    EXPECT_EQ(box.ListCount(), 0);
    EXPECT_EQ(box.ListColumnCount(), 0);
    EXPECT_EQ(box.ListIndex(), -1);
}

namespace {

// A shown form with an encoding box between two plain boxes, as a user meets it.
struct DropDownForm {
    DropDownForm()
    {
        window.setGeometry(100, 100, 400, 200);
        first = new QLineEdit(&window);
        first->setGeometry(10, 10, 200, 24);
        box = new sevText(&window);
        box->setGeometry(10, 50, 200, 24);
        last = new QLineEdit(&window);
        last->setGeometry(10, 150, 200, 24);
        box->SetDropDownList(true);
        box->AddListColumn(QString(), QStringLiteral("bezeichnung"), 1500);
        box->AddListColumn(QString(), QStringLiteral("iso"), 1000);
        box->AddListItem(QStringLiteral("Westeuropäisch\tISO-8859-1"));
        box->AddListItem(QStringLiteral("Mitteleuropäisch\tISO-8859-2"));
        box->AddListItem(QStringLiteral("Unicode\tUTF-8"));
        box->SetText(QStringLiteral("ISO-8859-2"));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
    }
    QWidget *popup() const { return box->findChild<QWidget *>(QStringLiteral("listPopup")); }
    QTreeWidget *list() const { return box->findChild<QTreeWidget *>(QStringLiteral("list")); }

    QWidget window;
    QLineEdit *first = nullptr;
    sevText *box = nullptr;
    QLineEdit *last = nullptr;
};

} // namespace

TEST(SevText, DropDownClosesWithoutAChoice)
{
    DropDownForm form;
    QSignalSpy clicked(form.box, &sevText::ListClick);
    auto *arrow = form.box->findChild<QToolButton *>(QStringLiteral("listButton"));
    ASSERT_NE(arrow, nullptr);
    using Close = std::function<void()>;
    const QList<std::pair<const char *, Close>> ways = {
        {"Escape", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }},
        {"outside", [&] { QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {}, QPoint(300, 180)); }},
        {"arrow", [&] {
             QTest::mouseClick(form.window.windowHandle(), Qt::LeftButton, {},
                               arrow->mapTo(&form.window, arrow->rect().center()));
         }},
    };
    for (const auto &[name, close] : ways) {
        arrow->click();
        ASSERT_TRUE(form.box->ListShown()) << name;
        QTest::keyClick(form.list(), Qt::Key_Down);
        close();
        EXPECT_FALSE(form.box->ListShown()) << name;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << name;
        EXPECT_EQ(form.box->Text(), QStringLiteral("ISO-8859-2")) << name;
    }
    EXPECT_EQ(clicked.count(), 0);
    // The window takes keys again.
    QTest::keyClicks(form.box->editor(), QStringLiteral("x"));
    EXPECT_EQ(form.box->Text(), QStringLiteral("ISO-8859-2x"));
}

TEST(SevText, DropDownWorksByKeyboard)
{
    DropDownForm form;
    QSignalSpy clicked(form.box, &sevText::ListClick);
    for (const QKeyCombination open : {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
        form.box->SetText(QStringLiteral("ISO-8859-2"));
        QTest::keyClick(form.box->editor(), open.key(), open.keyboardModifiers());
        ASSERT_TRUE(form.box->ListShown());
        // The list starts at the box's value.
        EXPECT_EQ(form.list()->indexOfTopLevelItem(form.list()->currentItem()), 1);
        QTest::keyClick(form.list(), Qt::Key_End);
        QTest::keyClick(form.list(), Qt::Key_Up);
        QTest::keyClick(form.list(), Qt::Key_Home);
        QTest::keyClick(form.list(), Qt::Key_Down);
        QTest::keyClick(form.list(), Qt::Key_PageDown);
        QTest::keyClick(form.list(), Qt::Key_Return);
        EXPECT_FALSE(form.box->ListShown());
        EXPECT_EQ(form.box->Text(), QStringLiteral("UTF-8"));
        EXPECT_EQ(QApplication::focusWidget(), form.box->editor());
    }
    EXPECT_EQ(clicked.count(), 2);
}

TEST(SevText, DropDownShowsItsCaptionsBelowTheBoxOrAboveOnTheScreen)
{
    DropDownForm form;
    EXPECT_EQ(form.list()->headerItem()->text(0), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(form.list()->headerItem()->text(1), QStringLiteral("ISO"));
    EXPECT_FALSE(form.list()->isHeaderHidden());

    form.box->ShowList();
    const QRect boxRect(form.box->mapToGlobal(QPoint(0, 0)), form.box->size());
    EXPECT_EQ(form.popup()->geometry().top(), boxRect.bottom() + 1);
    EXPECT_GE(form.popup()->width(), form.box->width());
    form.box->CloseList();

    const QRect screen = form.window.screen()->availableGeometry();
    // At the lower right corner of the screen the list opens above the box and stays on the screen.
    form.window.move(screen.right() - 150, screen.bottom() - 120);
    form.box->ShowList();
    const QRect moved(form.box->mapToGlobal(QPoint(0, 0)), form.box->size());
    EXPECT_EQ(form.popup()->geometry().bottom(), moved.top() - 1);
    EXPECT_TRUE(screen.contains(form.popup()->geometry()));
    form.box->CloseList();
}

TEST(SevText, TabLeavesAMultiLineBox)
{
    QWidget window;
    auto *before = new QLineEdit(&window);
    auto *box = new sevText(&window, true);
    box->SetButtonVisible(true);
    auto *after = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTest::keyClicks(box->editor(), QStringLiteral("ab"));
    QTest::keyClick(box->editor(), Qt::Key_Tab);
    EXPECT_EQ(box->Text(), QStringLiteral("ab"));
    // The box's own button comes next, then the next control.
    EXPECT_EQ(QApplication::focusWidget(), box->findChild<QToolButton *>(QStringLiteral("button")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    QTest::keyClick(after, Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), box->editor());
    QTest::keyClick(box->editor(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_EQ(box->Text(), QStringLiteral("ab"));
}

TEST(TabFocus, ABoxAloneInItsWindowTypesNoTab)
{
    for (const bool rich : {false, true}) {
        QWidget window;
        QAbstractScrollArea *box = rich ? static_cast<QAbstractScrollArea *>(new QTextEdit(&window))
                                        : new QPlainTextEdit(&window);
        TabFocus::moveOnByTab(box);
        const auto text = [&] {
            return rich ? static_cast<QTextEdit *>(box)->toPlainText() : static_cast<QPlainTextEdit *>(box)->toPlainText();
        };
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("ab"));
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(text(), QStringLiteral("ab")) << rich;
        EXPECT_EQ(QApplication::focusWidget(), box) << rich;
        // With a neighbour, Tab goes there.
        auto *after = new QLineEdit(&window);
        after->show();
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after) << rich;
        EXPECT_EQ(text(), QStringLiteral("ab")) << rich;
    }
}

TEST(SevText, F10OpensThePhraseList)
{
    const QString path = TestEnv::makeDir(QStringLiteral("f10")) + QStringLiteral("/liste.dat");
    TestEnv::writeBytes(path, "eins\r\nzwei\r\n");
    QWidget window;
    auto *box = new sevText(&window);
    box->SetPhraseListName(QStringLiteral("Autor"));
    box->SetPhraseListFile(path);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QStringList shown;
    QTimer::singleShot(0, &window, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction *a : menu->actions())
            shown.append(a->text());
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::keyClick(box->editor(), Qt::Key_F10);
    EXPECT_TRUE(shown.contains(QStringLiteral("zwei")));
    EXPECT_EQ(box->Text(), QStringLiteral("zwei"));
}

TEST(SevText, PhraseListIsKeptInItsFile)
{
    const QString path = TestEnv::makeDir(QStringLiteral("phrases")) + QStringLiteral("/daten/autor.dat");
    {
        sevText box;
        box.SetPhraseListName(QStringLiteral("Autor"));
        box.SetPhraseListFile(path);
        EXPECT_TRUE(box.PhraseList().isEmpty());
        box.AddPhrase(QString::fromUtf8("Jürgen Müller"));
        box.AddPhrase(QStringLiteral("Anna"));
        box.AddPhrase(QStringLiteral("Anna"));
        box.AddPhrase(QStringLiteral("Zoë"));
        box.RemovePhrase(QStringLiteral("Anna"));
    }
    EXPECT_EQ(TestEnv::readBytes(path), QByteArray("J\xC3\xBCrgen M\xC3\xBCller\r\nZo\xC3\xAB\r\n"));

    sevText again;
    again.SetPhraseListFile(path);
    ASSERT_EQ(again.PhraseList(), (QStringList{QString::fromUtf8("Jürgen Müller"), QStringLiteral("Zoë")}));
    again.ChoosePhrase(1);
    EXPECT_EQ(again.Text(), QStringLiteral("Zoë"));
}

TEST(SevText, PhraseWriteFailureKeepsTheEntry)
{
    const QString blocker = TestEnv::makeDir(QStringLiteral("blocked")) + QStringLiteral("/datei");
    TestEnv::writeBytes(blocker, "x");
    sevText box;
    box.SetPhraseListFile(blocker + QStringLiteral("/liste.dat"));
    box.AddPhrase(QStringLiteral("bleibt"));
    EXPECT_EQ(box.PhraseList(), QStringList{QStringLiteral("bleibt")});
}

TEST(SevText, AnUnreadablePhraseFileIsNeverOverwritten)
{
    // A folder where the list file should be: it exists and cannot be read as a file.
    const QString path = TestEnv::makeDir(QStringLiteral("phrases")) + QStringLiteral("/liste.dat");
    QDir().mkpath(path);
    sevText box;
    box.SetPhraseListFile(path);
    box.AddPhrase(QStringLiteral("neu"));
    EXPECT_EQ(box.PhraseList(), QStringList{QStringLiteral("neu")});
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(SevText, ButtonWithFileDialogSetsTheChosenPath)
{
    ScriptedSeam seam;
    Seam::install(&seam);
    sevText box;
    box.SetButtonVisible(true);
    QSignalSpy clicked(&box, &sevText::ButtonClick);
    QSignalSpy changed(&box, &sevText::Change);
    QObject::connect(&box, &sevText::ButtonClick, &box, [&box] {
        Seam::FileRequest request;
        request.title = QStringLiteral("Datenbank öffnen");
        request.defaultExt = QStringLiteral(".kur");
        box.SetFileDialog([request] { return Seam::ui().file(request); });
    });
    seam.answerFile(QStringLiteral("/tmp/alt.kur"));
    auto *button = box.findChild<QToolButton *>(QStringLiteral("button"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("..."));
    button->click();
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(box.Text(), QStringLiteral("/tmp/alt.kur"));
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(seam.calls().size(), 1);
    EXPECT_EQ(seam.calls().at(0).file.title, QStringLiteral("Datenbank öffnen"));

    seam.answerFile(std::nullopt);
    box.ClickButton();
    EXPECT_EQ(box.Text(), QStringLiteral("/tmp/alt.kur"));
    EXPECT_TRUE(seam.allAnswersUsed());
    Seam::install(nullptr);
}

TEST(SevText, LoadFileAndPasswordMode)
{
    const QString path = TestEnv::makeDir(QStringLiteral("load")) + QStringLiteral("/f.txt");
    TestEnv::writeBytes(path, "eins\r\nzwei \xFC\r\n");
    sevText box(nullptr, true);
    ASSERT_TRUE(box.LoadFile(path));
    EXPECT_EQ(box.Text(), QString::fromUtf8("eins\nzwei ü\n"));
    EXPECT_FALSE(box.LoadFile(path + QStringLiteral(".fehlt")));

    sevText password;
    password.SetPasswordMode(true);
    EXPECT_EQ(qobject_cast<QLineEdit *>(password.editor())->echoMode(), QLineEdit::Password);
}

TEST(Coolbar, PositionsCountSeparatorsAndTogglesKeepTheirState)
{
    Coolbar bar;
    bar.AddButton(QStringLiteral("neu"), QStringLiteral("Neu"));
    bar.AddSeparator();
    QAction *bold = bar.AddButton(QStringLiteral("fett"), QStringLiteral("F"), QStringLiteral("Fett"), true);
    EXPECT_EQ(bar.ButtonCount(), 3);
    EXPECT_EQ(bar.PositionOf(QStringLiteral("fett")), 3);
    EXPECT_TRUE(bar.Buttons(2)->isSeparator());
    EXPECT_EQ(bar.Buttons(3), bold);
    EXPECT_EQ(bar.Buttons(4), nullptr);
    EXPECT_EQ(bold->objectName(), QStringLiteral("fett"));

    QList<std::pair<int, bool>> clicks;
    QObject::connect(&bar, &Coolbar::ButtonClick, &bar, [&](int position, const QString &key) {
        clicks.append({position, bar.ButtonByKey(key)->isChecked()});
    });
    bar.Click(QStringLiteral("fett"));
    bar.Click(QStringLiteral("fett"));
    bar.Click(QStringLiteral("neu"));
    bar.Buttons(1)->setEnabled(false);
    bar.Click(QStringLiteral("neu"));
    EXPECT_EQ(clicks, (QList<std::pair<int, bool>>{{3, true}, {3, false}, {1, false}}));
}

TEST(Coolbar, MenuItemsReportTheirButton)
{
    Coolbar bar;
    bar.AddButton(QStringLiteral("a"), QStringLiteral("A"));
    bar.AddButton(QStringLiteral("liste"), QStringLiteral("Liste"));
    bar.AddMenuItem(QStringLiteral("liste"), QStringLiteral("ul"), QStringLiteral("Aufzählung"));
    bar.AddMenuItem(QStringLiteral("liste"), QStringLiteral("ol"), QStringLiteral("Nummeriert"));
    auto *button = qobject_cast<QToolButton *>(bar.widgetForAction(bar.ButtonByKey(QStringLiteral("liste"))));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
    QSignalSpy menu(&bar, &Coolbar::ButtonMenuClick);
    bar.ChooseMenuItem(QStringLiteral("liste"), QStringLiteral("ol"));
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(menu.at(0).at(0).toInt(), 2);
    EXPECT_EQ(menu.at(0).at(1).toString(), QStringLiteral("liste"));
    EXPECT_EQ(menu.at(0).at(2).toString(), QStringLiteral("ol"));
}

TEST(Coolbar, OneTabStopWhoseButtonsTheKeysReach)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *bar = new Coolbar(&window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(bar);
    layout->addWidget(after);
    bar->AddButton(QStringLiteral("neu"), QString(), QStringLiteral("<b>Neu</b><br/>Neue Nachricht"), false,
                   window.style()->standardIcon(QStyle::SP_FileIcon), false);
    bar->AddSeparator();
    bar->AddButton(QStringLiteral("weg"), QStringLiteral("Weg"));
    bar->AddButton(QStringLiteral("aus"), QStringLiteral("Aus"));
    bar->AddButton(QStringLiteral("liste"), QStringLiteral("Liste"));
    bar->AddMenuItem(QStringLiteral("liste"), QStringLiteral("ul"), QStringLiteral("Aufzählung"));
    bar->ButtonByKey(QStringLiteral("weg"))->setVisible(false);
    bar->ButtonByKey(QStringLiteral("aus"))->setEnabled(false);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QStringList clicked;
    QObject::connect(bar, &Coolbar::ButtonClick, bar, [&](int, const QString &key) { clicked.append(key); });
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto button = [bar](const char *key) -> QWidget * { return bar->ButtonWidget(QString::fromLatin1(key)); };

    // A picture-only button is read by its tooltip, without markup.
    EXPECT_EQ(button("neu")->accessibleName(), QStringLiteral("Neu: Neue Nachricht"));
    EXPECT_EQ(button("liste")->accessibleName(), QStringLiteral("Liste"));

    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(focused(), button("neu"));
    // Right skips the separator, the hidden and the disabled button, and wraps round.
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), button("liste"));
    QTest::keyClick(focused(), Qt::Key_Right);
    EXPECT_EQ(focused(), button("neu"));
    QTest::keyClick(focused(), Qt::Key_Left);
    EXPECT_EQ(focused(), button("liste"));
    // Tab leaves the bar whatever button it is on, and Shift+Tab comes back to that button.
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), after);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), button("liste"));
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), before);

    // Space and Enter click.
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_Home);
    QTest::keyClick(focused(), Qt::Key_Space);
    QTest::keyClick(focused(), Qt::Key_End);
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(clicked, (QStringList{QStringLiteral("neu"), QStringLiteral("liste")}));
    // A shortcut shows in the tooltip and clicks from anywhere in the window.
    bar->SetShortcut(QStringLiteral("liste"), QKeySequence(Qt::CTRL | Qt::Key_L), QStringLiteral("Strg+L"));
    EXPECT_TRUE(bar->ButtonByKey(QStringLiteral("liste"))->toolTip().endsWith(QStringLiteral("(Strg+L)")));
    after->setFocus();
    QTest::keyClick(after, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(clicked.size(), 3);
    EXPECT_EQ(clicked.last(), QStringLiteral("liste"));
    // Down opens a button's drop-down items.
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    QTest::keyClick(focused(), Qt::Key_End);
    bool menuShown = false;
    QTimer::singleShot(0, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            menuShown = true;
            menu->close();
        }
    });
    QTest::keyClick(focused(), Qt::Key_Down);
    EXPECT_TRUE(menuShown);

}

TEST(Coolbar, ABarWithoutAButtonToReachIsNoTabStop)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    auto *bar = new Coolbar(&window);
    auto *after = new QLineEdit(&window);
    layout->addWidget(before);
    layout->addWidget(bar);
    layout->addWidget(after);
    bar->AddButton(QStringLiteral("neu"), QStringLiteral("Neu"));
    bar->AddButton(QStringLiteral("weg"), QStringLiteral("Weg"));
    bar->ButtonByKey(QStringLiteral("neu"))->setEnabled(false);
    bar->ButtonByKey(QStringLiteral("weg"))->setVisible(false);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::TabFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    // A button that becomes reachable makes the bar a stop again.
    bar->ButtonByKey(QStringLiteral("neu"))->setEnabled(true);
    QTest::keyClick(after, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(bar->ButtonWidget(QStringLiteral("neu"))));
}

TEST(OutBar, GroupsChangeInOrderAndMoveTheContentArea)
{
    OutBar bar;
    bar.resize(200, 500);
    bar.AddGroup(QStringLiteral("RSS 2.0 Feeds"), QStringLiteral("Ihre Nachrichten"), QStringLiteral("Hier."));
    bar.AddGroup(QStringLiteral("Direktes FTP"));
    bar.AddGroup(QStringLiteral("Extras"));
    bar.AddItem(3, QStringLiteral("Feed Validierung"));
    bar.show();
    EXPECT_EQ(bar.Group(), 1);
    EXPECT_TRUE(bar.GroupButton(1)->toolTip().contains(QStringLiteral("<b>Ihre Nachrichten</b>")));

    const QRect first = bar.GroupArea();
    EXPECT_TRUE(bar.rect().contains(first));
    EXPECT_GT(first.height(), 300);

    QStringList events;
    QObject::connect(&bar, &OutBar::BeforeGroupChange, &bar, [&](int g, int) {
        events.append(QStringLiteral("before %1 open %2").arg(g).arg(bar.Group()));
    });
    QObject::connect(&bar, &OutBar::GroupChange, &bar, [&](int g) {
        events.append(QStringLiteral("change %1 open %2").arg(g).arg(bar.Group()));
    });
    QTest::mouseClick(bar.GroupButton(3), Qt::LeftButton);
    EXPECT_EQ(events, (QStringList{QStringLiteral("before 3 open 1"), QStringLiteral("change 3 open 3")}));
    const QRect third = bar.GroupArea();
    EXPECT_NE(third, first);
    EXPECT_TRUE(bar.rect().contains(third));
    EXPECT_GE(third.top(), bar.GroupButton(3)->geometry().bottom());
    EXPECT_TRUE(bar.ItemButton(3, 1)->isVisible());
    EXPECT_TRUE(third.contains(bar.ItemButton(3, 1)->geometry()));

    QSignalSpy items(&bar, &OutBar::ItemClick);
    QTest::mouseClick(bar.ItemButton(3, 1), Qt::LeftButton);
    ASSERT_EQ(items.count(), 1);
    EXPECT_EQ(items.at(0).at(0).toInt(), 3);
    EXPECT_EQ(items.at(0).at(1).toInt(), 1);
}

TEST(SevTabStrip, PagesCountFromOne)
{
    sevTabStrip tabs;
    QWidget *first = tabs.AddPage(QStringLiteral("Eins"));
    tabs.AddPage(QStringLiteral("Zwei"), QStringLiteral("Hinweis"), QStringLiteral("Text"));
    EXPECT_EQ(tabs.Page(1), first);
    tabs.SetSelectedItem(2);
    EXPECT_EQ(tabs.SelectedItem(), 2);
    EXPECT_TRUE(tabs.tabToolTip(1).contains(QStringLiteral("<b>Hinweis</b>")));
}

TEST(SevText, ABoxIsReadByItsLabelAndItsButtonsByWhatTheyDo)
{
    QWidget window;
    auto *label = new QLabel(QStringLiteral("&Erschienen am:"), &window);
    auto *box = new sevText(&window);
    label->setBuddy(box);
    label->move(0, 0);
    box->setGeometry(100, 0, 200, 24);
    box->SetButtonVisible(true);
    box->SetButtonToolTip(QStringLiteral("Datum einfügen"));
    box->SetDropDownList(true);
    box->SetListButtonToolTip(QStringLiteral("Sprache auswählen"));
    auto *named = new sevText(&window, true);
    named->setAccessibleName(QStringLiteral("Protokoll"));
    named->setGeometry(0, 40, 300, 80);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(box->editor()->accessibleName(), QStringLiteral("Erschienen am"));
    EXPECT_EQ(named->editor()->accessibleName(), QStringLiteral("Protokoll"));
    auto *button = box->findChild<QToolButton *>(QStringLiteral("button"));
    auto *arrow = box->findChild<QToolButton *>(QStringLiteral("listButton"));
    EXPECT_EQ(button->accessibleName(), QStringLiteral("Datum einfügen"));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Datum einfügen"));
    EXPECT_EQ(arrow->accessibleName(), QStringLiteral("Sprache auswählen"));
    EXPECT_EQ(arrow->toolTip(), QStringLiteral("Sprache auswählen (F4)"));
}
