#include "windowtest.h"

#include "app/form1.h"
#include "app/ui/seam.h"
#include "app/ui/uienvironment.h"
#include "app/widgets/coolbar.h"
#include "editor/editor1.h"
#include "editor/editor2.h"
#include "editor/htmled.h"
#include "ftp/ftpdaten1.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <QToolButton>

namespace {

// Shows a real message box of the seam and reads its button texts, answering with the last button.
QStringList realButtonTexts(Seam::Buttons buttons)
{
    QStringList texts;
    QTimer::singleShot(0, qApp, [&texts] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        const QList<QAbstractButton *> all = box->buttons();
        for (QAbstractButton *b : all)
            texts.append(b->text().remove(QLatin1Char('&')));
        box->button(QMessageBox::Cancel) ? box->button(QMessageBox::Cancel)->click() : all.last()->click();
    });
    Seam::install(nullptr);
    Seam::message(QStringLiteral("Frage"), buttons);
    texts.sort();
    return texts;
}

/** Buttons of a toolbar that a user cannot tell apart or whose disabled state looks enabled. */
QStringList pictureProblems(const QToolBar *bar)
{
    QStringList problems;
    QList<QImage> pictures;
    for (QAction *button : bar->actions()) {
        if (button->isSeparator() || !button->isVisible())
            continue;
        const QIcon icon = button->icon();
        auto *tool = qobject_cast<QToolButton *>(bar->widgetForAction(button));
        const bool pictureOnly = tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly;
        if ((pictureOnly || button->text().isEmpty()) && icon.isNull())
            problems.append(button->objectName() + QStringLiteral(" shows nothing"));
        if (icon.isNull())
            continue;
        const QImage normal = icon.pixmap(22, QIcon::Normal).toImage();
        if (normal.isNull() || normal == icon.pixmap(22, QIcon::Disabled).toImage())
            problems.append(button->objectName() + QStringLiteral(" looks the same enabled and disabled"));
        if (pictureOnly && pictures.contains(normal))
            problems.append(button->objectName() + QStringLiteral(" has the picture of another button"));
        if (pictureOnly)
            pictures.append(normal);
    }
    return problems;
}

QStringList iconNames(const Coolbar *bar, std::initializer_list<const char *> keys)
{
    QStringList names;
    for (const char *key : keys)
        names.append(bar->ButtonByKey(QString::fromLatin1(key))->icon().name());
    return names;
}

} // namespace

class UiEnvironmentTest : public WindowTest
{
};

TEST_F(UiEnvironmentTest, MessageBoxesSpeakGerman)
{
    ASSERT_TRUE(UiEnvironment::germanTranslationsLoaded());
    EXPECT_EQ(realButtonTexts(Seam::Buttons::YesNo), (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein")}));
    EXPECT_EQ(realButtonTexts(Seam::Buttons::RetryCancel),
              (QStringList{QStringLiteral("Abbrechen"), QStringLiteral("Wiederholen")}));
    Seam::install(&seam);
}

TEST_F(UiEnvironmentTest, EveryPictureButtonShowsAThemeIconThatGreysWhenDisabled)
{
    Form1 *f = openMainWindow();
    for (Coolbar *bar : {f->Coolbar1, f->Coolbar2}) {
        for (int position = 1; position <= bar->ButtonCount(); ++position) {
            QAction *button = bar->Buttons(position);
            if (button->isSeparator() || button->icon().isNull())
                continue;
            const QString key = bar->KeyOf(button);
            const QIcon icon = button->icon();
            const QImage normal = icon.pixmap(22, QIcon::Normal).toImage();
            const QImage disabled = icon.pixmap(22, QIcon::Disabled).toImage();
            EXPECT_FALSE(normal.isNull()) << key.toStdString();
            EXPECT_NE(normal, disabled) << key.toStdString();
        }
    }
    // The buttons without a caption have a picture from the theme, each its own.
    QStringList names;
    for (const char *key : {"neu", "uber", "loesch"})
        names.append(f->Coolbar2->ButtonByKey(QString::fromLatin1(key))->icon().name());
    for (const char *key : {"internetlink", "mail", "bild"})
        names.append(f->Coolbar1->ButtonByKey(QString::fromLatin1(key))->icon().name());
    EXPECT_EQ(names, (QStringList{QStringLiteral("document-new"), QStringLiteral("list-add"), QStringLiteral("user-trash"),
                                  QStringLiteral("internet-web-browser"), QStringLiteral("mail-message-new"),
                                  QStringLiteral("image-x-generic")}));
    for (const QString &name : names)
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name.toStdString();
}

TEST_F(UiEnvironmentTest, TheEditorsAndTheProfileWindowShowFittingPictures)
{
    Form1 *f = openMainWindow();
    editor1 *source = editor1::instance();
    f->Coolbar1->Click(QStringLiteral("edi"));
    ASSERT_TRUE(editor2::exists());
    ftpdaten1::openFromFtpClient();
    for (const QToolBar *bar : {static_cast<QToolBar *>(source->Coolbar1), static_cast<QToolBar *>(editor2::instance()->HTMLed1->Toolbar),
                                static_cast<QToolBar *>(ftpdaten1::instance()->Coolbar1)}) {
        const QStringList problems = pictureProblems(bar);
        EXPECT_TRUE(problems.isEmpty()) << bar->window()->objectName().toStdString() << ": "
                                        << problems.join(QStringLiteral(", ")).toStdString();
    }
    // The insert buttons look as in the main window; the profile window's record buttons say what they do.
    EXPECT_EQ(iconNames(source->Coolbar1, {"internetlink", "mail", "bild"}),
              (QStringList{QStringLiteral("internet-web-browser"), QStringLiteral("mail-message-new"), QStringLiteral("image-x-generic")}));
    EXPECT_EQ(iconNames(editor2::instance()->HTMLed1->Toolbar, {"link", "bild"}),
              (QStringList{QStringLiteral("internet-web-browser"), QStringLiteral("image-x-generic")}));
    // Format and alignment show the theme's pictures, each its own.
    const QStringList formats = iconNames(source->Coolbar1, {"fett", "kursiv", "unterstr", "links", "mitte", "rechts", "blocksatz"});
    EXPECT_EQ(QSet<QString>(formats.cbegin(), formats.cend()).size(), formats.size());
    for (const QString &name : formats)
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name.toStdString();
    const QStringList records = iconNames(ftpdaten1::instance()->Coolbar1, {"save_grid", "neu_grid", "grid_edit", "grid_weg"});
    EXPECT_EQ(records, (QStringList{QStringLiteral("document-save"), QStringLiteral("list-add"),
                                    QStringLiteral("accessories-text-editor"), QStringLiteral("user-trash")}));
    for (const QString &name : records)
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << name.toStdString();
    // Closed while the main window shows its item, whatever order the teardown would close them in.
    editor2::instance()->close();
}
