#include "layoutcheck.h"
#include "modalwindows.h"
#include "windowtest.h"

#include "app/anzahl1.h"
#include "app/controls.h"
#include "app/anzeigen.h"
#include "app/copyright1.h"
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/hilfe1.h"
#include "app/moddraw.h"
#include "app/noticewindow.h"
#include "app/widgets/grid.h"
#include "app/widgets/outbar.h"
#include "app/widgets/sevtabstrip.h"
#include "app/widgets/sevtext.h"
#include "app/core/settingsstore.h"
#include "ftp/direktftp.h"
#include "tools/neues_format.h"
#include "tools/neues_format2.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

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

TEST_F(LayoutTest, EveryOtherWindow)
{
    openMainWindow();
    const QList<std::pair<QString, std::function<QWidget *()>>> windows = {
        {QStringLiteral("frmSplash"), [] { return frmSplash::instance(); }},
        {QStringLiteral("hilfe1"), [] { return hilfe1::instance(); }},
        {QStringLiteral("anzahl1"), [] { return anzahl1::instance(); }},
        {QStringLiteral("anzeigen"), [] { return anzeigen::instance(); }},
        {QStringLiteral("neues_format"), [] { return neues_format::instance(); }},
        {QStringLiteral("neues_format2"), [] { return neues_format2::instance(); }},
        {QStringLiteral("direktftp"), [] { return direktftp::instance(); }},
    };
    for (const auto &[name, make] : windows) {
        QWidget *w = make();
        expectSound(w, name);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    copyright1 *about = copyright1::instance();
    for (int page = 1; page <= about->sevTabStrip1->count(); ++page) {
        about->sevTabStrip1->SetSelectedItem(page);
        expectSound(about, QStringLiteral("copyright1 page %1").arg(page));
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
