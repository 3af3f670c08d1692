#include "windowtest.h"

#include "testenv.h"

#include "app/form1.h"
#include "app/core/pause.h"
#include "app/core/programfolder.h"
#include "app/core/settingsstore.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <algorithm>

void WindowTest::SetUp()
{
    closeAllWindows();
    QDir(ProgramFolder::path()).removeRecursively();
    QDir(SettingsStore::configFolder()).removeRecursively();
    ProgramFolder::ensureInstallationData();
    Pausemachen::SetTimeScale(0.0);
}

void WindowTest::TearDown()
{
    closeAllWindows();
    Pausemachen::SetTimeScale(1.0);
}

QString WindowTest::home(const QString &relative)
{
    return ProgramFolder::file(relative);
}

Form1 *WindowTest::openMainWindow()
{
    Form1 *f = Form1::instance();
    f->show();
    f->Form_Activate();
    return f;
}

void WindowTest::closeAllWindows()
{
    // The main window last: the list's order follows the widgets' addresses, and a window that writes back into the
    // main window would otherwise find it or not from one build to the next.
    QWidgetList windows = QApplication::topLevelWidgets();
    std::stable_partition(windows.begin(), windows.end(), [](const QWidget *w) { return !qobject_cast<const Form1 *>(w); });
    for (QWidget *w : windows)
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
