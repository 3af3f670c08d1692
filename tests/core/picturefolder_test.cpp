/*
 * Checks the emptying of a picture folder. PictureFolder::clean removes the files directly inside
 * it, hidden ones and links included, and returns their names; subfolders and the targets of links
 * must survive. If the folder is missing or a file cannot be removed, it returns an error with a
 * cause and a message instead of the list.
 */
#include "app/core/picturefolder.h"
#include "testenv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

TEST(PictureFolder, RemovesFilesAndLinksButNoFolderAndNothingOutside)
{
    const QString outside = TestEnv::makeDir(QStringLiteral("aussen"));
    TestEnv::writeBytes(outside + QStringLiteral("/wichtig.jpg"), "wichtig");

    struct Case {
        const char *name;
        QStringList files;
        bool link;
        // In sorted order, as the test sorts the returned names before comparing. ".versteckt"
        // comes first because "." sorts before letters.
        QStringList removed;
    };
    const Case cases[] = {
        {"empty", {}, false, {}},
        {"pictures and a hidden file", {QStringLiteral("a.jpg"), QStringLiteral("b.png"), QStringLiteral(".versteckt")},
         false, {QStringLiteral(".versteckt"), QStringLiteral("a.jpg"), QStringLiteral("b.png")}},
        {"a link", {QStringLiteral("c.gif")}, true, {QStringLiteral("c.gif"), QStringLiteral("link.jpg")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = TestEnv::makeDir(QStringLiteral("images"));
        for (const QString &name : c.files)
            TestEnv::writeBytes(folder + QLatin1Char('/') + name, "x");
        // The subfolder exists in all cases, so "empty" means a folder without files of its own.
        // Its file shows that the cleaning does not descend.
        TestEnv::writeBytes(folder + QStringLiteral("/unter/bleibt.gif"), "d");
        if (c.link) {
            // The link itself has to go, but the file it points to is read again below and must be
            // intact.
            ASSERT_TRUE(QFile::link(outside + QStringLiteral("/wichtig.jpg"), folder + QStringLiteral("/link.jpg")));
        }
        const Expected<QStringList> removed = PictureFolder::clean(folder);
        ASSERT_TRUE(removed);
        QStringList sorted = *removed;
        sorted.sort();
        EXPECT_EQ(sorted, c.removed);
        // System is needed to list links whose target is gone; without it such a leftover would go
        // unnoticed.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
        EXPECT_EQ(TestEnv::readBytes(folder + QStringLiteral("/unter/bleibt.gif")), QByteArray("d"));
        EXPECT_EQ(TestEnv::readBytes(outside + QStringLiteral("/wichtig.jpg")), QByteArray("wichtig"));
    }
}

TEST(PictureFolder, AMissingFolderIsPathNotFound)
{
    const QString folder = TestEnv::root() + QStringLiteral("/gibtsnicht");
    const Expected<QStringList> removed = PictureFolder::clean(folder);
    ASSERT_FALSE(removed);
    EXPECT_EQ(removed.error().cause(), Error::Cause::PathNotFound);
    // The path in the message ends in a slash although the folder was passed without one.
    EXPECT_EQ(removed.error().message(), QStringLiteral("76 Pfad nicht gefunden: ") + folder + QLatin1Char('/'));
}

TEST(PictureFolder, AFileThatCannotGoIsNamed)
{
    // Root may delete in a folder without write permission, so the failure could not be produced.
    if (geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not stop root";
    const QString folder = TestEnv::makeDir(QStringLiteral("fest"));
    TestEnv::writeBytes(folder + QStringLiteral("/a.jpg"), "a");
    // Deleting a file needs write permission on its folder, not on the file. Read and execute stay
    // set, so a.jpg can still be found and the failure comes at its removal.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const Expected<QStringList> removed = PictureFolder::clean(folder);
    // Restored before the assertions: a failed ASSERT leaves the test at once and would keep the
    // folder locked.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_FALSE(removed);
    EXPECT_EQ(removed.error().cause(), Error::Cause::AccessDenied);
    EXPECT_TRUE(removed.error().message().startsWith(QStringLiteral("75 Die Datei a.jpg konnte nicht gelöscht werden: ")));
}
