#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

/** The rows of the FTP client's remote side, read from the connection's current folder. */
namespace RemoteListing {

struct Row {
    QString name;
    /** As the window shows it: "dd.mm.yy hh:nn", else the listing's own text. */
    QString date;
    qint64 size = 0;
};

struct Listing {
    QList<Row> folders;
    QList<Row> files;
    /** FTPCancel or cancelRequested stopped it: nothing is listed. */
    bool cancelled = false;
};

/**
 * Folders and files of the current folder of handle. A file whose listing date does not read as a date (another
 * language's month names) is asked for its MDTM time stamp; without one its listing text stays.
 */
Listing list(int handle, const QString &host, const QDate &today = QDate::currentDate(),
             const std::function<bool()> &cancelRequested = {});

} // namespace RemoteListing
