#include "tools/core/newsconversion.h"

#include "app/feed/newsfile.h"

#include <QSaveFile>

#include <cerrno>
#include <cmath>

namespace NewsConversion {

Result write(const QString &path, int rowCount, const std::function<QString(int)> &rowAt,
             const std::function<void(int percent)> &afterRow)
{
    const double step = rowCount > 0 ? 100.0 / rowCount : 0.0;
    QSaveFile file(path);
    errno = 0;
    bool ok = file.open(QIODevice::WriteOnly);
    // errno right after the failing call: the window's callback may change it.
    int failure = errno;
    for (int i = 0; i < rowCount && ok; ++i) {
        const QByteArray line = (NewsFile::lineFromRow(rowAt(i)) + QLatin1String("\r\n")).toUtf8();
        errno = 0;
        ok = file.write(line) == line.size();
        failure = errno;
        if (afterRow)
            afterRow(int(std::nearbyint((i + 1) * step)));
    }
    if (ok) {
        errno = 0;
        ok = file.commit();
        failure = errno;
    }
    if (!ok)
        return Error(Error::causeOfFileError(file.error(), failure), file.errorString());
    return {};
}

} // namespace NewsConversion
