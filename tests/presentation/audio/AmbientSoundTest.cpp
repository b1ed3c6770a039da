#include <gtest/gtest.h>

#include "presentation/audio/AmbientSoundFixture.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using namespace testsupport;

using AmbientSoundTest = AmbientSoundFixture;

TEST_F(AmbientSoundTest, TheWaitFollowsGameTimeAndStopsWithTheClock) {
    Build(&store);
    Advance(1.0);
    ASSERT_EQ(plays.size(), 1u);
    platform::Time::SetTimeScale(0.0f);
    Advance(10.0);
    EXPECT_EQ(plays.size(), 1u);
    platform::Time::SetTimeScale(2.0f);
    Advance(1.05);  // two more seconds of game time: the wait of 3 s is over
    EXPECT_EQ(plays.size(), 2u);
}

TEST_F(AmbientSoundTest, AShortClipPlaysBackToBackWithOneWarningAndAMissingOneEndsTheLoop) {
    LogCapture log;
    Build(&blip);  // 1.5 s, shorter than the 2 s transition
    Advance(5.0);
    ASSERT_EQ(plays.size(), 4u);  // at 0, 1.5, 3 and 4.5
    for (std::size_t i = 1; i < plays.size(); ++i) {
        EXPECT_GE(plays[i] - plays[i - 1], 1.5f - 1e-3f);
        EXPECT_LE(plays[i] - plays[i - 1], 1.5f + 2 * Step + 1e-3f);
    }
    EXPECT_EQ(log.lines.size(), 1u);

    ambient->audioClip = nullptr;
    Advance(3.0);
    EXPECT_EQ(plays.size(), 4u);
    ambient->audioClip = &blip;  // the loop has ended for good
    Advance(3.0);
    EXPECT_EQ(plays.size(), 4u);
}

}  // namespace
}  // namespace sr
