#include "app/core/programfolder.h"
#include "app/frmsplash.h"
#include "app/ui/uienvironment.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The description editor's browser engine shares its OpenGL contexts; it asks for this before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kuriando"));
    QApplication::setOrganizationName(QStringLiteral("Kuriando"));
    QApplication::setApplicationVersion(QStringLiteral(KURIANDO_VERSION));
    UiEnvironment::install();
    ProgramFolder::ensureInstallationData();
    frmSplash::instance()->show();
    return app.exec();
}
