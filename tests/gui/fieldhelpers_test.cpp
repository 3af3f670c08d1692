#include "modalwindows.h"
#include "windowtest.h"
#include "testenv.h"

#include "app/form1.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/core/clock.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimeZone>
#include <QToolButton>
#include <QtTest/QTest>

#include <functional>

class FieldHelpersTest : public WindowTest
{
protected:
    void TearDown() override
    {
        Clock::reset();
        WindowTest::TearDown();
    }
    Form1 *open()
    {
        return openMainWindow();
    }
    static void clickBoxButton(sevText *box)
    {
        QTest::mouseClick(box->findChild<QToolButton *>(QStringLiteral("button")), Qt::LeftButton);
    }
    // Chooses `path` in the "&Dateigröße" dialog.
    void measure(Form1 *f, const std::optional<QString> &path)
    {
        f->sevTabStrip1->SetSelectedItem(4);
        seam.answerFile(path);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
    }
    static QString makeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = TestEnv::makeDir(QStringLiteral("dateien")) + QLatin1Char('/') + name;
        TestEnv::writeBytes(path, bytes);
        return path;
    }
};

TEST_F(FieldHelpersTest, EveryDateCommandWritesTheSameFeedDate)
{
    Form1 *f = open();
    struct Moment {
        QDateTime at;
        const char *text;
    };
    const Moment moments[] = {
        {QDateTime(QDate(2026, 3, 3), QTime(9, 5, 3), QTimeZone::utc()), "Tue, 03 Mar 2026 09:05:03 GMT"},
        {QDateTime(QDate(2026, 12, 19), QTime(10, 15, 8), QTimeZone::utc()), "Sat, 19 Dec 2026 10:15:08 GMT"},
        // A clock an hour ahead of UTC: " GMT" means what it says.
        {QDateTime(QDate(2026, 12, 31), QTime(0, 30, 0), QTimeZone(3600)),
         "Wed, 30 Dec 2026 23:30:00 GMT"},
    };
    for (const Moment &m : moments) {
        Clock::setFixed(m.at);
        const QString expected = QString::fromLatin1(m.text);
        f->sevTabStrip1->SetSelectedItem(3);
        clickBoxButton(f->rssErscheinung);
        f->sevTabStrip1->SetSelectedItem(1);
        clickBoxButton(f->usrErscheinung);
        f->usrlast->ClickButton();
        EXPECT_EQ(f->rssErscheinung->Text(), expected);
        EXPECT_EQ(f->usrErscheinung->Text(), expected);
        EXPECT_EQ(f->usrlast->Text(), expected);
        f->usrlast->SetText(QStringLiteral("von Hand"));
        f->StampLastChange();
        EXPECT_EQ(f->usrlast->Text(), expected);
    }
}

TEST_F(FieldHelpersTest, GuidButtonsFillTheirOwnBoxWithANewGuid)
{
    Form1 *f = open();
    const QRegularExpression form(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    f->sevTabStrip1->SetSelectedItem(3);
    clickBoxButton(f->rssGUID);
    f->sevTabStrip1->SetSelectedItem(2);
    clickBoxButton(f->usrGUID);
    EXPECT_TRUE(form.match(f->rssGUID->Text()).hasMatch()) << f->rssGUID->Text().toStdString();
    EXPECT_TRUE(form.match(f->usrGUID->Text()).hasMatch()) << f->usrGUID->Text().toStdString();
    EXPECT_NE(f->rssGUID->Text(), f->usrGUID->Text());
    const QString first = f->rssGUID->Text();
    f->rssGUID->ClickButton();
    EXPECT_NE(f->rssGUID->Text(), first);
    // The failed-generator case ("{}") is covered by the core tests of NewGuidBoxText.
}

TEST_F(FieldHelpersTest, FileSizeButtonMeasuresAChosenFile)
{
    Form1 *f = open();
    f->rssMime->SetText(QStringLiteral("vorher"));
    f->rssAnhang->SetText(QStringLiteral("http://a/bild.JPG"));

    measure(f, makeFile(QStringLiteral("bild.JPG"), QByteArray(1234, 'x')));
    ASSERT_EQ(seam.calls().size(), 1);
    const Seam::FileRequest &dialog = seam.calls().at(0).file;
    EXPECT_FALSE(dialog.save);
    EXPECT_EQ(dialog.filter, QStringLiteral("alle Dateien (*.*)|*.*"));
    EXPECT_TRUE(dialog.title.isEmpty());
    EXPECT_TRUE(dialog.initDir.isEmpty());
    EXPECT_EQ(dialog.flags, 0);
    EXPECT_EQ(f->rssGroesse->Text(), QStringLiteral("1234"));
    EXPECT_EQ(f->Label12->text(), QStringLiteral("JPG"));
    EXPECT_EQ(f->rssMime->Text(), QStringLiteral("vorher")) << "the table is case-sensitive";
    EXPECT_EQ(f->rssAnhang->Text(), QStringLiteral("http://a/bild.JPG"));

    measure(f, makeFile(QStringLiteral("bild.jpg"), QByteArray(7, 'x')));
    EXPECT_EQ(f->rssGroesse->Text(), QStringLiteral("7"));
    EXPECT_EQ(f->rssMime->Text(), QStringLiteral("image/jpeg"));

    measure(f, makeFile(QStringLiteral("leer.txt"), QByteArray()));
    EXPECT_EQ(f->rssGroesse->Text(), QStringLiteral("0"));
    EXPECT_EQ(f->Label12->text(), QStringLiteral("txt"));
    EXPECT_EQ(f->rssMime->Text(), QStringLiteral("text/plain"));

    const QString plain = makeFile(QStringLiteral("liesmich"), QByteArray("abc"));
    measure(f, plain);
    EXPECT_EQ(f->rssGroesse->Text(), QStringLiteral("3"));
    EXPECT_EQ(f->Label12->text(), plain);
    EXPECT_EQ(f->rssMime->Text(), QStringLiteral("text/plain"));
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(FieldHelpersTest, MissingFileOrFolderIsReportedAndChangesNothing)
{
    Form1 *f = open();
    f->rssGroesse->SetText(QStringLiteral("42"));
    f->rssMime->SetText(QStringLiteral("text/html"));
    f->Label12->setText(QStringLiteral("htm"));

    seam.answerMessage(Seam::Button::Ok);
    measure(f, TestEnv::root() + QStringLiteral("/gibt-es-nicht.pdf"));
    seam.answerMessage(Seam::Button::Ok);
    measure(f, TestEnv::makeDir(QStringLiteral("ordner.zip")));
    const QList<Seam::MessageRequest> messages = seam.messages();
    ASSERT_EQ(messages.size(), 2);
    for (const Seam::MessageRequest &m : messages) {
        EXPECT_EQ(m.text, QStringLiteral("Die Datei wurde nicht gefunden!"));
        EXPECT_EQ(m.title, QStringLiteral("Kuriando"));
        EXPECT_EQ(m.icon, Seam::Icon::None);
        EXPECT_EQ(m.buttons, Seam::Buttons::Ok);
    }

    // Cancelling ends the command without a message.
    measure(f, std::nullopt);
    EXPECT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(f->rssGroesse->Text(), QStringLiteral("42"));
    EXPECT_EQ(f->rssMime->Text(), QStringLiteral("text/html"));
    EXPECT_EQ(f->Label12->text(), QStringLiteral("htm"));
}

TEST_F(FieldHelpersTest, MimeLookupReadsTheExtensionLabel)
{
    Form1 *f = open();
    f->rssMime->SetText(QStringLiteral("alt"));
    for (const auto &[extension, expected] : {std::pair{"pdf", "application/pdf"}, std::pair{"PDF", "application/pdf"},
                                              std::pair{"tar.gz", "application/pdf"}, std::pair{"tif", "image/tiff"},
                                              std::pair{"", "image/tiff"}}) {
        f->Label12->setText(QString::fromLatin1(extension));
        f->MimeTypeForExtension();
        EXPECT_EQ(f->rssMime->Text(), QString::fromLatin1(expected)) << extension;
    }
}

TEST_F(FieldHelpersTest, GenerateButtonsStampTheLastChangeAndSetThePlainMode)
{
    Form1 *f = open();
    Clock::setFixed(QDateTime(QDate(2026, 3, 3), QTime(9, 5, 3), QTimeZone::utc()));
    // Each writer shows its notice; the user closes it.
    ModalWindows notices;
    notices.then([](QDialog *d) { d->close(); });
    notices.then([](QDialog *d) { d->close(); });
    f->Coolbar2->Click(QStringLiteral("rssmachen"));
    EXPECT_EQ(f->RssMode, QStringLiteral("leer"));
    EXPECT_EQ(f->usrlast->Text(), QStringLiteral("Tue, 03 Mar 2026 09:05:03 GMT"));

    Clock::setFixed(QDateTime(QDate(2026, 12, 1), QTime(23, 59, 59), QTimeZone::utc()));
    f->Coolbar2->Click(QStringLiteral("htmlmachen"));
    EXPECT_EQ(f->HtmlMode, QStringLiteral("leer"));
    EXPECT_EQ(f->usrlast->Text(), QStringLiteral("Tue, 01 Dec 2026 23:59:59 GMT"));
    EXPECT_TRUE(notices.allHandled());
    EXPECT_EQ(notices.seen, (QStringList{QStringLiteral("rss1"), QStringLiteral("html0")}));
}
