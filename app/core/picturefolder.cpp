#include "app/core/picturefolder.h"

#include "app/core/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PictureFolder {

QString shownPath()
{
    return ProgramFolder::file(QStringLiteral("\\images")) + QLatin1Char('/');
}

Expected<QStringList> clean(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists()) {
        return Error(Error::Cause::PathNotFound, QString::number(Error::numberOf(Error::Cause::PathNotFound))
                                                     + QStringLiteral(" Pfad nicht gefunden: ") + folder + QLatin1Char('/'));
    }
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QStringList removed;
    for (const QFileInfo &entry : entries) {
        if (!entry.isSymLink() && !entry.isFile())
            continue;
        QFile file(entry.absoluteFilePath());
        if (!file.remove()) {
            return Error(Error::Cause::AccessDenied, QString::number(Error::numberOf(Error::Cause::AccessDenied))
                                                         + QStringLiteral(" Die Datei ") + entry.fileName()
                                                         + QStringLiteral(" konnte nicht gelöscht werden: ")
                                                         + file.errorString());
        }
        removed.append(entry.fileName());
    }
    return removed;
}

} // namespace PictureFolder
