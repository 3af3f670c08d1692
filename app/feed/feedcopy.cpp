/*
 * Carries out one step of copying a file: compare the two paths, look for an existing target, or
 * read the source whole and hand its bytes to TextFile. No state is kept between calls, so the
 * caller sets the order and may repeat or leave out a step.
 */
#include "app/feed/feedcopy.h"

#include "app/core/textfile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace FeedCopy {

namespace {
Result copy(const QString &source, const QString &target)
{
    QFile in(source);
    // Cleared so that the errno given to causeOfFileError cannot be left over from an earlier
    // call.
    errno = 0;
    if (!in.open(QIODevice::ReadOnly)) {
        if (!in.exists())
            return Error(Error::Cause::FileNotFound, in.errorString());
        return Error(Error::causeOfFileError(in.error(), errno), in.errorString());
    }
    // readAll also returns what it got before a failure, so the error is checked before the target
    // is written; otherwise a cut copy could pass as a whole one.
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return Error(Error::Cause::DeviceError, in.errorString());
    in.close();
    return TextFile::writeBytes(target, bytes);
}
} // namespace

Result run(Step step, const QString &source, const QString &target)
{
    switch (step) {
    case Step::CheckSame:
        // One file by another spelling ("..", a link) is the same file too.
        if (target == source || (QFileInfo::exists(target) && QFileInfo(target) == QFileInfo(source)))
            return Error(Error::Cause::SameFile, QString());
        return {};
    case Step::CheckExists:
        if (QFileInfo::exists(target))
            return Error(Error::Cause::TargetExists, QString());
        return {};
    case Step::Copy: return copy(source, target);
    }
    return {};
}

} // namespace FeedCopy
