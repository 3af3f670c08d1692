#include "app/core/programfolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

static void initInstallationResources()
{
    // The resources live in a static library: register them explicitly.
    Q_INIT_RESOURCE(kuriando);
}

namespace ProgramFolder {

QString path()
{
    const QString home = qEnvironmentVariable("KURIANDO_HOME");
    if (!home.isEmpty())
        return QDir::cleanPath(home);
    QString location = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir::cleanPath(location + QStringLiteral("/Kuriando"));
}

QString file(const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    if (rel.isEmpty())
        return path();
    return path() + QLatin1Char('/') + rel;
}

void ensureInstallationData()
{
    initInstallationResources();
    QDir dir;
    for (const char *sub : {"", "feed", "images", "daten", "hilfe", "grafiken"})
        dir.mkpath(file(QString::fromLatin1(sub)));
    for (const char *name : {"daten/sprache.dat", "hilfe/index.htm", "grafiken/ampel.gif"}) {
        const QString target = file(QString::fromLatin1(name));
        if (QFile::exists(target))
            continue;
        const QString resource = QStringLiteral(":/install/") + QString::fromLatin1(name);
        if (QFile::copy(resource, target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

} // namespace ProgramFolder
