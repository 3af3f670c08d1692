/*
 * Runs the steps of FeedCopy on real files and checks the outcome on disk as well as the returned
 * error. The first test goes through the steps in order for a table of source and target pairs,
 * where a failing pair must leave its target as it was. The second calls the copy step alone,
 * without the checks before it, and expects the existing target to be replaced.
 */
#include "app/feed/feedcopy.h"
#include "testenv.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace {
using Cause = Error::Cause;
using FeedCopy::Step;

// The CR LF at the end shows whether the copy is made byte for byte; a conversion of line ends
// would change it.
const QByteArray kFeed = QByteArrayLiteral("<rss>der Feed</rss>\r\n");

/** The steps run in order until one fails, as the save command runs them when nothing is ignored. */
Result runAll(const QString &source, const QString &target)
{
    // The first failing step decides the reason reported, and no later step runs, so a failed
    // check keeps the copy from being reached.
    for (const Step step : FeedCopy::kSteps) {
        Result done = FeedCopy::run(step, source, target);
        if (!done)
            return done;
    }
    return {};
}
} // namespace

TEST(FeedCopy, EachReasonHasItsCauseAndTheTargetStaysAsItWas)
{
    const QString dir = TestEnv::makeDir(QStringLiteral("copy"));
    const QString feed = dir + QStringLiteral("/feed.xml");
    TestEnv::writeBytes(feed, kFeed);
    TestEnv::writeBytes(dir + QStringLiteral("/vorhanden.xml"), "alt");
    TestEnv::writeBytes(dir + QStringLiteral("/datei"), "x");

    struct Case {
        const char *name;
        QString source;
        QString target;
        // Without a value the copy must succeed, and number is not looked at.
        std::optional<Cause> cause;
        int number;
    };
    // The other spelling climbs out of the folder and back in, so it depends on makeDir giving a
    // folder whose last part is "copy".
    const Case cases[] = {
        {"new file", feed, dir + QStringLiteral("/kopie.xml"), std::nullopt, 0},
        {"same file", feed, feed, Cause::SameFile, 32000},
        {"same file by another spelling", feed, dir + QStringLiteral("/../copy/./feed.xml"), Cause::SameFile, 32000},
        {"existing target", feed, dir + QStringLiteral("/vorhanden.xml"), Cause::TargetExists, 32001},
        {"missing folder", feed, dir + QStringLiteral("/fehlt/kopie.xml"), Cause::PathNotFound, 76},
        {"file as folder", feed, dir + QStringLiteral("/datei/kopie.xml"), Cause::PathNotFound, 76},
        {"missing feed", dir + QStringLiteral("/kein.xml"), dir + QStringLiteral("/kopie2.xml"), Cause::FileNotFound, 53},
    };
    for (const Case &c : cases) {
        // Taken before the run, since afterwards a changed or newly made target could no longer be
        // told from the old state.
        const bool existed = QFileInfo::exists(c.target);
        const QByteArray before = existed ? TestEnv::readBytes(c.target) : QByteArray();
        const Result done = runAll(c.source, c.target);
        if (!c.cause) {
            EXPECT_TRUE(done) << c.name;
            EXPECT_EQ(TestEnv::readBytes(c.target), kFeed) << c.name;
            continue;
        }
        ASSERT_FALSE(done) << c.name;
        EXPECT_EQ(done.error().cause(), *c.cause) << c.name;
        EXPECT_EQ(done.error().number(), c.number) << c.name;
        EXPECT_EQ(QFileInfo::exists(c.target), existed) << c.name;
        if (existed) {
            EXPECT_EQ(TestEnv::readBytes(c.target), before) << c.name;
        }
    }
}

TEST(FeedCopy, ACopyOverAnExistingFileReplacesItWhole)
{
    // The step a user reaches by ignoring "Die Zieldatei existiert bereits!".
    const QString dir = TestEnv::makeDir(QStringLiteral("copy2"));
    TestEnv::writeBytes(dir + QStringLiteral("/feed.xml"), kFeed);
    // Longer than the 21 bytes of the feed, so writing over it without cutting it off would leave
    // a visible tail.
    TestEnv::writeBytes(dir + QStringLiteral("/ziel.xml"), "alt und länger als der Feed, alt und länger");
    EXPECT_TRUE(FeedCopy::run(Step::Copy, dir + QStringLiteral("/feed.xml"), dir + QStringLiteral("/ziel.xml")));
    EXPECT_EQ(TestEnv::readBytes(dir + QStringLiteral("/ziel.xml")), kFeed);
    // Hidden files count too, so a temporary file left behind under a dotted name would make this
    // more than two.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 2);
}
