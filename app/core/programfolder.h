#pragma once

#include <QString>

namespace ProgramFolder {

/** The per-user program folder: $KURIANDO_HOME, else the application data location. */
QString path();

/** Joins the program folder with a relative path such as "\feed\feed.xml" or "daten/autor.dat". */
QString file(const QString &relative);

/** Lays out the installation data that is missing; existing files are never overwritten. */
void ensureInstallationData();

} // namespace ProgramFolder
