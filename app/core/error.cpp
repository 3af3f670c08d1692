#include "app/core/error.h"

#include <cerrno>

int Error::numberOf(Cause cause)
{
    // The numbers the windows show with their failure texts.
    switch (cause) {
    case Cause::FileNotFound: return 53;
    case Cause::DeviceError: return 57;
    case Cause::DiskFull: return 61;
    case Cause::DriveNotReady: return 71;
    case Cause::PermissionDenied: return 70;
    case Cause::AccessDenied: return 75;
    case Cause::PathNotFound: return 76;
    case Cause::SameFile: return 32000;
    case Cause::TargetExists: return 32001;
    case Cause::Other:
    case Cause::Refused:
    case Cause::ConnectionFailed:
    case Cause::Server:
    case Cause::Cancelled: return 0;
    }
    return 0;
}

Error::Cause Error::causeOfErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR: return Cause::PathNotFound;
    case ENOSPC:
    case EDQUOT: return Cause::DiskFull;
    case EIO: return Cause::DeviceError;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
        return Cause::DriveNotReady;
    case EACCES:
    case EPERM:
    case EROFS: return Cause::AccessDenied;
    default: return Cause::Other;
    }
}

Error::Cause Error::causeOfFileError(QFileDevice::FileError error, int systemError)
{
    if (const Cause fromSystem = causeOfErrno(systemError); fromSystem != Cause::Other)
        return fromSystem;
    switch (error) {
    case QFileDevice::PermissionsError: return Cause::AccessDenied;
    case QFileDevice::ResourceError: return Cause::DiskFull; // what Qt reports for ENOSPC
    default: return Cause::Other;
    }
}
