#include "windowtest.h"

#include "app/form1.h"
#include "app/seam.h"
#include "app/uienvironment.h"
#include "app/widgets/coolbar.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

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
