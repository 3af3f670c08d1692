#include "layoutcheck.h"
#include "modalwindows.h"
#include "windowtest.h"

#include "app/anzahl1.h"
#include "app/ui/controls.h"
#include "app/anzeigen.h"
#include "app/copyright1.h"
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/hilfe1.h"
#include "app/ui/moddraw.h"
#include "app/ui/noticewindow.h"
#include "app/widgets/grid.h"
#include "app/widgets/outbar.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/core/settingsstore.h"
#include "ftp/direktftp.h"
#include "ftp/frmview.h"
#include "ftp/ftp1.h"
#include "ftp/ftpdaten1.h"
#include "editor/edi_bild.h"
#include "editor/edi_link.h"
#include "editor/edi_mail.h"
#include "editor/editor1.h"
#include "editor/editor2.h"
#include "editor/ftp_bild_upl.h"
#include "editor/htmled.h"
#include "editor/htm_bild.h"
#include "editor/htm_link.h"
#include "editor/htm_mail.h"
#include "tools/auslesen.h"
#include "tools/rss_icon.h"
#include "tools/rss_verkn.h"
#include "tools/validierung.h"
#include "app/widgets/coolbar.h"
#include "app/widgets/shortcutbar.h"
#include "ftpserver.h"
#include "testenv.h"
#include "tools/neues_format.h"
#include "tools/neues_format2.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QDir>
#include <QPointer>
#include <QTest>

#include <functional>

namespace {

std::string report(const QString &what, const QStringList &problems)
{
    return (what + QStringLiteral(":\n  ") + problems.join(QStringLiteral("\n  "))).toStdString();
}

void expectSound(QWidget *window, const QString &what)
{
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    const QStringList problems = layoutProblems(window);
    EXPECT_TRUE(problems.isEmpty()) << report(what, problems);
    const QStringList unnamed = accessibleNameProblems(window);
    EXPECT_TRUE(unnamed.isEmpty()) << report(what + QStringLiteral(" accessible names"), unnamed);
}

} // namespace

class LayoutTest : public WindowTest
{
};

TEST_F(LayoutTest, MainWindowPagesAndPanels)
{
    Form1 *f = openMainWindow();
    for (int group : {1, 2}) {
        f->OutBar1->SetGroup(group);
        for (int page = 1; page <= 4; ++page) {
            f->sevTabStrip1->SetSelectedItem(page);
            expectSound(f, QStringLiteral("Form1 group %1 page %2").arg(group).arg(page));
        }
    }
    // The news list shows its one column without a horizontal scroll bar.
    f->OutBar1->SetGroup(1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f->Grid1->horizontalScrollBar()->isVisible());
    EXPECT_EQ(f->Grid1->columnWidth(0), f->Grid1->viewport()->width());
    // Also at another size.
    f->resize(f->width() + 200, f->height() + 120);
    f->OutBar1->SetGroup(1);
    expectSound(f, QStringLiteral("Form1 enlarged"));
    // Tab goes on from the news list and the boxes, also with news in the list.
    f->Grid1->AddItem(QStringLiteral("Erste\thttp://example.org/1"));
    f->Grid1->AddItem(QStringLiteral("Zweite\thttp://example.org/2"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const QStringList traps = tabTrapProblems(f);
    EXPECT_TRUE(traps.isEmpty()) << report(QStringLiteral("Form1 Tab in lists and multi-line boxes"), traps);
}

TEST_F(LayoutTest, TabFollowsTheVisualOrder)
{
    Form1 *f = openMainWindow();
    for (int page = 1; page <= 4; ++page) {
        f->sevTabStrip1->SetSelectedItem(page);
        QWidget *shown = f->sevTabStrip1->currentWidget();
        const QStringList problems = tabOrderProblems(shown);
        EXPECT_TRUE(problems.isEmpty()) << report(QStringLiteral("page %1").arg(page), problems);
    }
    for (int group : {1, 2}) {
        f->OutBar1->SetGroup(group);
        QWidget *panel = group == 1 ? static_cast<QWidget *>(f->picObjects) : f->picObjects2;
        const QStringList problems = tabOrderProblems(panel);
        EXPECT_TRUE(problems.isEmpty()) << report(QStringLiteral("panel %1").arg(group), problems);
        // The bar's captions and the open panel in between, top to bottom.
        const QList<QWidget *> stops = tabStops(f->OutBar1->parentWidget());
        const QList<QWidget *> panelStops = tabStops(panel);
        ASSERT_FALSE(panelStops.isEmpty());
        const qsizetype first = stops.indexOf(panelStops.first());
        ASSERT_GT(first, 0);
        EXPECT_EQ(stops.at(first - 1), static_cast<QWidget *>(f->OutBar1->GroupButton(group)));
        EXPECT_EQ(stops.value(first + panelStops.size()), static_cast<QWidget *>(f->OutBar1->GroupButton(group + 1)));
    }
    // The drop-down arrow of the publish button comes right after the button.
    const QList<QWidget *> panelStops = tabStops(f->picObjects2);
    const qsizetype button = panelStops.indexOf(static_cast<QWidget *>(f->Command4));
    ASSERT_GE(button, 0);
    EXPECT_EQ(panelStops.value(button + 1)->objectName(), QStringLiteral("Command4DropDown"));
}

TEST_F(LayoutTest, NoticesAfterWriting)
{
    const QString section = QStringLiteral("Feed_Eigenschaft");
    SettingsStore::set(section, QStringLiteral("Titel"), QStringLiteral("Nachrichten aus dem Verein der Freunde des Feeds"));
    SettingsStore::set(section, QStringLiteral("Link"), QStringLiteral("http://example.org/"));
    SettingsStore::set(section, QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung"));
    SettingsStore::set(section, QStringLiteral("Sprache"), QStringLiteral("de"));
    SettingsStore::set(section, QStringLiteral("Erscheinung"), QStringLiteral("Mon, 02 Mar 2026 08:00:00 GMT"));
    Form1 *f = openMainWindow();
    f->usrlast->SetText(QStringLiteral("Mon, 02 Mar 2026 08:00:00 GMT"));
    ModalWindows modal;
    for (int i = 0; i < 2; ++i) {
        modal.then([](QDialog *d) {
            expectSound(d, d->objectName());
            d->close();
        });
    }
    f->RssMode = QStringLiteral("veroeffentlichen");
    f->HtmlMode = QStringLiteral("veroeffentlichen");
    f->GenerateRssFeed();
    f->GenerateHtmlPage();
    EXPECT_EQ(modal.seen, (QStringList{QStringLiteral("rss1"), QStringLiteral("html0")})) << seam.messageTexts().join(QLatin1Char('|')).toStdString();
}

namespace {

/** Checks a window as it stands; tabContainer (when given) must also be stepped through top to bottom. */
using Look = std::function<void(QWidget *window, const QString &state, QWidget *tabContainer)>;

/** Shows a window of shared instance in each state a user meets, looking at each. */
template <class Window>
std::function<void(const Look &)> plain(bool tab = true)
{
    return [tab](const Look &look) {
        Window *w = Window::instance();
        look(w, QString(), tab ? w : nullptr);
    };
}

/** An insert dialog: a fresh instance per opening. */
template <class Dialog>
std::function<void(const Look &)> fresh()
{
    return [](const Look &look) {
        Dialog d;
        look(&d, QString(), &d);
        d.close();
    };
}

void lookAtFtpClient(const Look &look, FtpServer *server)
{
    ftp1 *w = ftp1::instance();
    const auto panels = [&](const QString &state) {
        for (int bar = 1; bar <= w->ShortcutBar2->BarCount(); ++bar) {
            w->ShortcutBar2->SetSelectedBar(bar);
            look(w, state + QStringLiteral(" bar %1").arg(bar), w->ShortcutBar2->BarContainer(bar));
        }
    };
    panels(QStringLiteral("disconnected"));
    if (!server->start()) {
        ADD_FAILURE() << server->errorString().toStdString();
        return;
    }
    QDir(server->root()).mkpath(QStringLiteral("htdocs mit einem langen Ordnernamen"));
    TestEnv::writeBytes(server->localPath(QStringLiteral("eine Datei mit einem recht langen Namen.xml")), QByteArray(123456, 'x'));
    w->txtHostName->SetText(server->host());
    w->txtUserName->SetText(server->user());
    w->txtPassword->SetText(server->password());
    w->txtPort->SetText(QString::number(server->port()));
    w->ShortcutBar2->SetSelectedBar(1);
    QTest::mouseClick(w->cmdConnect, Qt::LeftButton);
    EXPECT_TRUE(w->Connected) << w->txtStatus->Text().toStdString();
    panels(QStringLiteral("connected"));
    // Down the bar with its open panel, then down the lists and the log.
    for (int bar = 1; bar <= w->ShortcutBar2->BarCount(); ++bar) {
        w->ShortcutBar2->SetSelectedBar(bar);
        const QList<QWidget *> stops = tabStops(w);
        const QList<QWidget *> barStops = tabStops(w->ShortcutBar2);
        EXPECT_EQ(stops.mid(0, barStops.size()), barStops) << bar;
        const QStringList problems = tabOrderProblems(barStops) + tabOrderProblems(stops.mid(barStops.size()));
        EXPECT_TRUE(problems.isEmpty()) << report(QStringLiteral("ftp1 bar %1 Tab order").arg(bar), problems);
    }
    // Fewer buttons: the bars go to the strip beside the menu button.
    w->ShortcutBar2->SetBarsToShow(0);
    look(w, QStringLiteral("small bar buttons"), w->ShortcutBar2);
    w->ShortcutBar2->SetBarsToShow(5);
    w->ShowTransferPanel(QStringLiteral("Upload: news.xml"));
    look(w, QStringLiteral("transfer panel"), w->picStatus);
    w->ShowTransferPanel(QString());
    ModalWindows modal;
    modal.then([&look](QDialog *d) {
        look(d, QString(), d);
        d->reject();
    });
    w->ShortcutBar2->ShowOptions();
    EXPECT_TRUE(modal.allHandled());
}

} // namespace

TEST_F(LayoutTest, EveryOtherWindow)
{
    Form1 *f = openMainWindow();
    FtpServer server;
    const QList<std::pair<QString, std::function<void(const Look &)>>> windows = {
        {QStringLiteral("frmSplash"), plain<frmSplash>()},
        {QStringLiteral("hilfe1"), plain<hilfe1>()},
        {QStringLiteral("anzahl1"), plain<anzahl1>()},
        {QStringLiteral("anzeigen"), plain<anzeigen>()},
        {QStringLiteral("neues_format"), plain<neues_format>()},
        {QStringLiteral("neues_format2"), plain<neues_format2>()},
        {QStringLiteral("direktftp"), plain<direktftp>()},
        {QStringLiteral("copyright1"),
         [](const Look &look) {
             copyright1 *about = copyright1::instance();
             for (int page = 1; page <= about->sevTabStrip1->count(); ++page) {
                 about->sevTabStrip1->SetSelectedItem(page);
                 look(about, QStringLiteral("page %1").arg(page), about);
             }
         }},
        {QStringLiteral("ftp1"), [&server](const Look &look) { lookAtFtpClient(look, &server); }},
        {QStringLiteral("frmView"),
         [](const Look &look) {
             frmView *v = frmView::open(QStringLiteral("/lies.txt"), QStringLiteral("Zeile eins\nZeile zwei"));
             look(v, QString(), v);
         }},
        {QStringLiteral("ftpdaten1"),
         [](const Look &look) {
             ModalWindows modal;
             modal.then([&look](QDialog *d) {
                 look(d, QStringLiteral("from the main window"), d);
                 d->close();
             });
             ftpdaten1::openFromMainWindow();
             EXPECT_TRUE(modal.allHandled());
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             ftpdaten1::openFromFtpClient();
             look(ftpdaten1::instance(), QStringLiteral("from the FTP client"), ftpdaten1::instance());
         }},
        {QStringLiteral("editor1"),
         [](const Look &look) {
             editor1 *e = editor1::instance();
             e->sevText1->SetText(QStringLiteral("<b>fett</b>\nzweite Zeile"));
             for (int page = 1; page <= e->sevTabStrip1->count(); ++page) {
                 e->sevTabStrip1->SetSelectedItem(page);
                 look(e, QStringLiteral("page %1").arg(page), e);
             }
         }},
        {QStringLiteral("editor2"),
         [f](const Look &look) {
             f->Coolbar1->Click(QStringLiteral("edi"));
             ASSERT_TRUE(editor2::exists());
             look(editor2::instance(), QString(), editor2::instance());
         }},
        {QStringLiteral("ftp_bild_upl"), plain<ftp_bild_upl>()},
        {QStringLiteral("htm_bild"), fresh<htm_bild>()},
        {QStringLiteral("htm_link"), fresh<htm_link>()},
        {QStringLiteral("htm_mail"), fresh<htm_mail>()},
        {QStringLiteral("edi_bild"), fresh<edi_bild>()},
        {QStringLiteral("edi_link"), fresh<edi_link>()},
        {QStringLiteral("edi_mail"), fresh<edi_mail>()},
        {QStringLiteral("rss_icon"), plain<rss_icon>()},
        {QStringLiteral("rss_verkn"), plain<rss_verkn>()},
        {QStringLiteral("validierung"), plain<validierung>()},
        {QStringLiteral("auslesen"), plain<auslesen>()},
    };
    for (const auto &[name, visit] : windows) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> shown;
        visit([&shown](QWidget *w, const QString &state, QWidget *tabContainer) {
            shown = w;
            const QString what = w->objectName() + (state.isEmpty() ? QString() : QLatin1Char(' ') + state);
            expectSound(w, what);
            if (tabContainer) {
                const QStringList problems = tabOrderProblems(tabContainer);
                EXPECT_TRUE(problems.isEmpty()) << report(what + QStringLiteral(" Tab order"), problems);
            }
            w->activateWindow();
            if (QTest::qWaitForWindowActive(w)) {
                const QStringList traps = tabTrapProblems(w);
                EXPECT_TRUE(traps.isEmpty()) << report(what + QStringLiteral(" Tab in multi-line boxes"), traps);
            } else {
                ADD_FAILURE() << what.toStdString() << " does not become active";
            }
        });
        if (shown && shown != f)
            shown->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

/** One window worked by keyboard alone: Tab from where the window starts to its main command, then the keys. */
struct KeyRoute {
    QString window;
    /** Shows the window (active, the focus where a user finds it) and returns it. */
    std::function<QWidget *()> open;
    /** The control that Tab must reach (a toolbar: the bar, whose buttons the keys then choose). */
    std::function<QWidget *(QWidget *)> command;
    QList<Qt::Key> keys;
    /** How many message boxes the command shows (each answered with OK). */
    int boxes;
    /** True once the command has run. */
    std::function<bool(QWidget *)> done;
};

QWidget *activated(QWidget *w)
{
    w->show();
    w->raise();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w)) << w->objectName().toStdString();
    return w;
}

} // namespace

TEST_F(LayoutTest, EveryWindowReachesItsMainCommandByKeyboard)
{
    Form1 *f = openMainWindow();
    const ClosedPort closed;
    const auto page3 = [f]() -> QWidget * {
        activated(f);
        f->OutBar1->SetGroup(1);
        f->sevTabStrip1->SetSelectedItem(3);
        f->rssBeschreibung->SetText(QString());
        f->rssTitel->setFocus(Qt::TabFocusReason);
        return f;
    };
    const QList<KeyRoute> routes = {
        // The description's toolbar between the title and the description: Home is the bold button, End the editor.
        {QStringLiteral("Form1 bold"), page3, [f](QWidget *) -> QWidget * { return f->Coolbar1; }, {Qt::Key_Home, Qt::Key_Space}, 0,
         [f](QWidget *) { return f->rssBeschreibung->Text().contains(QStringLiteral("<b>")); }},
        {QStringLiteral("Form1 editor"), page3, [f](QWidget *) -> QWidget * { return f->Coolbar1; }, {Qt::Key_End, Qt::Key_Return}, 0,
         [](QWidget *) { return editor2::exists() && editor2::instance()->isVisible(); }},
        {QStringLiteral("editor2 bold"), [] { return activated(editor2::instance()); },
         [](QWidget *) -> QWidget * { return editor2::instance()->HTMLed1->Toolbar; }, {Qt::Key_Home, Qt::Key_Space}, 0,
         [](QWidget *) { return editor2::instance()->HTMLed1->Toolbar->ButtonByKey(QStringLiteral("fett"))->isChecked(); }},
        {QStringLiteral("ftp1 connect"),
         [&closed] {
             SettingsStore::set(QStringLiteral("FTP"), QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
             SettingsStore::set(QStringLiteral("FTP"), QStringLiteral("Port"), QString::number(closed.port()));
             return activated(ftp1::instance());
         },
         [](QWidget *) -> QWidget * { return ftp1::instance()->cmdConnect; }, {Qt::Key_Space}, 1,
         [](QWidget *) { return ftp1::instance()->txtStatus->Text().contains(QStringLiteral("Connecting to 127.0.0.1")); }},
        {QStringLiteral("ftpdaten1 add"),
         [] {
             EXPECT_TRUE(FtpProfileFile::write(FtpProfileFile::path(), {FtpProfileFile::sampleProfile()}).has_value());
             ftpdaten1::openFromFtpClient();
             return activated(ftpdaten1::instance());
         },
         [](QWidget *) -> QWidget * { return ftpdaten1::instance()->Coolbar1; }, {Qt::Key_Home, Qt::Key_Right, Qt::Key_Space}, 0,
         [](QWidget *) { return ftpdaten1::instance()->Grid2->HasNewRow(); }},
        {QStringLiteral("ftp_bild_upl save"), [] { return activated(ftp_bild_upl::instance()); },
         [](QWidget *) -> QWidget * { return ftp_bild_upl::instance()->Command1; }, {Qt::Key_Space}, 1,
         [this](QWidget *) { return seam.messageTexts().contains(QStringLiteral("Die Einstellungen wurden gespeichert.")); }},
        {QStringLiteral("auslesen load"), [] { return activated(auslesen::instance()); },
         [](QWidget *) -> QWidget * { return auslesen::instance()->pub_url; }, {Qt::Key_Return}, 1,
         [this](QWidget *) { return seam.messages().size() == 1 && seam.messages().at(0).text.startsWith(QStringLiteral("Fehler beim Download")); }},
        {QStringLiteral("rss_icon button"), [] { return activated(rss_icon::instance()); },
         [](QWidget *) -> QWidget * { return rss_icon::instance()->Image1[0]; }, {Qt::Key_Space}, 0,
         [](QWidget *) { return !rss_icon::instance()->sevText1->Text().isEmpty(); }},
        {QStringLiteral("rss_verkn create"), [] { return activated(rss_verkn::instance()); },
         [](QWidget *) -> QWidget * { return rss_verkn::instance()->Command2; }, {Qt::Key_Space}, 0,
         [](QWidget *) { return !rss_verkn::instance()->sevText3->Text().isEmpty(); }},
        {QStringLiteral("validierung validate"), [] { return activated(validierung::instance()); },
         [](QWidget *) -> QWidget * { return validierung::instance()->Command1; }, {Qt::Key_Space}, 0,
         [this](QWidget *) { return seam.openedUrls().size() == 2; }},
        {QStringLiteral("editor1 take over"), [] { return activated(editor1::instance()); },
         [](QWidget *) -> QWidget * { return editor1::instance()->Coolbar1; }, {Qt::Key_End, Qt::Key_Space}, 0,
         [](QWidget *) { return !editor1::exists() || !editor1::instance()->isVisible(); }},
        {QStringLiteral("direktftp start"), [] { return activated(direktftp::instance()); },
         [](QWidget *) -> QWidget * { return direktftp::instance()->Command4; }, {Qt::Key_Space}, 0,
         [](QWidget *) { return !direktftp::instance()->txtStatus->Text().isEmpty(); }},
        {QStringLiteral("hilfe1 close"), [] { return activated(hilfe1::instance()); },
         [](QWidget *) -> QWidget * { return hilfe1::instance()->Command1; }, {Qt::Key_Space}, 0,
         [](QWidget *) { return !hilfe1::exists() || !hilfe1::instance()->isVisible(); }},
    };
    for (const KeyRoute &route : routes) {
        SCOPED_TRACE(route.window.toStdString());
        seam.clear();
        for (int i = 0; i < route.boxes; ++i)
            seam.answerMessage(Seam::Button::Ok);
        QPointer<QWidget> window = route.open();
        QWidget *command = route.command(window);
        QStringList trail;
        ASSERT_TRUE(tabTo(command, 80, &trail)) << trail.join(QStringLiteral(" > ")).toStdString();
        for (const Qt::Key key : route.keys)
            QTest::keyClick(QApplication::focusWidget(), key);
        QCoreApplication::processEvents();
        EXPECT_TRUE(route.done(window)) << seam.messageTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(seam.allAnswersUsed());
        // A command that closes its window deletes it.
        if (window && window != f)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LayoutTest, AScreenReaderReadsWhatAControlIsFor)
{
    Form1 *f = openMainWindow();
    ftp1 *client = ftp1::instance();
    EXPECT_TRUE(FtpProfileFile::write(FtpProfileFile::path(), {FtpProfileFile::sampleProfile()}).has_value());
    ftpdaten1::openFromFtpClient();
    // A box is read by its label once it is shown: the account panels are opened.
    f->OutBar1->SetGroup(2);
    client->show();
    client->ShortcutBar2->SetSelectedBar(2);
    const auto part = [](QWidget *box, const char *name) { return box->findChild<QWidget *>(QString::fromLatin1(name)); };
    const QList<std::pair<QWidget *, QString>> named = {
        {part(f->usrSprache, "listButton"), QStringLiteral("Sprache auswählen")},
        {part(f->usrErscheinung, "button"), QStringLiteral("Datum einfügen")},
        {part(f->usrlast, "button"), QStringLiteral("Datum einfügen")},
        {part(f->rssErscheinung, "button"), QStringLiteral("Datum einfügen")},
        {part(f->rssGUID, "button"), QStringLiteral("Neue GUID erzeugen")},
        {f->usrTitel->editor(), QStringLiteral("Titel")},
        {f->txtHostName->editor(), QStringLiteral("Host Name/Adresse")},
        {f->Coolbar1, QStringLiteral("Beschreibung bearbeiten")},
        {f->Coolbar1->ButtonWidget(QStringLiteral("fett")), QStringLiteral("Fett an/aus")},
        {f->Coolbar1->ButtonWidget(QStringLiteral("internetlink")), QStringLiteral("Link einfügen")},
        {client->lvwLocale, QStringLiteral("Lokale Dateien")},
        {client->lvwRemote, QStringLiteral("Dateien auf dem Server")},
        {client->txtStatus->editor(), QStringLiteral("Protokoll")},
        {client->txtUserName->editor(), QStringLiteral("Benutzername")},
        {client->txtPassword->editor(), QStringLiteral("Passwort")},
        {ftpdaten1::instance()->Grid2, QStringLiteral("FTP-Profile")},
        {ftpdaten1::instance()->Coolbar1->ButtonWidget(QStringLiteral("neu_grid")), QStringLiteral("Datensatz hinzufügen (Strg+N)")},
    };
    for (const auto &[control, name] : named) {
        ASSERT_NE(control, nullptr) << name.toStdString();
        control->window()->show();
        QCoreApplication::processEvents();
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->text(QAccessible::Name).toStdString(), name.toStdString()) << control->objectName().toStdString();
    }
}

TEST(FitLabelToText, ALabelTooSmallForItsTextGrows)
{
    QWidget window;
    const QString text = QStringLiteral("Soeben wurde folgender RSS-Newsfeed als HTML-Datei erzeugt:");
    QLabel *single = makeLabel(&window, QStringLiteral("single"), text, QRect(10, 10, 60, 8));
    QLabel *wrapped = makeLabel(&window, QStringLiteral("wrapped"), text, QRect(10, 40, 120, 8), true);
    QLabel *roomy = makeLabel(&window, QStringLiteral("roomy"), QStringLiteral("Port:"), QRect(10, 200, 300, 40));
    EXPECT_EQ(single->size(), single->sizeHint());
    EXPECT_EQ(wrapped->width(), 120);
    EXPECT_EQ(wrapped->height(), wrapped->heightForWidth(120));
    EXPECT_GT(wrapped->height(), 2 * wrapped->fontMetrics().height());
    EXPECT_EQ(roomy->geometry(), QRect(10, 200, 300, 40));
    window.show();
    EXPECT_TRUE(layoutProblems(&window).isEmpty()) << layoutProblems(&window).join(QLatin1Char('\n')).toStdString();
}
