/*
 * Checks how a failure becomes a cause, a number and a German message. The first tests hand errno
 * values and Qt file errors straight to the mapping functions of Error, and one checks how
 * Expected and Result hold success or failure. The later ones provoke real failures on the file
 * system and compare what TextFile returns. The tests share no state; those that write or read
 * named files work below a folder of their own or one that takes no new file.
 */
#include "app/core/error.h"
#include "app/core/textfile.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>
#include <unistd.h>

namespace {
using Cause = Error::Cause;

struct ErrnoCase {
    int error;
    Cause cause;
    int number;
};

struct FileErrorCase {
    QFileDevice::FileError error;
    int systemError;
    Cause cause;
};
} // namespace

// Several errno values share one cause, such as EACCES, EROFS and EPERM, which all end at 75. A
// value with no cause of its own, here EINVAL, falls to Other with number 0, just as errno 0 does.
TEST(Error, MapsEachErrnoOnceToTheCauseAndTheNumberTheWindowsShow)
{
    const ErrnoCase cases[] = {
        {ENOENT, Cause::PathNotFound, 76},  {ENOTDIR, Cause::PathNotFound, 76}, {ENOSPC, Cause::DiskFull, 61},
        {EDQUOT, Cause::DiskFull, 61},      {EIO, Cause::DeviceError, 57},      {ENXIO, Cause::DriveNotReady, 71},
        {ENODEV, Cause::DriveNotReady, 71}, {EACCES, Cause::AccessDenied, 75},  {EROFS, Cause::AccessDenied, 75},
        {EPERM, Cause::AccessDenied, 75},   {0, Cause::Other, 0},               {EINVAL, Cause::Other, 0},
    };
    for (const ErrnoCase &c : cases) {
        EXPECT_EQ(Error::causeOfErrno(c.error), c.cause) << c.error;
        EXPECT_EQ(Error::numberOf(c.cause), c.number) << c.error;
    }
    // No errno in the table leads to these three causes, so their numbers are checked apart.
    // ENOENT in particular gives PathNotFound, not FileNotFound.
    EXPECT_EQ(Error::numberOf(Cause::FileNotFound), 53);
    EXPECT_EQ(Error::numberOf(Cause::SameFile), 32000);
    EXPECT_EQ(Error::numberOf(Cause::TargetExists), 32001);
}

TEST(Error, FileErrorsMapWithTheSystemReasonFirst)
{
    // The same Qt error can end in different causes: WriteError with ENOSPC is DiskFull, with
    // errno 0 it is Other. With errno 0, ResourceError and PermissionsError still tell enough by
    // themselves.
    const FileErrorCase cases[] = {
        {QFileDevice::WriteError, ENOSPC, Cause::DiskFull},
        {QFileDevice::ResourceError, 0, Cause::DiskFull},
        {QFileDevice::PermissionsError, 0, Cause::AccessDenied},
        {QFileDevice::OpenError, EROFS, Cause::AccessDenied},
        {QFileDevice::WriteError, 0, Cause::Other},
        {QFileDevice::OpenError, 0, Cause::Other},
    };
    for (const FileErrorCase &c : cases)
        EXPECT_EQ(Error::causeOfFileError(c.error, c.systemError), c.cause) << int(c.error) << " " << c.systemError;
}

TEST(Error, ExpectedHoldsTheValueOrTheError)
{
    const Expected<int> value(5);
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, 5);
    const Expected<int> failed(Error(Cause::DiskFull, QStringLiteral("voll")));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().number(), 61);
    EXPECT_EQ(failed.error().message(), QStringLiteral("voll"));
    // A default-built Result means success. One built from an Error is a failure even for Other,
    // whose number is 0, so callers must test the Result itself and not its number.
    EXPECT_TRUE(Result());
    EXPECT_FALSE(Result(Error(Cause::Other, QString())));
}

TEST(Error, AFullDiskIsToldAsSuch)
{
    // /dev/full refuses every write with ENOSPC; written to directly, since a whole-file write would only
    // replace the device node.
    QFile full(QStringLiteral("/dev/full"));
    // Unbuffered sends the bytes to the device inside write(). With a buffer QFile could accept
    // them and meet the error only when flushing, and write() would not return -1.
    if (!full.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        GTEST_SKIP() << "no /dev/full";
    // Cleared so that a value left by an earlier call cannot pass for the reason of this write.
    errno = 0;
    EXPECT_EQ(full.write(QByteArray(4096, 'x')), -1);
    const Cause cause = Error::causeOfFileError(full.error(), errno);
    EXPECT_EQ(cause, Cause::DiskFull);
    EXPECT_EQ(Error::numberOf(cause), 61);
}

TEST(Error, WritesThatFailTellTheirCause)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("err"));
    TestEnv::writeBytes(dir + QStringLiteral("/datei"), "x");
    QDir(dir).mkpath(QStringLiteral("ordner"));

    struct Case {
        const char *name;
        QString target;
        Cause cause;
    };
    // The second case uses a plain file as a folder and must give the same cause as a folder that
    // is missing. The third finds a folder where the file should go, which has no cause of its
    // own.
    const Case cases[] = {
        {"missing folder", dir + QStringLiteral("/fehlt/feed.xml"), Cause::PathNotFound},
        {"file as folder", dir + QStringLiteral("/datei/feed.xml"), Cause::PathNotFound},
        {"folder as target", dir + QStringLiteral("/ordner"), Cause::Other},
    };
    for (const Case &c : cases) {
        const TextFile::WriteResult written = TextFile::writeBytes(c.target, "neu");
        ASSERT_FALSE(written) << c.name;
        EXPECT_EQ(written.error().cause(), c.cause) << c.name;
        EXPECT_TRUE(written.error().message().startsWith(QStringLiteral("Die Datei \"") + c.target
                                                         + QStringLiteral("\" konnte nicht geschrieben werden: ")))
            << c.name;
    }
    // The file that stood in for a folder must keep its single byte.
    EXPECT_EQ(TestEnv::readBytes(dir + QStringLiteral("/datei")), QByteArray("x"));
}

TEST(Error, AReadOnlyFolderIsToldAsNoAccess)
{
    // Folder permissions do not stop root; a folder of the kernel's that takes no new file stops everyone.
    QString folder;
    if (geteuid() != 0) {
        folder = TestEnv::makeDir(QStringLiteral("nurlesen"));
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                          | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    } else if (QFileInfo(QStringLiteral("/sys/kernel")).isDir()) {
        folder = QStringLiteral("/sys/kernel");
    } else {
        GTEST_SKIP() << "no read-only folder for root";
    }
    const QString target = folder + QStringLiteral("/kuriando-feed.xml");
    const TextFile::WriteResult written = TextFile::writeBytes(target, "neu");
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().cause(), Cause::AccessDenied) << written.error().message().toStdString();
    EXPECT_EQ(written.error().number(), 75);
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(Error, ReadsThatFailTellTheirCause)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("errlesen"));
    const TextFile::ReadResult missing = TextFile::read(dir + QStringLiteral("/fehlt.txt"));
    ASSERT_FALSE(missing);
    // A missing file is FileNotFound when reading, although causeOfErrno turns ENOENT into
    // PathNotFound.
    EXPECT_EQ(missing.error().cause(), Cause::FileNotFound);
    EXPECT_EQ(missing.error().message(), QStringLiteral("Die Datei \"%1/fehlt.txt\" konnte nicht gelesen werden.").arg(dir));
    const TextFile::ReadResult folder = TextFile::read(dir);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().message(), QStringLiteral("Die Datei \"%1\" konnte nicht gelesen werden.").arg(dir));
}
