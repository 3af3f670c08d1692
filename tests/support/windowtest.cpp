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
    // The main window goes last, as at the program's end: an open editor hands its text back to it first.
    // (The set of top-level windows has no order of its own.)
    QWidgetList windows = QApplication::topLevelWidgets();
    std::stable_partition(windows.begin(), windows.end(), [](const QWidget *w) { return w->objectName() != QLatin1String("Form1"); });
    for (QWidget *w : windows)
        w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}
