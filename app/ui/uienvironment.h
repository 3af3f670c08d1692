#pragma once

#include <QIcon>
#include <QString>

/** What every window relies on and the application sets up once at start: German standard texts, icons, placement. */
namespace UiEnvironment {

/** Loads Qt's German translations, sets the icon theme and the program's own icon, places every window. */
void install();

/** Whether Qt's German translations were found and loaded. */
bool germanTranslationsLoaded();

/** An icon of the installed freedesktop theme by its standard name. */
QIcon themeIcon(const QString &name);

/** The program's own picture. */
QIcon programIcon();

} // namespace UiEnvironment
