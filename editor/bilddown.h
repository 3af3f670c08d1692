#pragma once

#include "app/core/httpdownload.h"

#include <QString>

class QLabel;

/** The picture preview of the insert dialogs. */
namespace Bilddown {

/**
 * Downloads the address (http and https only, bounded) into file, or into a new temporary file when file is empty,
 * and shows it in target, scaled down to fit. A failed download or a file that is no picture empties the preview.
 * With deleteAfter the file is removed again. The download waits in the event loop; watch may cancel it.
 */
void LoadPictureFromUrl(QLabel *target, const QString &address, const QString &file, bool deleteAfter,
                        const HttpDownload::Watch &watch = {});

} // namespace Bilddown
