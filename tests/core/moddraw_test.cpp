#include "app/core/moddraw_values.h"
#include "app/core/pause.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

TEST(ModDraw, SignedWordsAndColourChannels)
{
    EXPECT_EQ(modDraw::ToSignedWord(0), 0);
    EXPECT_EQ(modDraw::ToSignedWord(32767), 32767);
    EXPECT_EQ(modDraw::ToSignedWord(32768), -32768);
    EXPECT_EQ(modDraw::ToSignedWord(65280), -256);
    EXPECT_EQ(modDraw::ToSignedWord(65535), -1);
    // 0x00BBGGRR: red from the lowest byte.
    EXPECT_EQ(modDraw::ChannelWord(0x0000FF, 0), -256);
    EXPECT_EQ(modDraw::ChannelWord(0x000100, 8), 256);
    EXPECT_EQ(modDraw::ChannelWord(0x7F0000, 16), 32512);
}

TEST(ModDraw, SystemColoursComeFromTheLookup)
{
    auto lookup = [](int index) { return std::uint32_t(0x112233 + index); };
    EXPECT_EQ(modDraw::ResolveColor(0x8000000F, lookup), 0x112233u + 15);
    EXPECT_EQ(modDraw::ResolveColor(0x00C0FFEE, lookup), 0x00C0FFEEu);
}

TEST(Pause, ZeroOrLessReturnsAtOnceAndShortPausesEnd)
{
    QElapsedTimer timer;
    timer.start();
    Pausemachen::PauseSeconds(0);
    Pausemachen::PauseSeconds(-3);
    Pausemachen::PauseSeconds(0.05f);
    // The end time is held in single precision: near midnight's 86,400 s it is a few milliseconds coarse.
    EXPECT_GE(timer.elapsed(), 30);
}

TEST(Pause, ZeroOrLessRunsNoEvents)
{
    bool fired = false;
    QObject receiver;
    QTimer::singleShot(0, &receiver, [&fired] { fired = true; });
    Pausemachen::PauseSeconds(0);
    Pausemachen::PauseSeconds(-1);
    EXPECT_FALSE(fired);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
}
