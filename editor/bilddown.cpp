#include "editor/bilddown.h"

#include "app/ui/busycursor.h"
#include "app/core/httpdownload.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QTemporaryFile>

#include <memory>

namespace Bilddown {

void LoadPictureFromUrl(QLabel *target, const QString &address, const QString &file, bool deleteAfter,
                        const HttpDownload::Watch &watch)
{
    QString path = file;
    std::unique_ptr<QTemporaryFile> temporary;
    if (path.isEmpty()) {
        temporary = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/picXXXXXX"));
        // Without a temporary file there is nothing to show.
        if (!temporary->open()) {
            target->clear();
            return;
        }
        path = temporary->fileName();
        temporary->close();
        temporary->setAutoRemove(deleteAfter);
    }

    QImage image;
    {
        BusyCursor busy;
        if (HttpDownload::downloadToFile(address, path, watch)) {
            QImageReader reader(path);
            reader.setAutoTransform(true);
            image = reader.read();
        }
    }
    if (image.isNull()) {
        target->clear();
    } else {
        QPixmap picture = QPixmap::fromImage(image);
        if (picture.width() > target->width() || picture.height() > target->height())
            picture = picture.scaled(target->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        target->setPixmap(picture);
    }
    if (deleteAfter)
        QFile::remove(path);
}

} // namespace Bilddown
