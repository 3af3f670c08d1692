#include "modalwindows.h"

#include "app/widgets/listview.h"
#include "app/widgets/shortcutbar.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct Bars {
    Bars()
    {
        bar.resize(180, 420);
        bar.AddPicture(QStringLiteral("ICO1"), bar.style()->standardIcon(QStyle::SP_DirIcon));
        first = new OutlookContainer(QStringLiteral("Befehle"), &bar);
        second = new OutlookContainer(QStringLiteral("Verbindungsdaten"), &bar);
        bar.SetRedraw(false);
        bar.SetBarContainer(bar.AddBar(QStringLiteral("FTP"), QStringLiteral("FTP"), QStringLiteral("ICO1")), first);
        bar.SetBarContainer(bar.AddBar(QStringLiteral("EINSTELLUNG"), QStringLiteral("Einstellungen"), QStringLiteral("ICO2")), second);
        bar.SetSelectedBar(1);
        bar.SetRedraw(true);
        bar.show();
    }
    ShortcutBar bar;
    OutlookContainer *first = nullptr;
    OutlookContainer *second = nullptr;
};

} // namespace

TEST(ShortcutBarTest, BarsShowTheirContainerAndBarsToShowIsClamped)
{
    Bars b;
    EXPECT_EQ(b.bar.BarCount(), 2);
    EXPECT_EQ(b.bar.BarKey(2), QStringLiteral("EINSTELLUNG"));
    EXPECT_TRUE(b.first->isVisible());
    EXPECT_FALSE(b.second->isVisible());
    EXPECT_FALSE(b.bar.LargeButton(1)->icon().isNull());

    b.bar.SetBarsToShow(5);
    EXPECT_EQ(b.bar.BarsToShow(), 2);
    EXPECT_EQ(b.bar.LargeButtonCount(), 2);
    // Each step down and up changes the large buttons by one, at once.
    b.bar.SetBarsToShow(b.bar.BarsToShow() - 1);
    EXPECT_EQ(b.bar.LargeButtonCount(), 1);
    EXPECT_TRUE(b.bar.LargeButton(1)->isVisible());
    EXPECT_FALSE(b.bar.LargeButton(2)->isVisible());
    EXPECT_TRUE(b.bar.SmallButton(2)->isVisible());
    b.bar.SetBarsToShow(b.bar.BarsToShow() - 1);
    b.bar.SetBarsToShow(b.bar.BarsToShow() - 1);
    EXPECT_EQ(b.bar.BarsToShow(), 0);
    EXPECT_FALSE(b.bar.LargeButton(1)->isVisible());
    b.bar.SetBarsToShow(b.bar.BarsToShow() + 1);
    EXPECT_EQ(b.bar.LargeButtonCount(), 1);

    // A click on the small button of the other bar selects it and shows its panel in the same place.
    const QRect area = b.first->geometry();
    QSignalSpy clicks(&b.bar, &ShortcutBar::BarClick);
    QTest::mouseClick(b.bar.SmallButton(2), Qt::LeftButton);
    EXPECT_EQ(b.bar.SelectedBar(), 2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(b.first->isVisible());
    EXPECT_TRUE(b.second->isVisible());
    EXPECT_EQ(b.second->geometry(), area);
    EXPECT_EQ(b.bar.findChild<QLabel *>(QStringLiteral("ShortcutBarCaption"))->text(), QStringLiteral("Verbindungsdaten"));

    QSignalSpy menu(&b.bar, &ShortcutBar::MenuButtonClick);
    QTest::mouseClick(b.bar.MenuButton(), Qt::LeftButton);
    EXPECT_EQ(menu.count(), 1);

    b.bar.ClearBars();
    EXPECT_EQ(b.bar.BarCount(), 0);
    EXPECT_EQ(b.bar.SelectedBar(), 0);
}

TEST(ShortcutBarTest, OptionsDialogChoosesWhichBarsShow)
{
    Bars b;
    b.bar.SetBarsToShow(2);
    ModalWindows modal;
    modal.then([](QDialog *d) {
        auto *box = d->findChild<QCheckBox *>(QStringLiteral("ShortcutBarOption_EINSTELLUNG"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("Einstellungen"));
        box->setChecked(false);
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    });
    b.bar.ShowOptions();
    EXPECT_TRUE(modal.allHandled());
    EXPECT_FALSE(b.bar.BarShown(2));
    EXPECT_EQ(b.bar.LargeButtonCount(), 1);
    EXPECT_FALSE(b.bar.LargeButton(2)->isVisible());
    EXPECT_FALSE(b.bar.SmallButton(2)->isVisible());

    // Cancel keeps the choice.
    modal.then([](QDialog *d) {
        d->findChild<QCheckBox *>(QStringLiteral("ShortcutBarOption_EINSTELLUNG"))->setChecked(true);
        d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel)->click();
    });
    b.bar.ShowOptions();
    EXPECT_FALSE(b.bar.BarShown(2));
}

TEST(ListViewTest, RowsKeepTheirOrderAndCarryTheirIconKey)
{
    ImageList images;
    images.Add(QStringLiteral("file"), QApplication::style()->standardIcon(QStyle::SP_FileIcon));
    ListView list;
    list.SetSmallIcons(&images);
    list.AddColumn(QStringLiteral("icon"), QStringLiteral("^"), 20);
    list.AddColumn(QStringLiteral("name"), QStringLiteral("Name"), 100);
    list.AddColumn(QStringLiteral("size"), QStringLiteral("Größe"), 60, Qt::AlignRight);
    list.resize(300, 200);
    list.show();
    EXPECT_EQ(list.ColumnIndex(QStringLiteral("size")), 2);
    EXPECT_EQ(list.headerItem()->text(2), QStringLiteral("Größe"));

    ListItem *zeta = list.AddItem(QString(), QStringLiteral("file"), {QStringLiteral("zeta"), QStringLiteral("5")});
    list.AddItem(QString(), QStringLiteral("folder"), {QStringLiteral("alpha"), QStringLiteral("0")});
    ListItem *size = list.AddItem(QString(), QStringLiteral("file"), {QStringLiteral("b"), QStringLiteral("zeta")});
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Item(0), zeta);
    EXPECT_EQ(zeta->SmallIcon(), QStringLiteral("file"));
    EXPECT_FALSE(zeta->icon(0).isNull());
    EXPECT_EQ(zeta->Text(), QString());
    EXPECT_TRUE(zeta->textAlignment(2) & Qt::AlignRight);

    // FindItem looks at the name column only.
    EXPECT_EQ(list.FindItem(QStringLiteral("zeta")), zeta);
    EXPECT_EQ(list.FindItem(QStringLiteral("5")), nullptr);
    EXPECT_NE(list.FindItem(QStringLiteral("b")), nullptr);
    EXPECT_EQ(list.FindItem(QStringLiteral("b")), size);

    EXPECT_EQ(list.SelectedItem(), nullptr);
    QSignalSpy clicks(&list, &ListView::ItemClick);
    QSignalSpy doubles(&list, &ListView::DblClick);
    list.DoubleClickItem(size);
    EXPECT_EQ(list.SelectedItem(), size);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(doubles.count(), 1);

    size->SetSubItem(1, QStringLiteral("c"));
    EXPECT_EQ(list.FindItem(QStringLiteral("c")), size);
    list.RemoveItem(size);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.SelectedItem(), nullptr);
    list.SetSelectedItem(nullptr);
    EXPECT_EQ(list.SelectedItem(), nullptr);
}
