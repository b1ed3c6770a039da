/*
 * Drives InterstitialAdPlacement by raising level transitions, then reads the countdown in its
 * timer and the AdRequested records it sends. A request goes out at a transition once the wait has
 * run down and the saved level index has reached 4. AdFinished answers then lengthen the wait,
 * clear it or leave it alone. The saved level index and the time scale are global state, so Build
 * sets the one and TearDown restores the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "platform/time/Time.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/InterstitialAdPlacement.h"

namespace sr {
namespace {

// The placement alone; its requests are journaled, nobody answers them.
class InterstitialAdPlacementTest : public adstest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // Gives lines such as "AdRequested Interstitial LevelTransition", with the record's name
        // in front, which is the text the tests compare.
        journal->Watch<AdRequested>(
            [](const AdRequested& record) { return std::string(ToString(record.AdType)) + " " + record.SourceId; });
    }
    void TearDown() override {
        // The scale is static: a test that paused the game would otherwise leave it at 0 for the
        // next one.
        platform::Time::SetTimeScale(1.0f);
        AdsFixture::TearDown();
    }
    // The scene owns the component behind the returned reference, so the reference must not be
    // used once its object is destroyed.
    InterstitialAdPlacement& Build(int levelIndex) {
        GameState::Default().Get<LevelIndexSavable>().SetValue(levelIndex);
        return scene().CreateObject("InterstitialAdPlacement").AddComponent<InterstitialAdPlacement>();
    }
    std::vector<std::string> Requests() const { return journal->Starting("AdRequested"); }
    // The level transition ends: one chance to show an interstitial.
    static void Transition() { LevelTransitionFinished::Raise(); }
};

TEST_F(InterstitialAdPlacementTest, TheFirstInterstitialWaitsThirtySecondsOfUnscaledTime) {
    const InterstitialAdPlacement& placement = Build(4);
    platform::Time::SetTimeScale(0.0f);  // a paused game keeps counting
    Run(29.5, 0.1);
    Transition();
    EXPECT_TRUE(Requests().empty());
    // 29.5 + 0.6 makes 30.1 seconds, one step past the threshold, so rounding in the 0.1 steps
    // cannot hold the request back.
    Run(0.6, 0.1);
    Transition();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"AdRequested Interstitial LevelTransition"}));
    EXPECT_EQ(placement.timer, placement.repeatedInterval) << "the request itself starts the next wait";
    Transition();
    EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(InterstitialAdPlacementTest, TheCountdownCarriesOverToThePlacementOfTheNextScene) {
    InterstitialAdPlacement& first = Build(4);
    Run(20.0, 0.1);
    scene().DestroyImmediate(first.gameObject());
    const InterstitialAdPlacement& second = Build(4);
    // 30 - 20 leaves 10; the tolerance of 0.15 allows for about one step of 0.1. The 10.2 seconds
    // run next exceed even 10.15.
    EXPECT_NEAR(second.timer, 10.0f, 0.15f) << "the next scene's placement goes on from what was left";
    Run(10.2, 0.1);
    Transition();
    EXPECT_EQ(Requests(), (std::vector<std::string>{"AdRequested Interstitial LevelTransition"}));
}

TEST_F(InterstitialAdPlacementTest, NoInterstitialBeforeLevelIndexFour) {
    InterstitialAdPlacement& placement = Build(3);
    // With the timer long overdue, only the level index can hold the request back.
    placement.timer = -100.0f;
    Transition();
    EXPECT_TRUE(Requests().empty());
    // The same placement now asks, so the index is read at the transition, and the refused
    // transition has not restarted the wait.
    GameState::Default().Get<LevelIndexSavable>().SetValue(4);
    Transition();
    EXPECT_EQ(Requests().size(), 1u);
}

struct TimerCase {
    const char* name;
    float timerBefore;
    AdType type;
    AdResult result;
    float timerAfter;
};

class InterstitialAdPlacementTimer : public InterstitialAdPlacementTest,
                                     public ::testing::WithParamInterface<TimerCase> {};

TEST_P(InterstitialAdPlacementTimer, EveryAnswerMovesTheWaitWhateverItsSource) {
    InterstitialAdPlacement& placement = Build(4);
    placement.timer = GetParam().timerBefore;
    // "Revive" is not the placement's own source "LevelTransition", so type and result alone
    // decide what happens to the timer.
    AdFinished::Raise(GetParam().type, GetParam().result, "Revive");
    EXPECT_FLOAT_EQ(placement.timer, GetParam().timerAfter);
}

// A watched ad sets a minimum wait, not a fixed one. For an interstitial that is max(timer, 60): 5
// becomes 60 and 75 stays. For a rewarded ad it is max(timer, 20): -3 becomes 20 and 45 stays. A
// failed interstitial drops the wait to 0, while a failed or skipped rewarded ad leaves it as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Answers, InterstitialAdPlacementTimer,
    ::testing::Values(
        TimerCase{"ShownInterstitialWaitsAMinute", 5, AdType::Interstitial, AdResult::Watched, 60},
        TimerCase{"ShownInterstitialKeepsALongerWait", 75, AdType::Interstitial, AdResult::Watched, 75},
        TimerCase{"FailedInterstitialTriesAtTheNextTransition", 60, AdType::Interstitial, AdResult::NotReady, 0},
        TimerCase{"NoConnectionInterstitialTriesAgain", 60, AdType::Interstitial, AdResult::NoConnection, 0},
        TimerCase{"WatchedRewardedPostponesToTwentySeconds", -3, AdType::Rewarded, AdResult::Watched, 20},
        TimerCase{"WatchedRewardedKeepsALongerWait", 45, AdType::Rewarded, AdResult::Watched, 45},
        TimerCase{"SkippedRewardedChangesNothing", -3, AdType::Rewarded, AdResult::Skipped, -3},
        TimerCase{"NotReadyRewardedChangesNothing", 7, AdType::Rewarded, AdResult::NotReady, 7}),
    [](const ::testing::TestParamInfo<TimerCase>& info) { return info.param.name; });

TEST_F(InterstitialAdPlacementTest, AFailedInterstitialIsTriedAgainAtTheNextTransitionThroughTheSdk) {
    // With a network that is up but has nothing loaded.
    WriteKeys("sdk-key");
    RunOn(platform::RuntimePlatform::Android);
    GameState::Default().Get<LevelIndexSavable>().SetValue(6);
    InterstitialAdPlacement& placement = *InstallAds(scene()).interstitialAdPlacement.Get();
    ASSERT_TRUE(sdk->CompleteInitialization());
    Frames(1);
    // Makes the request due now. Sending it starts the repeated interval, but the NotReady answer
    // puts the timer back to 0, which is why the second transition can ask again.
    placement.timer = 0.0f;
    Transition();
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdFinished Interstitial NotReady LevelTransition"}));
    Frames(1);
    Transition();
    EXPECT_EQ(Requests().size(), 2u);
}

}  // namespace
}  // namespace sr
