// A timed command: what main() does up to the main window shown, then quits. Linked as the program is, so that
// the time includes loading and relocating the same libraries. Run it as a whole process (run_startup_bench.sh).
#include "app/core/programfolder.h"
#include "app/form1.h"
#include "app/frmsplash.h"
#include "app/ui/uienvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

int main(int argc, char **argv)
{
    QTemporaryDir root;
    qputenv("KURIANDO_HOME", (root.path() + QStringLiteral("/home")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (root.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (root.path() + QStringLiteral("/data")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kuriando"));
    QApplication::setOrganizationName(QStringLiteral("Kuriando"));
    UiEnvironment::install();
    ProgramFolder::ensureInstallationData();
    // Not the first start: the splash goes straight to the main window.
    QDir().mkpath(root.path() + QStringLiteral("/home"));
    QFile marker(root.path() + QStringLiteral("/home/umwandlung.dat"));
    if (!marker.open(QIODevice::WriteOnly))
        return 1;
    marker.close();
    frmSplash::instance()->show();
    frmSplash::instance()->Timer1_Timer();
    if (!Form1::exists() || !Form1::instance()->isVisible())
        return 1;
    QTimer::singleShot(0, &app, &QCoreApplication::quit);
    return app.exec();
}
