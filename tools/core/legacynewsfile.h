#pragma once

#include <QString>
#include <QStringList>

/** The older news-file layout: the 13 fields joined by ";". */
namespace LegacyNewsFile {

/** A line of the older layout as a row text (";" becomes TAB). */
QString rowFromLine(const QString &line);

struct ReadResult {
    bool ok = false;
    QStringList rows;
    QString error;
};

ReadResult read(const QString &path);

} // namespace LegacyNewsFile
