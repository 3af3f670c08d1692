#include "ftpserver.h"
#include "htmleddriver.h"
#include "modalwindows.h"
#include "testenv.h"
#include "windowtest.h"

#include "app/form1.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/grid.h"
#include "app/widgets/sevtext.h"
#include "app/core/settingsstore.h"
#include "app/ftplib/ftplib.h"
#include "editor/editor2.h"
#include "editor/ftp_bild_upl.h"
#include "editor/htmled.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTreeWidget>
#include <QtTest/QTest>

namespace {

std::string text(const QString &s)
{
    return s.toStdString();
}

const QString kSection = QStringLiteral("Bilder_FTP");
const char *const kKeys[] = {"Server", "User", "Passwort", "Mode", "Transfer", "ServerPfad", "HTTPPfad"};

QByteArray twoItems()
{
    return QByteArray("Eins~~<b>eins</b>~~~~~~~~~~\r\nZwei~~zwei<br />zwei~~~~~~~~~~\r\n");
}

void makeBold(HTMLed *ed, const QString &word)
{
    HtmledDriver::selectText(ed, word);
    HtmledDriver::click(ed, QStringLiteral("fett"));
}

} // namespace

class Editor2Test : public WindowTest
{
protected:
    Form1 *openMain(const QByteArray &items = twoItems())
    {
        TestEnv::writeBytes(home(QStringLiteral("news.txt")), items);
        return openMainWindow();
    }
    static editor2 *openEditor(Form1 *f)
    {
        // A window closed before is gone, as it is by the time a user clicks again (waiting for the page runs the
        // deferred deletes, which must not meet a window the test still holds).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f->Coolbar1->Click(QStringLiteral("edi"));
        EXPECT_TRUE(editor2::exists());
        editor2 *e = editor2::instance();
        EXPECT_TRUE(e->isVisible());
        EXPECT_TRUE(HtmledDriver::waitReady(e->HTMLed1));
        return e;
    }
    static void closeAndFlush(editor2 *e)
    {
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(Editor2Test, CaptionNamesTheItemTitle)
{
    Form1 *f = openMain();
    for (const QString &title : {QStringLiteral("Foo"), QString()}) {
        f->rssTitel->SetText(title);
        editor2 *e = openEditor(f);
        EXPECT_EQ(e->windowTitle(), QStringLiteral("Editor   -   Titel der Nachricht: [") + title + QLatin1Char(']'));
        closeAndFlush(e);
        EXPECT_FALSE(editor2::exists());
    }
}

TEST_F(Editor2Test, EveryWayOfClosingWritesTheSameDescriptionWithoutCarriageReturns)
{
    Form1 *f = openMain();
    const QString in = QStringLiteral("<b>Neu</b>: <a href=\"http://x.de/\">Link</a><br />\r\n<img src=\"p.png\" alt=\"\">Ä\r\nende");
    const QString unedited = QStringLiteral("<b>Neu</b>: <a href=\"http://x.de/\">Link</a><br />\n<img src=\"p.png\" alt=\"\">Ä\nende");
    const QString edited = QStringLiteral("<b>Neu</b>: <a href=\"http://x.de/\">Link</a><br />\n<img src=\"p.png\" alt=\"\" />Ä\n<b>ende</b>");
    const QList<std::function<void(editor2 *)>> ways = {
        [](editor2 *e) { e->edischlueb->trigger(); },
        [](editor2 *e) { e->schl->trigger(); },
        [](editor2 *e) { e->close(); },
    };
    for (bool edit : {false, true}) {
        for (int way = 0; way < ways.size(); ++way) {
            SCOPED_TRACE(std::to_string(way) + (edit ? " edited" : " unedited"));
            f->rssBeschreibung->SetText(in);
            editor2 *e = openEditor(f);
            if (edit)
                makeBold(e->HTMLed1, QStringLiteral("ende"));
            ways[way](e);
            EXPECT_FALSE(e->isVisible());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(editor2::exists());
            EXPECT_EQ(text(f->rssBeschreibung->Text()), text(edit ? edited : unedited));
        }
    }

    f->rssBeschreibung->SetText(QStringLiteral("weg"));
    editor2 *e = openEditor(f);
    HtmledDriver::keys(e->HTMLed1, [](QWidget *w) {
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
    }, 1);
    e->edischlueb->trigger();
    EXPECT_EQ(f->rssBeschreibung->Text(), QString());
}

TEST_F(Editor2Test, OpeningAgainShowsTheCurrentDescriptionAndDropsTheEdits)
{
    Form1 *f = openMain();
    f->rssTitel->SetText(QStringLiteral("Erster"));
    f->rssBeschreibung->SetText(QStringLiteral("alt"));
    editor2 *e = openEditor(f);
    makeBold(e->HTMLed1, QStringLiteral("alt"));
    f->rssTitel->SetText(QStringLiteral("Zweiter"));
    f->rssBeschreibung->SetText(QStringLiteral("neu im Hauptfenster"));
    EXPECT_EQ(openEditor(f), e);
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Editor   -   Titel der Nachricht: [Erster]"));
    EXPECT_EQ(e->HTMLed1->DocumentHTML(), QStringLiteral("neu im Hauptfenster"));
    EXPECT_EQ(HtmledDriver::evaluate(e->HTMLed1, QStringLiteral("document.body.textContent")).toString(), QStringLiteral("neu im Hauptfenster"));
    e->schl->trigger();
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("neu im Hauptfenster"));
}

TEST_F(Editor2Test, TheEditorWritesIntoTheItemItWasOpenedForWhereverItIs)
{
    Form1 *f = openMain();
    f->Grid1->SetRow(1);
    editor2 *e = openEditor(f);
    makeBold(e->HTMLed1, QStringLiteral("eins"));
    f->Grid1->SetRow(2);
    e->edischlueb->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor2::exists());
    // The boxes keep the item they show; the item the editor was opened for takes the edit in its row.
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("zwei<br />zwei"));
    EXPECT_EQ(f->Grid1->Cell(1, 3), QStringLiteral("eins"));
    EXPECT_EQ(f->Grid1->Cell(2, 3), QStringLiteral("zwei<br />zwei"));
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))),
              QByteArray("Eins~~eins~~~~~~~~~~\r\nZwei~~zwei<br />zwei~~~~~~~~~~\r\n"));

    // A new item taken into the list after the editor opened for it: the edit follows it there.
    f->Coolbar2->Click(QStringLiteral("neu"));
    f->rssTitel->SetText(QStringLiteral("Neu"));
    f->rssBeschreibung->SetText(QStringLiteral("erste neue"));
    e = openEditor(f);
    makeBold(e->HTMLed1, QStringLiteral("erste"));
    f->Coolbar2->Click(QStringLiteral("uber"));
    ASSERT_EQ(f->Grid1->RowCount(), 3);
    f->Grid1->SetRow(3);
    closeAndFlush(e);
    EXPECT_FALSE(editor2::exists());
    EXPECT_EQ(f->Grid1->Cell(1, 3), QStringLiteral("<b>erste</b> neue"));
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("zwei<br />zwei"));

    // Selecting the row the boxes already show is the same item.
    f->Grid1->SetRow(1);
    e = openEditor(f);
    makeBold(e->HTMLed1, QStringLiteral("erste"));
    f->Grid1->SetRow(1);
    closeAndFlush(e);
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("erste neue"));
    EXPECT_TRUE(seam.messages().isEmpty());
}

TEST_F(Editor2Test, BackOnTheItemsRowTheBoxesTakeTheEditAndARefusedTextStaysInTheEditor)
{
    Form1 *f = openMain();
    f->Grid1->SetRow(1);
    editor2 *e = openEditor(f);
    makeBold(e->HTMLed1, QStringLiteral("eins"));
    f->Grid1->SetRow(2);
    f->Grid1->SetRow(1);
    closeAndFlush(e);
    // The boxes show the item again: they take the edit, so that a later save cannot bring the old text back.
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("eins"));
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), twoItems());

    // Into a row, the text is checked as a save from the boxes is: a "~" would split the row in the file.
    e = openEditor(f);
    HtmledDriver::typeAtStart(e->HTMLed1, QStringLiteral("a~b "));
    f->Grid1->SetRow(2);
    seam.answerMessage(Seam::Button::Ok);
    e->edischlueb->trigger();
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.contains(QStringLiteral("kein \"~\"")));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), twoItems());
    seam.answerMessage(Seam::Button::Ok);
    seam.answerMessage(Seam::Button::Yes);
    closeAndFlush(e);
    EXPECT_FALSE(editor2::exists());
    EXPECT_EQ(seam.messages().last().buttons, Seam::Buttons::YesNo);
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), twoItems());
}

TEST_F(Editor2Test, AnItemThatIsGoneKeepsTheEditorOpenWithItsText)
{
    Form1 *f = openMain();
    // Opened for a new item that never went into the list, while the boxes moved to a row.
    f->Coolbar2->Click(QStringLiteral("neu"));
    f->rssBeschreibung->SetText(QStringLiteral("erste neue"));
    editor2 *e = openEditor(f);
    makeBold(e->HTMLed1, QStringLiteral("erste"));
    f->Grid1->SetRow(1);
    e->edischlueb->trigger();
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text, QString::fromUtf8("Die Nachricht, für die der Editor geöffnet wurde, steht nicht "
                                                            "mehr in der Liste.\rDer Text bleibt im Editor."));
    EXPECT_TRUE(e->isVisible());

    // Closing asks; No keeps the editor and its text, Yes closes it.
    seam.answerMessage(Seam::Button::No);
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(editor2::exists());
    EXPECT_TRUE(e->isVisible());
    EXPECT_TRUE(e->HTMLed1->DocumentHTML().contains(QStringLiteral("<b>erste</b>")));
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(seam.messages().at(1).buttons, Seam::Buttons::YesNo);
    seam.answerMessage(Seam::Button::Yes);
    closeAndFlush(e);
    EXPECT_FALSE(editor2::exists());
    EXPECT_EQ(TestEnv::readBytes(home(QStringLiteral("news.txt"))), twoItems());
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("<b>eins</b>"));

    // Unedited, such an editor closes without a word: nothing is lost.
    f->Coolbar2->Click(QStringLiteral("neu"));
    f->rssBeschreibung->SetText(QStringLiteral("nur gelesen"));
    e = openEditor(f);
    f->Grid1->SetRow(2);
    closeAndFlush(e);
    EXPECT_FALSE(editor2::exists());
    EXPECT_EQ(seam.messages().size(), 3);
}

TEST_F(Editor2Test, ClosingAfterTheMainWindowDoesNotBringItBack)
{
    Form1 *f = openMain();
    editor2 *e = openEditor(f);
    makeBold(e->HTMLed1, QStringLiteral("eins"));
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    e->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Form1::exists());
    EXPECT_FALSE(editor2::exists());

    f = openMain();
    e = openEditor(f);
    seam.answerMessage(Seam::Button::Yes);
    f->dat[9]->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor2::exists());
    EXPECT_FALSE(Form1::exists() && Form1::instance()->isVisible());
}

TEST_F(Editor2Test, UploadWithoutWaitingPicturesOnlyShowsTheBox)
{
    Form1 *f = openMain();
    f->rssBeschreibung->SetText(QStringLiteral("<img src=\"http://x.de/p.png\">"));
    editor2 *e = openEditor(f);
    seam.answerMessage(Seam::Button::Ok);
    e->bilduploadennn->trigger();
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Keine Bilder im lokalen Verzeichnis zum Uploaden vorhanden."));
    EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::Information);
    EXPECT_EQ(seam.messages().at(0).title, QStringLiteral("Kuriando"));
}

class PictureSettingsTest : public Editor2Test
{
protected:
    /** Runs the steps in the settings window opened from the main window's FTP menu. */
    void inSettings(Form1 *f, const std::function<void(ftp_bild_upl *)> &steps)
    {
        ModalWindows modal;
        modal.then([&](QDialog *d) {
            steps(qobject_cast<ftp_bild_upl *>(d));
            if (d->isVisible())
                d->close();
        });
        f->ftpmen[1]->trigger();
        EXPECT_TRUE(modal.allHandled());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QList<sevText *> boxes(ftp_bild_upl *d)
    {
        return {d->txtServer, d->txtUser, d->txtPasswort, d->txtPassive, d->txtTransfer, d->txtServerPfad, d->txtHTTPPfad};
    }
};

TEST_F(PictureSettingsTest, FirstUseShowsTheValuesInEffectAndSavingStoresSevenKeys)
{
    Form1 *f = openMain();
    inSettings(f, [this](ftp_bild_upl *d) {
        ASSERT_TRUE(d);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("FTP-Daten für Bildupload festlegen"));
        // The two lists show what is in effect when nothing was chosen: passive mode, binary transfer.
        for (sevText *box : boxes(d)) {
            const QString shown = box == d->txtPassive ? QStringLiteral("True")
                                  : box == d->txtTransfer ? QStringLiteral("nb_Binary")
                                                          : QString();
            EXPECT_EQ(box->Text(), shown) << text(box->objectName());
        }
        EXPECT_EQ(d->txtPassive->ListIndex(), 0);
        EXPECT_EQ(d->txtTransfer->ListIndex(), 0);
        EXPECT_EQ(d->txtPassive->ListCount(), 2);
        EXPECT_EQ(d->txtTransfer->ListItemText(1, 0), QStringLiteral("nb_ASCII"));
        // A list of plain entries has no column captions to show.
        for (sevText *list : {d->txtPassive, d->txtTransfer}) {
            list->ShowList();
            EXPECT_TRUE(list->ListShown());
            EXPECT_TRUE(list->findChild<QTreeWidget *>(QStringLiteral("list"))->isHeaderHidden());
            list->CloseList();
        }
        seam.answerMessage(Seam::Button::Ok);
        QTest::mouseClick(d->Command1, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
    });
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Die Einstellungen wurden gespeichert."));
    EXPECT_EQ(seam.messages().at(0).title, QStringLiteral("Einstellungen"));
    EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::Information);
    QSettings ini(SettingsStore::configFolder() + QStringLiteral("/Kuriando.ini"), QSettings::IniFormat);
    for (const char *key : kKeys)
        EXPECT_TRUE(ini.contains(kSection + QLatin1Char('/') + QString::fromLatin1(key))) << key;
    EXPECT_EQ(SettingsStore::get(kSection, QStringLiteral("Mode")), QStringLiteral("True"));
    EXPECT_EQ(SettingsStore::get(kSection, QStringLiteral("Transfer")), QStringLiteral("nb_Binary"));
    // The editor then works in passive mode, as it did before anything was stored.
    EXPECT_TRUE(openEditor(f)->HTMLed1->PassiveMode());
}

TEST_F(PictureSettingsTest, SavedValuesReachTheEditorAtItsNextLoad)
{
    Form1 *f = openMain();
    const QStringList values = {QStringLiteral("ftp.x.de"), QStringLiteral("ich"), QStringLiteral("geh eim"), QStringLiteral("False"),
                                QStringLiteral("nb_ASCII"), QStringLiteral("html/bilder/"), QStringLiteral("http://x.de/bilder/")};
    inSettings(f, [&](ftp_bild_upl *d) {
        for (int i = 0; i < 7; ++i) {
            if (i != 3 && i != 4)
                boxes(d)[i]->SetText(values[i]);
        }
        d->txtPassive->SetListIndex(1);
        d->txtTransfer->SetListIndex(1);
        seam.answerMessage(Seam::Button::Ok);
        d->Command1_Click();
    });
    for (int i = 0; i < 7; ++i) {
        const QString stored = SettingsStore::get(kSection, QString::fromLatin1(kKeys[i]));
        if (i == 2) {
            EXPECT_TRUE(stored.startsWith(QStringLiteral("enc1:"))) << text(stored);
            EXPECT_EQ(SettingsStore::getPassword(kSection, QStringLiteral("Passwort")), values[i]);
        } else {
            EXPECT_EQ(stored, values[i]) << kKeys[i];
        }
    }
    // The window shows them again, the password masked.
    inSettings(f, [&](ftp_bild_upl *d) {
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(boxes(d)[i]->Text(), values[i]);
        EXPECT_EQ(qobject_cast<QLineEdit *>(d->txtPasswort->editor())->echoMode(), QLineEdit::Password);
        d->txtServer->SetText(QStringLiteral("verworfen"));
        QTest::mouseClick(d->Command2, Qt::LeftButton);
    });
    EXPECT_EQ(SettingsStore::get(kSection, QStringLiteral("Server")), values[0]);

    editor2 *e = openEditor(f);
    EXPECT_EQ(e->HTMLed1->FtpServer(), values[0]);
    EXPECT_EQ(e->HTMLed1->FtpUser(), values[1]);
    EXPECT_FALSE(e->HTMLed1->PassiveMode());
    EXPECT_EQ(e->HTMLed1->FtpServerPath(), values[5]);
    EXPECT_EQ(e->HTMLed1->HttpPath(), values[6]);
    EXPECT_EQ(e->HTMLed1->ImageFolder(), home(QStringLiteral("images")));

    // Saved from the editor's own menu while it is open: the open editor keeps its values.
    ModalWindows modal;
    modal.then([&](QDialog *d) {
        auto *s = qobject_cast<ftp_bild_upl *>(d);
        s->txtServer->SetText(QStringLiteral("neu.x.de"));
        s->txtPassive->SetText(QStringLiteral("True"));
        seam.answerMessage(Seam::Button::Ok);
        s->Command1_Click();
        s->close();
    });
    e->ftp_upload_bilder->trigger();
    EXPECT_EQ(e->HTMLed1->FtpServer(), values[0]);
    closeAndFlush(e);
    e = openEditor(f);
    EXPECT_EQ(e->HTMLed1->FtpServer(), QStringLiteral("neu.x.de"));
    EXPECT_TRUE(e->HTMLed1->PassiveMode());
}

TEST_F(PictureSettingsTest, HelpButtonsExplainThePaths)
{
    Form1 *f = openMain();
    inSettings(f, [this](ftp_bild_upl *d) {
        seam.answerMessage(Seam::Button::Ok);
        d->txtServerPfad->ClickButton();
        seam.answerMessage(Seam::Button::Ok);
        d->txtHTTPPfad->ClickButton();
    });
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Geben Sie hier den Pfad auf Ihrem Server zum Verzeichnis\ran, in welches "
                                                         "Ihre Bilder geladen werden sollen.\r\rZ. B.:\r\rhtml/bilder/"));
    EXPECT_TRUE(seam.messages().at(1).text.startsWith(QStringLiteral("Geben Sie hier den Pfad bzw. die URL zum Verzeichnis\rmit den "
                                                                     "abgelegten Bildern an.\r\rZ. B.:\r\rhttp")));
    for (const auto &m : seam.messages())
        EXPECT_EQ(m.title, QStringLiteral("Hilfe"));
}

TEST_F(Editor2Test, APictureInsertedInTheEditorIsUploadedAndItsAddressReachesTheMainWindow)
{
    FtpLib::setTimeouts(5, 5);
    FtpServer server;
    ASSERT_TRUE(server.start()) << text(server.errorString());
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("bilder")));
    SettingsStore::set(kSection, QStringLiteral("Server"), server.host() + QLatin1Char(':') + QString::number(server.port()));
    SettingsStore::set(kSection, QStringLiteral("User"), server.user());
    SettingsStore::setPassword(kSection, QStringLiteral("Passwort"), server.password());
    SettingsStore::set(kSection, QStringLiteral("Transfer"), QStringLiteral("nb_ASCII"));
    SettingsStore::set(kSection, QStringLiteral("ServerPfad"), QStringLiteral("bilder/"));
    SettingsStore::set(kSection, QStringLiteral("HTTPPfad"), QStringLiteral("http://www.x.de/bilder/"));

    // Bytes that a text-mode transfer would change.
    QImage image(16, 16, QImage::Format_RGB32);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(10 * x, 13, 10 + y));
    const QString picture = TestEnv::makeDir(QStringLiteral("quelle")) + QStringLiteral("/foto.png");
    ASSERT_TRUE(image.save(picture));

    Form1 *f = openMain();
    f->rssBeschreibung->SetText(QStringLiteral("Foto: "));
    editor2 *e = openEditor(f);
    HtmledDriver::caretToEnd(e->HTMLed1);
    seam.answerFile(picture);
    HtmledDriver::click(e->HTMLed1, QStringLiteral("bild"));
    seam.answerMessage(Seam::Button::Ok);
    e->bilduploadennn->trigger();
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("bilder/foto.png"))), TestEnv::readBytes(picture));
    e->edischlueb->trigger();
    // The engine drops the space it does not show before the picture.
    EXPECT_EQ(f->rssBeschreibung->Text(), QStringLiteral("Foto:<img src=\"http://www.x.de/bilder/foto.png\" />"));
}

TEST_F(Editor2Test, WithoutTheBrowserModuleTheEditorSaysSoAndKeepsTheDescription)
{
    // A file that is no module, where the program looks for it.
    const QString broken = TestEnv::root() + QStringLiteral("/libkuriando_webedit.so");
    TestEnv::writeBytes(broken, "kein Modul");
    qputenv("KURIANDO_WEBEDIT_MODULE", broken.toUtf8());
    Form1 *f = openMain();
    const QString in = QStringLiteral("<b>eins</b> <a href=\"http://x.de/\">Link</a><br />zwei");
    f->rssBeschreibung->SetText(in);
    f->Coolbar1->Click(QStringLiteral("edi"));
    ASSERT_TRUE(editor2::exists());
    editor2 *e = editor2::instance();
    EXPECT_TRUE(e->isVisible());
    const auto *notice = e->HTMLed1->findChild<QLabel *>(QStringLiteral("EngineMissing"));
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_TRUE(notice->text().startsWith(QStringLiteral("Der Editor kann nicht angezeigt werden, weil sein Browser-Modul nicht geladen werden konnte:\n\n")))
        << text(notice->text());
    EXPECT_TRUE(notice->text().contains(QStringLiteral("libkuriando_webedit.so"))) << text(notice->text());
    EXPECT_EQ(e->HTMLed1->View, nullptr);
    EXPECT_FALSE(e->HTMLed1->Toolbar->isEnabled());
    EXPECT_EQ(e->HTMLed1->DocumentHTML(), in);
    EXPECT_EQ(e->HTMLed1->PictureCount(), 0);
    EXPECT_FALSE(e->HTMLed1->InsertPictureFile(broken));

    // Closing writes back what was there; the main window goes on.
    e->edischlueb->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(editor2::exists());
    EXPECT_EQ(f->rssBeschreibung->Text(), in);
    f->rssBeschreibung->SetText(QStringLiteral("weiter"));
    f->Coolbar1->Click(QStringLiteral("edi"));
    ASSERT_TRUE(editor2::exists());
    EXPECT_EQ(editor2::instance()->HTMLed1->DocumentHTML(), QStringLiteral("weiter"));
}
