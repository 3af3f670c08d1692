/*
 * Sets up the application-wide look: Qt's German texts, icon theme, window icon and window
 * placement. install() needs an existing QApplication, and should run before themeIcon(), which
 * searches the theme set there.
 */
#include "app/ui/uienvironment.h"

#include "app/ui/windowplacement.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace UiEnvironment {

namespace {
// A theme from a Debian package, named explicitly so that it also works without a desktop session and offscreen.
const QString kIconTheme = QStringLiteral("Tango");
bool s_translationsLoaded = false;
} // namespace

void install()
{
    if (!s_translationsLoaded) {
        auto *translator = new QTranslator(qApp);
        // A failed load leaves the flag false, so a later install() tries again; after a success
        // no second translator is added.
        s_translationsLoaded = translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        if (s_translationsLoaded)
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }

    QStringList paths = QIcon::themeSearchPaths();
    for (const QString &dir : {QStringLiteral("/usr/share/icons"), QStringLiteral("/usr/local/share/icons")}) {
        // Adds only directories that exist and are not listed yet, so repeated calls do not
        // lengthen the search path.
        if (!paths.contains(dir) && QDir(dir).exists())
            paths.append(dir);
    }
    QIcon::setThemeSearchPaths(paths);
    QIcon::setThemeName(kIconTheme);
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    QApplication::setWindowIcon(programIcon());
    WindowPlacement::install();
}

bool germanTranslationsLoaded()
{
    return s_translationsLoaded;
}

QIcon themeIcon(const QString &name)
{
    return QIcon::fromTheme(name);
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/kuriando.png"));
}

} // namespace UiEnvironment
