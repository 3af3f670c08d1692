#include "ftpserver.h"
#include "modalwindows.h"
#include "testenv.h"
#include "windowtest.h"

#include "ftp/ftp1.h"
#include "ftp/ftpdaten1.h"
#include "app/form1.h"
#include "app/ui/activationrule.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/grid.h"
#include "app/widgets/rolabel.h"
#include "app/widgets/sevtext.h"
#include "app/core/protectedpassword.h"
#include "app/core/settingsstore.h"
#include "app/ftplib/ftplib.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QPushButton>
#include <QTest>

namespace {

QString profilePath()
{
    return FtpProfileFile::path();
}

QByteArray fileBytes()
{
    return TestEnv::readBytes(profilePath());
}

QStringList fileLines()
{
    QStringList lines = QString::fromUtf8(fileBytes()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString());
    return lines;
}

QString field(const QStringList &lines, int line, int field)
{
    return lines.at(line - 1).split(QLatin1Char(';')).at(field - 1);
}

} // namespace

class FtpDatenTest : public WindowTest
{
protected:
    void TearDown() override
    {
        ftpdaten1::setFtpClientTarget(nullptr);
        WindowTest::TearDown();
    }

    /** Writes the profile file, every password protected. */
    static void writeProfiles(std::initializer_list<const char *> rows)
    {
        QStringList lines;
        for (const char *row : rows) {
            QStringList fields = QString::fromUtf8(row).split(QLatin1Char(';'));
            fields[2] = ProtectedPassword::protect(fields.at(2));
            lines.append(fields.join(QLatin1Char(';')));
        }
        TestEnv::writeBytes(profilePath(), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    }

    static void writeThreeProfiles()
    {
        writeProfiles({"eins.example;anna;pw1;/htdocs/;21;news.xml", "zwei.example;bernd;pw2;/;2121;feed.xml",
                       "drei.example;carla;pw3;/rss/;21;rss.xml"});
    }

    ftpdaten1 *openModeless()
    {
        ftpdaten1::openFromFtpClient();
        ftpdaten1 *w = ftpdaten1::instance();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    static QPoint cellCenter(ftpdaten1 *w, int row, int column)
    {
        return w->Grid2->visualRect(w->Grid2->model()->index(row - 1, column - 1)).center();
    }

    static void click(ftpdaten1 *w, int row, int column)
    {
        QTest::mouseClick(w->Grid2->viewport(), Qt::LeftButton, {}, cellCenter(w, row, column));
    }

    /** Double-clicks a cell and returns its editor. */
    static QLineEdit *editCell(ftpdaten1 *w, int row, int column)
    {
        click(w, row, column);
        QTest::mouseDClick(w->Grid2->viewport(), Qt::LeftButton, {}, cellCenter(w, row, column));
        return openEditor(w);
    }

    static QLineEdit *openEditor(ftpdaten1 *w)
    {
        for (QLineEdit *editor : w->Grid2->viewport()->findChildren<QLineEdit *>()) {
            if (editor->isVisible())
                return editor;
        }
        ADD_FAILURE() << "no cell editor open";
        return nullptr;
    }

    static bool visible(ftpdaten1 *w, const char *key)
    {
        return w->Coolbar1->ButtonByKey(QString::fromLatin1(key))->isVisible();
    }
};

TEST_F(FtpDatenTest, FirstOpeningCreatesTheSampleShowsItAtOnceAndWorks)
{
    seam.answerMessage(Seam::Button::Ok);
    ftpdaten1 *w = openModeless();
    ASSERT_EQ(seam.messages().size(), 1);
    const Seam::MessageRequest box = seam.messages().at(0);
    EXPECT_EQ(box.title, QStringLiteral("Datei fehlt"));
    EXPECT_EQ(box.icon, Seam::Icon::Warning);
    EXPECT_EQ(box.buttons, Seam::Buttons::Ok);
    EXPECT_EQ(box.text, QString::fromUtf8("Die Datei, in welche die Daten gespeichert werden,\rwurde noch nicht angelegt.\r\r"
                                          "Die Datei wird nun angelegt. Bitte rufen Sie das \rFenster anschließend erneut auf."));
    EXPECT_EQ(w->Grid2->ColumnCount(), 6);

    const QByteArray written = fileBytes();
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 1);
    const QStringList fields = lines.at(0).split(QLatin1Char(';'));
    ASSERT_EQ(fields.size(), 6);
    EXPECT_FALSE(fields.at(0).isEmpty());
    EXPECT_EQ(fields.mid(3), QStringLiteral("\\;21;feed.xml").split(QLatin1Char(';')));
    EXPECT_EQ(fields.at(1), QStringLiteral("mustermann"));
    EXPECT_TRUE(ProtectedPassword::isProtected(fields.at(2)));
    EXPECT_EQ(ProtectedPassword::reveal(fields.at(2)), QString::fromLatin1(FtpProfileFile::kSamplePassword));

    // The window shows what the file now holds, its password masked.
    ASSERT_EQ(w->Grid2->RowCount(), 1);
    EXPECT_EQ(w->Grid2->Row(), 1);
    EXPECT_EQ(w->Grid2->Cell(1, 2), QStringLiteral("mustermann"));
    EXPECT_EQ(w->Grid2->Cell(1, 3), QStringLiteral("480317"));
    const QString shown = w->Grid2->model()->index(0, 2).data().toString();
    EXPECT_EQ(shown.size(), 6);
    EXPECT_FALSE(shown.contains(QStringLiteral("480317")));

    // And it works at once: a new profile lands in the file beside the sample.
    w->Coolbar1->Click(QStringLiteral("neu_grid"));
    ASSERT_TRUE(w->Grid2->HasNewRow());
    QTest::keyClicks(openEditor(w), QStringLiteral("neu.example"));
    w->Coolbar1->Click(QStringLiteral("save_grid"));
    ASSERT_EQ(fileLines().size(), 2);
    EXPECT_EQ(fileLines().at(0), lines.at(0));
    EXPECT_EQ(fileLines().at(1), QStringLiteral("neu.example;;;/;21;"));
    EXPECT_EQ(seam.messages().size(), 1);

    closeAllWindows();
    seam.clear();
    w = openModeless();
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_EQ(w->Grid2->RowCount(), 2);
    EXPECT_NE(fileBytes(), written);
}

TEST_F(FtpDatenTest, ProfilesShowInFileOrderAndAreWrittenBackUnchanged)
{
    writeThreeProfiles();
    const QByteArray before = fileBytes();
    ftpdaten1 *w = openModeless();
    EXPECT_TRUE(seam.calls().isEmpty());
    ASSERT_EQ(w->Grid2->RowCount(), 3);
    EXPECT_EQ(w->Grid2->RowText(2), QStringLiteral("zwei.example\tbernd\tpw2\t/\t2121\tfeed.xml"));
    EXPECT_EQ(w->Grid2->Cell(3, 1), QStringLiteral("drei.example"));
    EXPECT_EQ(w->Grid2->Row(), 1);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Mehrere FTP-Zugangsdaten"));
    EXPECT_EQ(w->roLabel4->text(), QString::fromUtf8("Daten anlegen, bearbeiten und übernehmen"));
}

TEST_F(FtpDatenTest, AddEditAndDeleteRewriteTheFile)
{
    writeThreeProfiles();
    ftpdaten1 *w = openModeless();

    w->Coolbar1->Click(QStringLiteral("neu_grid"));
    ASSERT_TRUE(w->Grid2->HasNewRow());
    EXPECT_EQ(w->Grid2->NewRowCell(4), QStringLiteral("/"));
    EXPECT_EQ(w->Grid2->NewRowCell(5), QStringLiteral("21"));
    EXPECT_EQ(w->Grid2->currentIndex().column(), 0);
    QTest::keyClicks(openEditor(w), QStringLiteral("vier.example"));
    EXPECT_EQ(fileLines().size(), 3);
    click(w, 2, 2);
    ASSERT_EQ(fileLines().size(), 4);
    EXPECT_EQ(fileLines().at(3), QStringLiteral("vier.example;;;/;21;"));

    QLineEdit *editor = editCell(w, 2, 2);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("berta"));
    click(w, 1, 1);
    EXPECT_EQ(field(fileLines(), 2, 2), QStringLiteral("berta"));
    EXPECT_EQ(field(fileLines(), 1, 2), QStringLiteral("anna"));

    // A new password is stored protected.
    editor = editCell(w, 3, 3);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->echoMode(), QLineEdit::Password);
    editor->setText(QStringLiteral("neugeheim"));
    click(w, 1, 1);
    EXPECT_FALSE(fileBytes().contains("neugeheim"));
    EXPECT_EQ(ProtectedPassword::reveal(field(fileLines(), 3, 3)), QStringLiteral("neugeheim"));

    w->Grid2->SetRow(2);
    seam.answerMessage(Seam::Button::Yes);
    w->Coolbar1->Click(QStringLiteral("grid_weg"));
    EXPECT_EQ(seam.calls().size(), 1);
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("eins.example;")));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("drei.example;")));
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("vier.example;")));

    // The Delete key of the grid does the same.
    w->Grid2->SetRow(1);
    seam.answerMessage(Seam::Button::Yes);
    QTest::keyClick(w->Grid2, Qt::Key_Delete);
    EXPECT_EQ(fileLines().size(), 2);
    EXPECT_TRUE(fileLines().at(0).startsWith(QStringLiteral("drei.example;")));

    seam.clear();
    seam.answerMessage(Seam::Button::Ok);
    w->Coolbar1->Click(QStringLiteral("grid_edit"));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).title, QStringLiteral("Editieren"));
    EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::Information);
    EXPECT_EQ(seam.messages().at(0).text,
              QStringLiteral("Um einen Eintrag zu editieren, klicken Sie mit der Maus\r2 Mal in das entsprechende Feld."));
}

TEST_F(FtpDatenTest, EnterWhileEditingGoesOnWithTheEdit)
{
    writeThreeProfiles();
    ftpdaten1 *w = openModeless();
    const QByteArray before = fileBytes();
    QLineEdit *editor = editCell(w, 1, 1);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("ftp"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(w->Grid2->EditState(), 1);
    EXPECT_EQ(fileBytes(), before);
    QTest::keyClicks(editor, QStringLiteral(".example"));
    w->Coolbar1->Click(QStringLiteral("save_grid"));
    EXPECT_EQ(w->Grid2->Cell(1, 1), QStringLiteral("ftp.example"));
    EXPECT_EQ(field(fileLines(), 1, 1), QStringLiteral("ftp.example"));
}

TEST_F(FtpDatenTest, SeparatorsTypedIntoACellAreRefused)
{
    writeThreeProfiles();
    ftpdaten1 *w = openModeless();
    const QByteArray before = fileBytes();
    seam.answerMessage(Seam::Button::Ok);
    QLineEdit *editor = editCell(w, 2, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("zwei;example"));
    click(w, 1, 1);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text,
              QStringLiteral("Das Feld \"Host\" darf kein Semikolon (;), keinen Tabulator und keinen Zeilenumbruch "
                             "enthalten.\rDie Eingabe wurde nicht übernommen."));
    EXPECT_EQ(w->Grid2->Cell(2, 1), QStringLiteral("zwei.example"));
    EXPECT_EQ(fileBytes(), before);

    // In a new row the cell returns to its preset.
    seam.clear();
    seam.answerMessage(Seam::Button::Ok);
    w->Coolbar1->Click(QStringLiteral("neu_grid"));
    QTest::keyClicks(openEditor(w), QStringLiteral("vier.example"));
    w->Grid2->SetNewRowCell(5, QStringLiteral("21;22"));
    w->Coolbar1->Click(QStringLiteral("save_grid"));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_TRUE(seam.messages().at(0).text.startsWith(QStringLiteral("Das Feld \"Port\" darf")));
    EXPECT_EQ(fileLines().at(3), QStringLiteral("vier.example;;;/;21;"));
}

TEST_F(FtpDatenTest, UndecryptablePasswordSurvivesTheOpeningUntouched)
{
    writeThreeProfiles();
    ASSERT_TRUE(QFile::remove(ProtectedPassword::keyPath()));
    const QString foreign = fileLines().at(1).split(QLatin1Char(';')).at(2);
    ftpdaten1 *w = openModeless();
    EXPECT_EQ(w->Grid2->Cell(2, 3), QString());
    EXPECT_EQ(field(fileLines(), 2, 3), foreign);

    QLineEdit *editor = editCell(w, 2, 2);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("bruno"));
    click(w, 1, 1);
    EXPECT_EQ(field(fileLines(), 2, 2), QStringLiteral("bruno"));
    EXPECT_EQ(field(fileLines(), 2, 3), foreign);
}

TEST_F(FtpDatenTest, TakeOverIntoTheDirectPublishFromTheMainWindowsMenu)
{
    writeThreeProfiles();
    SettingsStore::set(QStringLiteral("Direkt_FTP"), QStringLiteral("HTML_Name"), QStringLiteral("seite.html"));
    Form1 *f = openMainWindow();
    ModalWindows modal;
    modal.then([this](QDialog *d) {
        auto *w = qobject_cast<ftpdaten1 *>(d);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isModal());
        EXPECT_TRUE(visible(w, "hinzu_bar"));
        EXPECT_FALSE(visible(w, "ueber_ftp"));
        EXPECT_TRUE(w->Coolbar1->ButtonByKey(QStringLiteral("hinzu_bar"))
                        ->toolTip()
                        .contains(QString::fromUtf8("Daten werden im Direkt-FTP übernommen.")));
        w->Grid2->SetRow(3);
        w->Coolbar1->Click(QStringLiteral("hinzu_bar"));
        EXPECT_TRUE(w->isVisible());
        w->Coolbar1->Click(QStringLiteral("schlie_bar"));
    });
    f->ftpmen[0]->trigger();
    EXPECT_TRUE(modal.allHandled());
    EXPECT_TRUE(seam.calls().isEmpty());

    EXPECT_EQ(f->txtHostName->Text(), QStringLiteral("drei.example"));
    EXPECT_EQ(f->txtUserName->Text(), QStringLiteral("carla"));
    EXPECT_EQ(f->txtPassword->Text(), QStringLiteral("pw3"));
    EXPECT_EQ(f->txtVerzeichnis->Text(), QStringLiteral("/rss/"));
    EXPECT_EQ(f->txtPort->Text(), QStringLiteral("21"));
    EXPECT_EQ(f->sevText1->Text(), QStringLiteral("rss.xml"));
    // Taken over means stored: the next activation may reload these boxes.
    for (sevText *box : {f->txtHostName, f->txtUserName, f->txtPassword, f->txtVerzeichnis, f->txtPort, f->sevText1})
        EXPECT_FALSE(ActivationRule::changedSinceStored(box)) << box->objectName().toStdString();
    const QString section = QStringLiteral("Direkt_FTP");
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("Host")), QStringLiteral("drei.example"));
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("User")), QStringLiteral("carla"));
    EXPECT_TRUE(ProtectedPassword::isProtected(SettingsStore::get(section, QStringLiteral("Passwort"))));
    EXPECT_EQ(SettingsStore::getPassword(section, QStringLiteral("Passwort")), QStringLiteral("pw3"));
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("Verzeichnis")), QStringLiteral("/rss/"));
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("Port")), QStringLiteral("21"));
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("Feed_Name")), QStringLiteral("rss.xml"));
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("HTML_Name")), QStringLiteral("seite.html"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("FTP"), QStringLiteral("Host")), QString());
}

TEST_F(FtpDatenTest, ATakenOverProfileIsWhereTheNextFeedUploadGoes)
{
    FtpServer server;
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    ASSERT_TRUE(QDir(server.root()).mkpath(QStringLiteral("htdocs")));
    FtpLib::setTimeouts(5, 5);
    TestEnv::writeBytes(home(QStringLiteral("\\feed\\feed.xml")), QByteArray("<rss>profil</rss>\r\n"));
    const QByteArray account = QStringLiteral("%1;%2;%3;/htdocs/;%4;news.xml")
                                   .arg(server.host(), server.user(), server.password())
                                   .arg(server.port())
                                   .toUtf8();
    writeProfiles({"alt.example;a;b;/;21;feed.xml", account.constData()});
    Form1 *f = openMainWindow();
    ModalWindows modal;
    modal.then([](QDialog *d) {
        auto *w = qobject_cast<ftpdaten1 *>(d);
        ASSERT_NE(w, nullptr);
        w->Grid2->SetRow(2);
        w->Coolbar1->Click(QStringLiteral("hinzu_bar"));
        w->close();
    });
    f->ftpmen[0]->trigger();
    ASSERT_TRUE(modal.allHandled());
    f->Form_Activate();

    seam.answerMessage(Seam::Button::Ok);
    f->Command4->click();
    EXPECT_EQ(TestEnv::readBytes(server.localPath(QStringLiteral("htdocs/news.xml"))), QByteArray("<rss>profil</rss>\r\n"));
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text, QString::fromUtf8("Ihr RSS-Feed wurde erfolgreich auf den Server übertragen."));
}

TEST_F(FtpDatenTest, TakeOverIntoTheFtpClientWritesOnlyItsKeys)
{
    writeThreeProfiles();
    QList<FtpProfile> received;
    ftpdaten1::setFtpClientTarget([&received](const FtpProfile &p) { received.append(p); });
    ftpdaten1 *w = openModeless();
    EXPECT_FALSE(w->isModal());
    EXPECT_FALSE(visible(w, "hinzu_bar"));
    EXPECT_TRUE(visible(w, "ueber_ftp"));
    EXPECT_TRUE(w->Coolbar1->ButtonByKey(QStringLiteral("ueber_ftp"))
                    ->toolTip()
                    .contains(QString::fromUtf8("Die Zugangsdaten werden übernommen.")));
    click(w, 2, 4);
    w->Coolbar1->Click(QStringLiteral("ueber_ftp"));
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).fields(), QStringLiteral("zwei.example;bernd;pw2;/;2121;feed.xml").split(QLatin1Char(';')));
    const QString section = QStringLiteral("FTP");
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("Host")), QStringLiteral("zwei.example"));
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("User")), QStringLiteral("bernd"));
    EXPECT_TRUE(ProtectedPassword::isProtected(SettingsStore::get(section, QStringLiteral("Passwort"))));
    EXPECT_EQ(SettingsStore::getPassword(section, QStringLiteral("Passwort")), QStringLiteral("pw2"));
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("Port")), QStringLiteral("2121"));
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("Verzeichnis")), QString());
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("Feed_Name")), QString());
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Direkt_FTP"), QStringLiteral("Host")), QString());
    EXPECT_TRUE(w->isVisible());

    // Without an FTP client the section alone is written.
    ftpdaten1::setFtpClientTarget(nullptr);
    w->Grid2->SetRow(1);
    w->Coolbar1->Click(QStringLiteral("ueber_ftp"));
    EXPECT_EQ(SettingsStore::get(section, QStringLiteral("Host")), QStringLiteral("eins.example"));
    for (QWidget *window : QApplication::topLevelWidgets())
        EXPECT_TRUE(window == w || !window->isVisible()) << window->objectName().toStdString();
}

TEST_F(FtpDatenTest, WithoutACurrentRowTakeOversAndDeleteDoNothing)
{
    TestEnv::writeBytes(profilePath(), QByteArray());
    SettingsStore::set(QStringLiteral("Direkt_FTP"), QStringLiteral("Host"), QStringLiteral("bleibt.example"));
    SettingsStore::set(QStringLiteral("FTP"), QStringLiteral("Host"), QStringLiteral("auch.example"));
    ftpdaten1 *w = ftpdaten1::instance();
    w->show();
    w->Coolbar1->Click(QStringLiteral("neu_grid"));
    for (const char *key : {"hinzu_bar", "ueber_ftp", "grid_weg"})
        w->Coolbar1->Click(QString::fromLatin1(key));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("Direkt_FTP"), QStringLiteral("Host")), QStringLiteral("bleibt.example"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("FTP"), QStringLiteral("Host")), QStringLiteral("auch.example"));
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_EQ(fileBytes(), QByteArray());
}

TEST_F(FtpDatenTest, OpeningFromTheMainWindowWhileOpenModelessBringsItToTheFront)
{
    writeThreeProfiles();
    ftpdaten1 *w = openModeless();
    ftpdaten1::openFromMainWindow();
    EXPECT_EQ(ftpdaten1::instance(), w);
    EXPECT_FALSE(w->isModal());
    EXPECT_TRUE(visible(w, "hinzu_bar"));
    EXPECT_FALSE(visible(w, "ueber_ftp"));
    ftpdaten1::openFromFtpClient();
    EXPECT_FALSE(visible(w, "hinzu_bar"));
    EXPECT_TRUE(visible(w, "ueber_ftp"));
}

TEST_F(FtpDatenTest, ARowTypedIntoTheNewRowIsKeptWhenTheWindowCloses)
{
    for (const char *how : {"title bar", "schlie_bar", "escape"}) {
        writeThreeProfiles();
        ftpdaten1 *w = openModeless();
        w->Coolbar1->Click(QStringLiteral("neu_grid"));
        QTest::keyClicks(openEditor(w), QStringLiteral("neu.example"));
        if (qstrcmp(how, "title bar") == 0) {
            w->close();
        } else if (qstrcmp(how, "schlie_bar") == 0) {
            w->Coolbar1->Click(QStringLiteral("schlie_bar"));
        } else {
            w->Grid2->EndEdit();
            QTest::keyClick(w->Grid2, Qt::Key_Escape);
        }
        closeAllWindows();
        EXPECT_FALSE(ftpdaten1::exists()) << how;
        const QStringList lines = fileLines();
        ASSERT_EQ(lines.size(), 4) << how;
        EXPECT_EQ(lines.at(3), QStringLiteral("neu.example;;;/;21;")) << how;
    }
}

TEST_F(FtpDatenTest, FailuresAreToldAndLoseNothing)
{
    // A profile file that cannot be read.
    ASSERT_TRUE(QDir().mkpath(profilePath()));
    seam.answerMessage(Seam::Button::Ok);
    ftpdaten1 *w = openModeless();
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).title, QStringLiteral("Fehler / Error"));
    EXPECT_EQ(seam.messages().at(0).icon, Seam::Icon::Critical);
    EXPECT_TRUE(seam.messages().at(0).text.startsWith(QStringLiteral("Fehler Nr: 75\r\r")));
    EXPECT_EQ(w->Grid2->RowCount(), 0);
    w->Coolbar1->Click(QStringLiteral("schlie_bar"));
    EXPECT_EQ(seam.messages().size(), 1);
    closeAllWindows();
    ASSERT_TRUE(QDir(profilePath()).removeRecursively());

    // A file that cannot be written: the rows stay in the grid.
    writeThreeProfiles();
    seam.clear();
    w = openModeless();
    ASSERT_TRUE(QFile::remove(profilePath()));
    ASSERT_TRUE(QDir().mkpath(profilePath()));
    seam.answerMessage(Seam::Button::Yes);
    seam.answerMessage(Seam::Button::Ok);
    w->Grid2->SetRow(1);
    w->Coolbar1->Click(QStringLiteral("grid_weg"));
    ASSERT_EQ(seam.messages().size(), 2);
    EXPECT_TRUE(seam.messages().at(1).text.startsWith(QStringLiteral("Die FTP-Profile konnten nicht gespeichert werden.")));
    EXPECT_EQ(w->Grid2->RowCount(), 2);

    // The grid's own errors get their boxes.
    seam.clear();
    for (int i = 0; i < 3; ++i)
        seam.answerMessage(Seam::Button::Ok);
    w->Grid2->AddNew(QStringLiteral("fehlt"));
    w->Grid2->SetCell(9, 1, QStringLiteral("x"));
    w->Grid2->RemoveItem(9);
    EXPECT_EQ(seam.messageTexts(),
              (QStringList{QString::fromUtf8("Fehler beim Hinzufügen der neuen Datenzeile\r\n1 Die Spalte \"fehlt\" gibt es nicht."),
                           QStringLiteral("Fehler beim Speichern der Datenzeile\r\n2 Die Zeile 9 gibt es nicht."),
                           QString::fromUtf8("Fehler beim Löschen der Datenzeile\r\n2 Die Zeile 9 gibt es nicht.")}));
    for (const Seam::MessageRequest &m : seam.messages()) {
        EXPECT_EQ(m.title, QStringLiteral("Fehler!"));
        EXPECT_EQ(m.icon, Seam::Icon::Critical);
    }
}

TEST_F(FtpDatenTest, WithoutAKeyAChangedPasswordIsNeitherWrittenInClearNorErased)
{
    TestEnv::writeBytes(profilePath(), QByteArray("alt.example;ich;klar;/;21;feed.xml\r\n"));
    QFile::remove(ProtectedPassword::keyPath());
    ASSERT_TRUE(QDir().mkpath(ProtectedPassword::keyPath()));
    ftpdaten1 *w = openModeless();
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_EQ(fileLines().at(0), QStringLiteral("alt.example;ich;klar;/;21;feed.xml"));

    seam.answerMessage(Seam::Button::Ok);
    QLineEdit *editor = editCell(w, 1, 3);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("neu"));
    click(w, 1, 1);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text,
              QString::fromUtf8("Ein geändertes Passwort konnte nicht geschützt werden und wurde nicht gespeichert.\r"
                                "Die Datei enthält weiter das bisherige Passwort."));
    EXPECT_EQ(fileLines().at(0), QStringLiteral("alt.example;ich;klar;/;21;feed.xml"));
    ASSERT_TRUE(QDir(ProtectedPassword::keyPath()).removeRecursively());
}

TEST_F(FtpDatenTest, DeletingAProfileAsksFirstAndNoKeepsIt)
{
    writeThreeProfiles();
    ftpdaten1 *w = openModeless();
    const QByteArray before = fileBytes();

    // The toolbar's delete and the Delete key ask the same; No keeps the row and the file.
    click(w, 2, 1);
    seam.answerMessage(Seam::Button::No);
    w->Coolbar1->Click(QStringLiteral("grid_weg"));
    seam.answerMessage(Seam::Button::No);
    QTest::keyClick(w->Grid2, Qt::Key_Delete);
    ASSERT_EQ(seam.messages().size(), 2);
    for (const Seam::MessageRequest &question : seam.messages()) {
        EXPECT_EQ(question.text, QStringLiteral("Soll das Profil 'zwei.example' gelöscht werden?"));
        EXPECT_EQ(question.buttons, Seam::Buttons::YesNo);
        EXPECT_EQ(question.icon, Seam::Icon::Question);
    }
    EXPECT_EQ(w->Grid2->RowCount(), 3);
    EXPECT_EQ(w->Grid2->Cell(2, 1), QStringLiteral("zwei.example"));
    EXPECT_EQ(fileBytes(), before);

    seam.answerMessage(Seam::Button::Yes);
    QTest::keyClick(w->Grid2, Qt::Key_Delete);
    EXPECT_EQ(w->Grid2->RowCount(), 2);
    ASSERT_EQ(fileLines().size(), 2);
    EXPECT_TRUE(fileLines().at(1).startsWith(QStringLiteral("drei.example;")));

    click(w, 1, 1);
    seam.answerMessage(Seam::Button::Yes);
    w->Coolbar1->Click(QStringLiteral("grid_weg"));
    EXPECT_EQ(seam.messages().last().text, QStringLiteral("Soll das Profil 'eins.example' gelöscht werden?"));
    ASSERT_EQ(fileLines().size(), 1);
    EXPECT_TRUE(fileLines().at(0).startsWith(QStringLiteral("drei.example;")));
    EXPECT_TRUE(seam.allAnswersUsed());
}

TEST_F(FtpDatenTest, APasswordWithASemicolonIsStoredTakenOverAndLogsIn)
{
    const QString password = QStringLiteral("geh;eim 1");
    FtpServer server(QStringLiteral("kuriando"), password);
    ASSERT_TRUE(server.start()) << server.errorString().toStdString();
    FtpLib::setTimeouts(5, 5);
    const QByteArray account = QStringLiteral("%1;%2;alt;/;%3;feed.xml").arg(server.host(), server.user()).arg(server.port()).toUtf8();
    writeProfiles({"eins.example;anna;pw1;/htdocs/;21;news.xml", account.constData()});

    ftp1 *client = ftp1::instance();
    client->show();
    QTest::mouseClick(client->Command2, Qt::LeftButton);
    ftpdaten1 *w = ftpdaten1::instance();
    ASSERT_TRUE(w->isVisible());
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));

    QLineEdit *editor = editCell(w, 2, 3);
    ASSERT_NE(editor, nullptr);
    editor->setText(password);
    click(w, 1, 1);
    EXPECT_TRUE(seam.calls().isEmpty());
    EXPECT_EQ(w->Grid2->Cell(2, 3), password);
    // The file holds the protected form, which keeps the line at six fields.
    const QStringList lines = fileLines();
    ASSERT_EQ(lines.size(), 2);
    const QStringList fields = lines.at(1).split(QLatin1Char(';'));
    ASSERT_EQ(fields.size(), 6);
    EXPECT_TRUE(ProtectedPassword::isProtected(fields.at(2)));
    EXPECT_EQ(ProtectedPassword::reveal(fields.at(2)), password);
    EXPECT_FALSE(fileBytes().contains("geh"));

    click(w, 2, 1);
    w->Coolbar1->Click(QStringLiteral("ueber_ftp"));
    EXPECT_EQ(client->txtPassword->Text(), password);
    EXPECT_EQ(SettingsStore::getPassword(QStringLiteral("FTP"), QStringLiteral("Passwort")), password);
    w->close();
    client->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(client));
    EXPECT_EQ(client->txtPassword->Text(), password);
    QTest::mouseClick(client->cmdConnect, Qt::LeftButton);
    EXPECT_TRUE(client->Connected) << client->txtStatus->Text().toStdString();
    EXPECT_TRUE(seam.calls().isEmpty());

    // A new profile takes such a password too.
    closeAllWindows();
    w = openModeless();
    w->Coolbar1->Click(QStringLiteral("neu_grid"));
    QTest::keyClicks(openEditor(w), QStringLiteral("neu.example"));
    w->Grid2->SetNewRowCell(3, QStringLiteral("a;b"));
    w->Coolbar1->Click(QStringLiteral("save_grid"));
    EXPECT_TRUE(seam.calls().isEmpty());
    ASSERT_EQ(fileLines().size(), 3);
    EXPECT_EQ(fileLines().at(2).split(QLatin1Char(';')).size(), 6);
    EXPECT_EQ(ProtectedPassword::reveal(field(fileLines(), 3, 3)), QStringLiteral("a;b"));
}

TEST_F(FtpDatenTest, BlankLinesAreNoProfilesAndALongLineKeepsItsRest)
{
    const QString first = ProtectedPassword::protect(QStringLiteral("pw1"));
    const QString second = ProtectedPassword::protect(QStringLiteral("pw2"));
    TestEnv::writeBytes(profilePath(), QStringLiteral("eins.example;anna;%1;/;21;news.xml\r\n\r\n   \r\n"
                                                      "lang.example;bernd;%2;/htdocs/;21;feed.xml;zusatz;noch mehr\r\n\r\n")
                                           .arg(first, second)
                                           .toUtf8());
    ftpdaten1 *w = openModeless();
    ASSERT_EQ(w->Grid2->RowCount(), 2);
    EXPECT_EQ(w->Grid2->Cell(2, 1), QStringLiteral("lang.example"));
    EXPECT_EQ(fileLines(), (QStringList{QStringLiteral("eins.example;anna;%1;/;21;news.xml").arg(first),
                                        QStringLiteral("lang.example;bernd;%1;/htdocs/;21;feed.xml;zusatz;noch mehr").arg(second)}));

    // An edit of the long line keeps its rest, and so do the deletion of another row and a new one.
    QLineEdit *editor = editCell(w, 2, 2);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("berta"));
    click(w, 1, 1);
    seam.answerMessage(Seam::Button::Yes);
    w->Coolbar1->Click(QStringLiteral("grid_weg"));
    w->Coolbar1->Click(QStringLiteral("neu_grid"));
    QTest::keyClicks(openEditor(w), QStringLiteral("neu.example"));
    w->Coolbar1->Click(QStringLiteral("schlie_bar"));
    EXPECT_EQ(fileLines(), (QStringList{QStringLiteral("lang.example;berta;%1;/htdocs/;21;feed.xml;zusatz;noch mehr").arg(second),
                                        QStringLiteral("neu.example;;;/;21;")}));
}

TEST_F(FtpDatenTest, EveryToolbarCommandHasItsKeyAndTabLeavesTheGrid)
{
    writeThreeProfiles();
    SettingsStore::set(QStringLiteral("FTP"), QStringLiteral("Host"), QStringLiteral("vorher.example"));
    ftpdaten1 *w = openModeless();
    const std::pair<const char *, const char *> shown[] = {{"save_grid", "Strg+S"}, {"neu_grid", "Strg+N"},
                                                           {"grid_edit", "F2"},     {"grid_weg", "Entf"},
                                                           {"ueber_ftp", "Alt+Ü"},  {"schlie_bar", "Esc"}};
    for (const auto &[key, keys] : shown)
        EXPECT_TRUE(w->Coolbar1->ButtonByKey(QString::fromLatin1(key))->toolTip().contains(QString::fromUtf8(keys))) << key;

    // Tab leaves the grid for the toolbar and Shift+Tab comes back; inside, the arrow keys move between the cells.
    w->Grid2->setFocus(Qt::TabFocusReason);
    w->Grid2->SetRow(1);
    QTest::keyClick(w->Grid2, Qt::Key_Tab);
    ASSERT_TRUE(w->Coolbar1->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w->Coolbar1->ButtonWidget(QStringLiteral("save_grid"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w->Grid2));

    // Strg+N offers the new row with its presets; Strg+S completes and stores it.
    QTest::keyClick(w->Grid2, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(w->Grid2->HasNewRow());
    EXPECT_EQ(w->Grid2->NewRowCell(4), QStringLiteral("/"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("vier.example"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(w->Grid2->HasNewRow());
    ASSERT_EQ(fileLines().size(), 4);
    EXPECT_EQ(field(fileLines(), 4, 1), QStringLiteral("vier.example"));
    EXPECT_EQ(field(fileLines(), 4, 5), QStringLiteral("21"));

    // Entf in the grid removes the current row once the question is answered.
    w->Grid2->setFocus(Qt::TabFocusReason);
    w->Grid2->SetRow(4);
    seam.answerMessage(Seam::Button::Yes);
    QTest::keyClick(w->Grid2, Qt::Key_Delete);
    EXPECT_EQ(fileLines().size(), 3);
    ASSERT_EQ(seam.messages().size(), 1);
    EXPECT_EQ(seam.messages().at(0).text, QStringLiteral("Soll das Profil 'vier.example' gelöscht werden?"));

    // Alt+Ü takes the current profile over into the FTP client.
    w->Grid2->SetRow(2);
    QTest::keyClick(w->Grid2, Qt::Key_Udiaeresis, Qt::AltModifier);
    EXPECT_EQ(SettingsStore::get(QStringLiteral("FTP"), QStringLiteral("Host")), QStringLiteral("zwei.example"));
    EXPECT_EQ(SettingsStore::get(QStringLiteral("FTP"), QStringLiteral("Port")), QStringLiteral("2121"));

    // The toolbar by keyboard: Tab enters it, the arrow keys skip the separators, Space clicks.
    QTest::keyClick(w->Grid2, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(w->Coolbar1->ButtonWidget(QStringLiteral("neu_grid"))));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(w->Grid2->HasNewRow());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(w->Grid2, Qt::Key_Delete);
    EXPECT_FALSE(w->Grid2->HasNewRow());
    EXPECT_EQ(fileLines().size(), 3);
}

TEST_F(FtpDatenTest, TheColumnsShowTheSampleProfileWhole)
{
    ASSERT_TRUE(FtpProfileFile::write(profilePath(), {FtpProfileFile::sampleProfile()}));
    ftpdaten1 *w = openModeless();
    ASSERT_EQ(w->Grid2->RowCount(), 1);
    QHeaderView *header = w->Grid2->horizontalHeader();
    for (int c = 0; c < w->Grid2->ColumnCount(); ++c) {
        EXPECT_GE(w->Grid2->columnWidth(c), static_cast<QAbstractItemView *>(w->Grid2)->sizeHintForColumn(c)) << c;
        EXPECT_GE(w->Grid2->columnWidth(c), header->sectionSizeHint(c)) << c;
    }
    // Never narrower than the columns were made.
    EXPECT_GE(w->Grid2->columnWidth(0), 100);
    // A longer host typed later widens its column as well.
    seam.clear();
    QLineEdit *editor = editCell(w, 1, 1);
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("ftp.ein-sehr-langer-name-fuer-den-server.example.org"));
    click(w, 1, 2);
    EXPECT_EQ(w->Grid2->Cell(1, 1), QStringLiteral("ftp.ein-sehr-langer-name-fuer-den-server.example.org"));
    EXPECT_GE(w->Grid2->columnWidth(0), static_cast<QAbstractItemView *>(w->Grid2)->sizeHintForColumn(0));
}
