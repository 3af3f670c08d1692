#include "modalwindows.h"
#include "windowtest.h"

#include "app/form1.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/core/settingsstore.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QtTest/QTest>

namespace {

const QString kSection = QStringLiteral("Feed_Eigenschaft");

struct ChannelBox {
    sevText *Form1::*box;
    const char *key;
};

const ChannelBox kStoredBoxes[] = {
    {&Form1::usrTitel, "Titel"},         {&Form1::usrBeschreibung, "Beschreibung"}, {&Form1::usrLink, "Link"},
    {&Form1::usrEmail, "Mail"},          {&Form1::usrName, "Name"},                 {&Form1::usrCopyright, "Copyright"},
    {&Form1::usrSprache, "Sprache"},     {&Form1::usrErscheinung, "Erscheinung"},   {&Form1::usrLogoURL, "LogoURL"},
    {&Form1::usrLogoLink, "LogoLink"},   {&Form1::usrLogoTitel, "LogoTitel"},       {&Form1::usrGUID, "GUID"},
    {&Form1::rssISO, "ISO"},
};

// The box gets the input focus as a user's click or Tab gives it.
void focus(sevText *box)
{
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box->editor(), &in);
}

} // namespace

class ChannelTest : public WindowTest
{
protected:
    Form1 *open()
    {
        return openMainWindow();
    }
};

TEST_F(ChannelTest, FirstStartShowsTheDefaults)
{
    Form1 *f = open();
    for (const ChannelBox &b : kStoredBoxes) {
        if (b.box != &Form1::rssISO) {
            EXPECT_EQ((f->*b.box)->Text(), QString()) << b.key;
        }
    }
    EXPECT_EQ(f->rssISO->Text(), QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(f->usrlast->Text(), QString());
}

TEST_F(ChannelTest, SaveThenActivationGivesBackEveryTextAndKeepsUnsavedEdits)
{
    Form1 *f = open();
    QStringList values;
    int i = 0;
    for (const ChannelBox &b : kStoredBoxes) {
        const QString value = QStringLiteral("%1 ä \"ß\" ; = %2 [x] #").arg(QString::fromLatin1(b.key)).arg(++i);
        (f->*b.box)->SetText(value);
        values.append(value);
    }
    f->usrlast->SetText(QStringLiteral("Mon, 02 Mar 2026 08:00:00 GMT"));
    f->dat_Click(0);
    i = 0;
    for (const ChannelBox &b : kStoredBoxes)
        EXPECT_EQ(SettingsStore::get(kSection, QString::fromLatin1(b.key)), values.at(i++)) << b.key;

    // Another window stores new values meanwhile; only the box edited since the save keeps its text.
    for (const ChannelBox &b : kStoredBoxes)
        SettingsStore::set(kSection, QString::fromLatin1(b.key), QStringLiteral("neu ") + QString::fromLatin1(b.key));
    f->usrName->SetText(QStringLiteral("ungespeichert"));
    f->Form_Activate();
    for (const ChannelBox &b : kStoredBoxes) {
        const QString expected = b.box == &Form1::usrName ? QStringLiteral("ungespeichert") : QStringLiteral("neu ") + QString::fromLatin1(b.key);
        EXPECT_EQ((f->*b.box)->Text(), expected) << b.key;
    }
    EXPECT_EQ(f->usrlast->Text(), QStringLiteral("Mon, 02 Mar 2026 08:00:00 GMT"));

    // Saved, the box follows the store again.
    f->dat_Click(0);
    SettingsStore::set(kSection, QStringLiteral("Name"), QStringLiteral("von anderswo"));
    f->Form_Activate();
    EXPECT_EQ(f->usrName->Text(), QStringLiteral("von anderswo"));
}

TEST_F(ChannelTest, TypingSurvivesTheHelpWindowWhileUnchangedBoxesTakeStoredValues)
{
    Form1 *f = open();
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->usrTitel->setFocus();
    QTest::keyClicks(f->usrTitel->editor(), QStringLiteral("Getippt"));
    SettingsStore::set(kSection, QStringLiteral("Link"), QStringLiteral("http://example.org/"));

    ModalWindows modal;
    modal.then([](QDialog *d) {
        // The help window takes over as a window manager hands it the focus, and is closed.
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        d->close();
    });
    QTest::keyClick(f, Qt::Key_F1);
    ASSERT_EQ(modal.seen, QStringList{QStringLiteral("hilfe1")});
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));

    EXPECT_EQ(f->usrTitel->Text(), QStringLiteral("Getippt"));
    EXPECT_EQ(f->usrLink->Text(), QStringLiteral("http://example.org/"));
}

TEST_F(ChannelTest, AnEncodingSavedEmptyLoadsAsTheDefault)
{
    Form1 *f = open();
    f->rssISO->SetText(QString());
    f->usrTitel->SetText(QString());
    f->dat_Click(0);
    f->Form_Activate();
    EXPECT_EQ(f->rssISO->Text(), QStringLiteral("ISO-8859-1"));
    EXPECT_EQ(f->usrTitel->Text(), QString());
}

TEST_F(ChannelTest, PickingAnEncodingKeepsItsCode)
{
    Form1 *f = open();
    ASSERT_EQ(f->rssISO->ListItemText(2, 0), QStringLiteral("Latin-2, Mitteleuropäisch"));
    f->rssISO->SetListIndex(2);
    EXPECT_EQ(f->rssISO->Text(), QStringLiteral("ISO-8859-2"));
    f->dat_Click(0);
    EXPECT_EQ(SettingsStore::get(kSection, QStringLiteral("ISO")), QStringLiteral("ISO-8859-2"));
    f->rssISO->SetListIndex(16);
    EXPECT_EQ(f->rssISO->Text(), QStringLiteral("us-ascii"));
}

TEST_F(ChannelTest, LogoButtonOpensTheAddressAsTyped)
{
    Form1 *f = open();
    f->sevTabStrip1->SetSelectedItem(2);
    f->usrLogoURL->ClickButton();
    f->usrLogoURL->SetText(QStringLiteral("http://example.org/logo.png"));
    f->usrLogoURL->ClickButton();
    EXPECT_EQ(seam.openedUrls(), (QStringList{QString(), QStringLiteral("http://example.org/logo.png")}));
}

TEST_F(ChannelTest, FocusShowsTheFieldHelpOnItsPage)
{
    Form1 *f = open();
    f->sevTabStrip1->SetSelectedItem(4);
    const QString page1Help = f->Label2->text();
    focus(f->rssAnhang);
    EXPECT_EQ(f->Label10[0]->text(),
              QStringLiteral("Nennen Sie hier den Link zu einer Datei, welche mit der Nachricht zu tun hat.\r\n\r\n"
                             "Beginnen Sie die Eingabe immer mit dem Tag \"http://\".\r\n\r\n"
                             "Drücken Sie in diesem Feld die Taste F10 um die Autovervollständigung zu bearbeiten."));
    EXPECT_EQ(f->Label2->text(), page1Help);

    const QString anhangHelp = f->Label10[0]->text();
    f->sevTabStrip1->SetSelectedItem(1);
    focus(f->usrTitel);
    EXPECT_EQ(f->Label2->text(), QStringLiteral("Geben Sie hier bitte den Titel Ihres Newsfeeds ein."));
    EXPECT_EQ(f->Label10[0]->text(), anhangHelp);

    focus(f->usrlast);
    EXPECT_EQ(f->Label2->text(),
              QStringLiteral("Das Datum der letzten Änderung muss speziell formatiert sein, daher klicken Sie bitte auf den "
                             "rechten Button neben dem Feld.\r\n\r\nDie Wochentage sind in englischer Kurzform dargestellt."
                             "\r\n\r\nSollte die Nachricht jedoch ein anderes Datum tragen, dann gehen Sie in das Feld und "
                             "nehmen die Änderung manuell vor.\r\n\r\nWenn Sie einen RSS-Feed erzeugen, wird hier "
                             "automatisch das aktuelle Datum und die aktuelle Zeit eingetragen."));
    focus(f->rssMime);
    EXPECT_TRUE(f->Label10[0]->text().endsWith(QStringLiteral("konnte. \r\n\r\nKlicken Sie auf den rechten Button in "
                                                              "diesem Feld um eine Liste der Dateitypen zu öffnen.")));
}

TEST_F(ChannelTest, EveryOneOfTheTwentySevenFieldsHasItsHelpOnItsOwnPage)
{
    Form1 *f = open();
    struct Help {
        sevText *box;
        QLabel *label;
        const char *start;
    };
    const Help helps[] = {
        {f->usrTitel, f->Label2, "Geben Sie hier bitte den Titel"},
        {f->usrBeschreibung, f->Label2, "Bitte beschreiben Sie"},
        {f->usrLink, f->Label2, "Tragen Sie hier den permanenten Link"},
        {f->usrEmail, f->Label2, "Tragen Sie hier Ihre permanente eMail"},
        {f->usrName, f->Label2, "Geben Sie hier den Namen des verantwortlichen"},
        {f->usrCopyright, f->Label2, "Tragen Sie hier die Firma"},
        {f->usrSprache, f->Label2, "Geben Sie hier das Länderkürzel"},
        {f->usrErscheinung, f->Label2, "Das Erscheinungsdatum muss"},
        {f->usrlast, f->Label2, "Das Datum der letzten Änderung"},
        {f->rssISO, f->Label7, "Wählen Sie hier bitte die Kodierung"},
        {f->usrGUID, f->Label7, "Für jeden RSS-Feed"},
        {f->usrLogoURL, f->Label7, "Geben Sie hier die URL zu Ihrer Grafikdatei"},
        {f->usrLogoLink, f->Label7, "Geben Sie hier bitte die Internetadresse"},
        {f->usrLogoTitel, f->Label7, "Geben Sie hier noch eine kurze Beschreibung"},
        {f->rssTitel, f->Label9, "Tragen Sie hier bitte die Überschrift"},
        {f->rssLink, f->Label9, "Hier wird ein Link eingesetzt"},
        {f->rssBeschreibung, f->Label9, "Bitte schreiben Sie hier Ihre Nachricht"},
        {f->rssAutor, f->Label9, "Geben Sie hier den Namen des Autors"},
        {f->rssEmail, f->Label9, "Geben Sie hier die E-Mail Adresse"},
        {f->rssHomepage, f->Label9, "Geben Sie hier die Homepage"},
        {f->rssErscheinung, f->Label9, "Das Erscheinungsdatum muss"},
        {f->rssGUID, f->Label9, "Eine GUID ist"},
        {f->rssCopyright, f->Label9, "Geben Sie hier Ihr Copyright"},
        {f->rssKategorie, f->Label10[0], "Sie haben hier die Möglichkeit"},
        {f->rssAnhang, f->Label10[0], "Nennen Sie hier den Link"},
        {f->rssGroesse, f->Label10[0], "Bitte geben Sie hier die Dateigröße"},
        {f->rssMime, f->Label10[0], "Wählen Sie hier den sog. MIME"},
    };
    QLabel *const labels[] = {f->Label2, f->Label7, f->Label9, f->Label10[0]};
    for (const Help &h : helps) {
        for (QLabel *label : labels)
            label->setText(QStringLiteral("-"));
        focus(h.box);
        for (QLabel *label : labels) {
            if (label == h.label) {
                EXPECT_TRUE(label->text().startsWith(QString::fromUtf8(h.start))) << label->text().toStdString();
                EXPECT_FALSE(label->text().endsWith(QLatin1Char('\n')));
            } else {
                EXPECT_EQ(label->text(), QStringLiteral("-")) << h.start;
            }
        }
    }
}

TEST_F(ChannelTest, ARealFocusChangeShowsTheHelp)
{
    Form1 *f = open();
    QApplication::setActiveWindow(f);
    if (!QTest::qWaitForWindowActive(f, 1000))
        GTEST_SKIP() << "the platform gives the window no focus";
    f->sevTabStrip1->SetSelectedItem(4);
    f->rssGroesse->setFocus(Qt::MouseFocusReason);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f->Label10[0]->text().startsWith(QStringLiteral("Bitte geben Sie hier die Dateigröße in Bytes ein.\r\n\r\n")));
}
