#include "app/core/pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// A zero timer fires as soon as the event loop runs: whether it fired tells whether the pause ran the loop.
struct PendingEvent {
    QObject receiver;
    bool fired = false;
    PendingEvent() { QTimer::singleShot(0, &receiver, [this] { fired = true; }); }
};
} // namespace

TEST(Pause, NoTimeReturnsWithoutRunningTheEventLoop)
{
    for (const float seconds : {0.0f, -1.0f, -3.5f}) {
        PendingEvent pending;
        Pausemachen::PauseSeconds(seconds);
        EXPECT_FALSE(pending.fired) << seconds;
        QCoreApplication::processEvents();
        EXPECT_TRUE(pending.fired) << seconds;
    }
}

TEST(Pause, AShortPauseRunsTheEventsUntilItsTimeIsUp)
{
    PendingEvent pending;
    QElapsedTimer timer;
    timer.start();
    Pausemachen::PauseSeconds(0.05f);
    EXPECT_TRUE(pending.fired);
    // The end time is held in single precision: near midnight's 86,400 s it is a few milliseconds coarse.
    EXPECT_GE(timer.elapsed(), 30);
}

TEST(Pause, APauseShortenedToNothingStillRunsTheEvents)
{
    Pausemachen::SetTimeScale(0.0);
    PendingEvent pending;
    Pausemachen::PauseSeconds(0.5f);
    Pausemachen::SetTimeScale(1.0);
    EXPECT_TRUE(pending.fired);
}
