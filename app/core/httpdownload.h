#pragma once

#include "app/core/error.h"

#include <QString>
#include <QtGlobal>

#include <functional>

/** The program's one download from a web address: http and https only, bounded in size and time. */
namespace HttpDownload {

struct Limits {
    qint64 maxBytes = 20 * 1024 * 1024;
    int connectSeconds = 30;
    int stallSeconds = 30;
    // A server that trickles would hold the window for as long as it likes.
    int totalSeconds = 30;
};

void setLimits(const Limits &limits);
Limits limits();

/** The HTTP status of a download that arrived whole, or why it did not (Cancelled when the watch ended it). */
using Result = Expected<long>;

/** Looks at a running download from the calling thread (every 50 ms, with the bytes received so far);
 *  false cancels it. */
using Watch = std::function<bool(qint64 received)>;

/** Downloads the address into the target; the target is replaced only when the whole body arrived. The wait runs
 *  the calling thread's event loop. */
Result downloadToFile(const QString &url, const QString &targetPath, const Watch &watch = {});

} // namespace HttpDownload
