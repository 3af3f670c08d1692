#pragma once

#include "app/core/error.h"

#include <QString>
#include <QStringList>

/** The program's local picture folder ("\images\"). */
namespace PictureFolder {

/** The folder as the windows show it, with its final "/". */
QString shownPath();

/**
 * Removes the files and links directly in folder (a link itself, never what it points to); subfolders stay.
 * The names removed, in order; on failure PathNotFound ("76 Pfad nicht gefunden: …") or AccessDenied
 * ("75 Die Datei … konnte nicht gelöscht werden: …"), the files after the failing one left as they are.
 */
Expected<QStringList> clean(const QString &folder);

} // namespace PictureFolder
