#include "windowtest.h"
#include "httpserver.h"
#include "modalwindows.h"
#include "scriptedhttppeer.h"
#include "testenv.h"

#include "app/form1.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/sevtext.h"
#include "app/core/httpdownload.h"
#include "editor/htm_bild.h"
#include "editor/htm_link.h"
#include "editor/htm_mail.h"

#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>

namespace {

struct TagCase {
    const char *key;
    const char *dialog;
    QStringList boxes;
    QString tag;
};

/** The dialog's boxes, first to last. */
QList<sevText *> boxesOf(QDialog *d)
{
    QList<sevText *> boxes;
    for (const char *name : {"sevText1", "sevText2", "sevText3"}) {
        if (auto *box = d->findChild<sevText *>(QString::fromLatin1(name)))
            boxes.append(box);
    }
    return boxes;
}

QPushButton *button(QDialog *d, const char *name)
{
    return d->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class InsertDialogsTest : public WindowTest
{
protected:
    /** Opens the main window with a description, "Vorher|Nachher" with the given selection. */
    Form1 *openWithDescription(int selStart, int selLength)
    {
        Form1 *f = openMainWindow();
        f->rssBeschreibung->SetText(QStringLiteral("VorherNachher"));
        f->rssBeschreibung->SetSelStart(selStart);
        f->rssBeschreibung->SetSelLength(selLength);
        return f;
    }

    /** Clicks the description toolbar button and runs the steps in the dialog that opens. */
    void inDialog(Form1 *f, const char *key, const std::function<void(QDialog *)> &steps)
    {
        ModalWindows modal;
        modal.then([&](QDialog *d) {
            steps(d);
            if (d->isVisible())
                d->close();
        });
        f->Coolbar1->Click(QString::fromLatin1(key));
        EXPECT_TRUE(modal.allHandled());
    }
};

TEST_F(InsertDialogsTest, OkInsertsTheTagAtTheCaretReplacingTheSelection)
{
    const QList<TagCase> cases = {
        {"bild", "htm_bild", {QStringLiteral("pic.png"), QStringLiteral("Logo"), QStringLiteral("Our logo")},
         QStringLiteral("<img src=\"pic.png\" title=\"Logo\" alt=\"Our logo\">")},
        {"internetlink", "htm_link", {QStringLiteral("page.html"), QStringLiteral("more")},
         QStringLiteral("<a href=\"page.html\">more</a>")},
        {"mail", "htm_mail", {QStringLiteral("info@x.de"), QStringLiteral("Schreiben")},
         QStringLiteral("<a href=\"mailto:info@x.de\">Schreiben</a>")},
        // A typed quote cannot end an attribute; the link text goes in as typed.
        {"bild", "htm_bild", {QStringLiteral("a\"b.png"), QStringLiteral("\" onload=\"x"), QStringLiteral("")},
         QStringLiteral("<img src=\"a&quot;b.png\" title=\"&quot; onload=&quot;x\" alt=\"\">")},
        {"internetlink", "htm_link", {QStringLiteral("x\" onclick=\"y"), QStringLiteral("<b>\"fett\"</b>")},
         QStringLiteral("<a href=\"x&quot; onclick=&quot;y\"><b>\"fett\"</b></a>")},
        {"mail", "htm_mail", {QStringLiteral("kein\"at"), QString()}, QStringLiteral("<a href=\"mailto:kein&quot;at\"></a>")},
    };
    for (const TagCase &c : cases) {
        SCOPED_TRACE(c.tag.toStdString());
        Form1 *f = openWithDescription(6, 0);
        inDialog(f, c.key, [&](QDialog *d) {
            EXPECT_EQ(d->objectName(), QString::fromLatin1(c.dialog));
            const QList<sevText *> boxes = boxesOf(d);
            ASSERT_EQ(boxes.size(), c.boxes.size());
            for (int i = 0; i < boxes.size(); ++i)
                boxes[i]->SetText(c.boxes[i]);
            QTest::mouseClick(button(d, "Command1"), Qt::LeftButton);
            EXPECT_FALSE(d->isVisible());
        });
        EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("Vorher") + c.tag + QStringLiteral("Nachher"));
    }

    Form1 *f = openWithDescription(2, 8);
    inDialog(f, "internetlink", [](QDialog *d) {
        QTest::keyClicks(boxesOf(d)[0]->editor(), QStringLiteral("p"));
        QTest::mouseClick(button(d, "Command1"), Qt::LeftButton);
    });
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("Vo<a href=\"p\"></a>her"));
}

TEST_F(InsertDialogsTest, OnlyTypingIntoTheFirstBoxEnablesOk)
{
    for (const char *key : {"bild", "internetlink", "mail"}) {
        SCOPED_TRACE(key);
        Form1 *f = openWithDescription(0, 0);
        inDialog(f, key, [](QDialog *d) {
            QPushButton *ok = button(d, "Command1");
            const QList<sevText *> boxes = boxesOf(d);
            EXPECT_FALSE(ok->isEnabled());
            for (int i = 1; i < boxes.size(); ++i)
                QTest::keyClicks(boxes[i]->editor(), QStringLiteral("x"));
            EXPECT_FALSE(ok->isEnabled());
            QTest::keyClicks(boxes[0]->editor(), QStringLiteral("a"));
            EXPECT_TRUE(ok->isEnabled());
            // Emptying the box again leaves OK enabled: an empty link is the user's choice.
            boxes[0]->SetText(QString());
            EXPECT_TRUE(ok->isEnabled());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        if (QString::fromLatin1(key) == QLatin1String("internetlink")) {
            EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("<a href=\"\">x</a>VorherNachher"));
        }
        // Enter with OK disabled neither inserts nor cancels.
        inDialog(f, key, [](QDialog *d) {
            QTest::keyClick(boxesOf(d)[1]->editor(), Qt::Key_Return);
            EXPECT_TRUE(d->isVisible());
            QTest::keyClick(boxesOf(d)[0]->editor(), Qt::Key_A);
            QTest::keyClick(boxesOf(d)[0]->editor(), Qt::Key_Return);
            EXPECT_FALSE(d->isVisible());
        });
    }
}

TEST_F(InsertDialogsTest, CancelAndTheCloseBoxInsertNothing)
{
    for (const char *key : {"bild", "internetlink", "mail"}) {
        for (bool closeBox : {false, true}) {
            SCOPED_TRACE(std::string(key) + (closeBox ? " close box" : " cancel"));
            Form1 *f = openWithDescription(2, 3);
            inDialog(f, key, [closeBox](QDialog *d) {
                QTest::keyClicks(boxesOf(d)[0]->editor(), QStringLiteral("x"));
                if (closeBox)
                    d->close();
                else
                    QTest::mouseClick(button(d, "Command2"), Qt::LeftButton);
                EXPECT_FALSE(d->isVisible());
            });
            EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("VorherNachher"));
        }
    }
}

TEST_F(InsertDialogsTest, DialogsOpenWithTheirCaptionsLabelsAndStartTexts)
{
    struct Look {
        const char *key;
        QString caption;
        QStringList labels;
        QString firstText;
    };
    const QList<Look> looks = {
        {"bild", QStringLiteral("Bild einfügen"),
         {QStringLiteral("URL zum Bild"), QStringLiteral("Titel"), QStringLiteral("Zusätzliche Beschreibung")},
         QStringLiteral("http://")},
        {"internetlink", QStringLiteral("Link einfügen"), {QStringLiteral("Link URL"), QStringLiteral("Linktitel")}, QString()},
        {"mail", QStringLiteral("E-Mail einfügen"), {QStringLiteral("E-Mail Adresse"), QStringLiteral("E-Mail Titel")},
         QString()},
    };
    Form1 *f = openWithDescription(0, 0);
    for (const Look &look : looks) {
        inDialog(f, look.key, [&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), look.caption);
            EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("roLabel4"))->text(), look.caption);
            for (int i = 0; i < look.labels.size(); ++i) {
                auto *label = d->findChild<QLabel *>(QStringLiteral("Label%1").arg(i + 1));
                EXPECT_EQ(label->text(), look.labels[i]);
                EXPECT_TRUE(label->isVisible());
            }
            auto *hidden = d->findChild<QLabel *>(QStringLiteral("Label%1").arg(look.labels.size() + 1));
            ASSERT_TRUE(hidden);
            EXPECT_FALSE(hidden->isVisible());
            EXPECT_EQ(boxesOf(d)[0]->Text(), look.firstText);
            EXPECT_EQ(button(d, "Command1")->text(), QStringLiteral("&Übernehmen"));
            EXPECT_EQ(button(d, "Command2")->text(), QStringLiteral("&Abbrechen"));
        });
    }
    inDialog(f, "bild", [](QDialog *d) {
        EXPECT_EQ(d->findChild<QGroupBox *>(QStringLiteral("Frames1"))->title(), QStringLiteral(" Bild "));
        EXPECT_TRUE(boxesOf(d)[0]->ButtonVisible());
    });
}

namespace {
/** A twin that inserts into a box of its own choosing, as the older editor's dialogs do. */
class OtherTargetLink : public htm_link
{
public:
    explicit OtherTargetLink(sevText *box)
        : htm_link([box] { return box; }, QStringLiteral("other_link"), nullptr)
    {
    }
};
} // namespace

TEST_F(InsertDialogsTest, ATwinDialogInsertsIntoItsOwnTarget)
{
    Form1 *f = openWithDescription(0, 0);
    sevText other(nullptr, true);
    other.SetText(QStringLiteral("ab"));
    other.SetSelStart(1);
    OtherTargetLink dialog(&other);
    EXPECT_EQ(dialog.objectName(), QStringLiteral("other_link"));
    dialog.show();
    dialog.sevText1->SetText(QStringLiteral("u"));
    dialog.sevText2->SetText(QStringLiteral("t"));
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_EQ(other.Text(), QStringLiteral("a<a href=\"u\">t</a>b"));
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("VorherNachher"));
}

TEST_F(InsertDialogsTest, PreviewShowsThePictureAtTheAddressOrNothing)
{
    HttpDownload::setLimits({1024 * 1024, 5, 1});
    const QString temp = TestEnv::makeDir(QStringLiteral("temp"));
    qputenv("TMPDIR", temp.toLocal8Bit());
    HttpServer web(TestEnv::makeDir(QStringLiteral("web")));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(web.folder() + QStringLiteral("/bild.png")));
    QImage wide(1000, 100, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(web.folder() + QStringLiteral("/breit.png")));
    TestEnv::writeBytes(web.folder() + QStringLiteral("/text.png"), "kein Bild");
    ASSERT_TRUE(web.start()) << web.errorString().toStdString();
    ScriptedHttpPeer silent{QByteArray()};
    ASSERT_TRUE(silent.start());

    struct Case {
        QString address;
        QSize shown; // empty: no picture
    };
    const QList<Case> cases = {
        {web.url(QStringLiteral("bild.png")), QSize(40, 30)},
        {QStringLiteral("http://"), QSize()},
        {web.url(QStringLiteral("text.png")), QSize()},
        {web.url(QStringLiteral("fehlt.png")), QSize()},
        {silent.url(QStringLiteral("bild.png")), QSize()},
        {QStringLiteral("file://") + web.folder() + QStringLiteral("/bild.png"), QSize()},
    };
    Form1 *f = openWithDescription(0, 0);
    inDialog(f, "bild", [&](QDialog *d) {
        auto *image = d->findChild<QLabel *>(QStringLiteral("Image1"));
        for (const Case &c : cases) {
            SCOPED_TRACE(c.address.toStdString());
            // A picture shown before never lingers.
            boxesOf(d)[0]->SetText(web.url(QStringLiteral("bild.png")));
            boxesOf(d)[0]->ClickButton();
            boxesOf(d)[0]->SetText(c.address);
            boxesOf(d)[0]->ClickButton();
            EXPECT_EQ(image->pixmap().isNull() ? QSize() : image->pixmap().size(), c.shown);
            EXPECT_EQ(QDir(temp).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
        // A large picture is scaled down into the frame, its proportions kept.
        boxesOf(d)[0]->SetText(web.url(QStringLiteral("breit.png")));
        boxesOf(d)[0]->ClickButton();
        EXPECT_EQ(image->pixmap().width(), image->width());
        EXPECT_EQ(image->pixmap().height(), image->width() / 10);
        d->reject();
    });
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("VorherNachher"));
    qunsetenv("TMPDIR");
    HttpDownload::setLimits({});
}

TEST_F(InsertDialogsTest, APreviewFromASilentServerIsCancelledOrEndsWithTheDialogsClose)
{
    // Longer than the test may run: only a cancel ends these waits.
    HttpDownload::setLimits({1024 * 1024, 600, 600, 600});
    const QString temp = TestEnv::makeDir(QStringLiteral("temp"));
    qputenv("TMPDIR", temp.toLocal8Bit());
    ScriptedHttpPeer silent{QByteArray()};
    ASSERT_TRUE(silent.start());
    Form1 *f = openWithDescription(0, 0);
    inDialog(f, "bild", [&](QDialog *d) {
        auto *image = d->findChild<QLabel *>(QStringLiteral("Image1"));
        auto *cancel = d->findChild<QPushButton *>(QStringLiteral("cmdPreviewCancel"));
        auto *ok = d->findChild<QPushButton *>(QStringLiteral("Command1"));
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(cancel->isHidden());
        int ticks = 0;
        bool offered = false;
        bool okOff = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (++ticks != 5)
                return;
            offered = cancel->isVisible() && cancel->isEnabled();
            okOff = !ok->isEnabled();
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        timer.start(5);
        boxesOf(d)[0]->SetText(silent.url(QStringLiteral("bild.png")));
        boxesOf(d)[0]->ClickButton();
        EXPECT_GE(ticks, 5);
        EXPECT_TRUE(offered);
        EXPECT_TRUE(okOff);
        EXPECT_TRUE(image->pixmap().isNull());
        EXPECT_EQ(image->text(), QStringLiteral("Download abgebrochen."));
        EXPECT_TRUE(cancel->isHidden());
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_EQ(QDir(temp).entryList(QDir::Files | QDir::Hidden), QStringList());

        // A close while the preview waits ends the wait, and the dialog closes once it has ended.
        QTimer closer;
        closer.setSingleShot(true);
        bool stillOpen = false;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            d->close();
            stillOpen = d->isVisible();
        });
        closer.start(30);
        boxesOf(d)[0]->ClickButton();
        EXPECT_TRUE(stillOpen) << "the close waits for the download to end";
        QTRY_VERIFY(!d->isVisible());
    });
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("VorherNachher"));
    qunsetenv("TMPDIR");
    HttpDownload::setLimits({});
}
