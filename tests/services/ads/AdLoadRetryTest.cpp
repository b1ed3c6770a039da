/*
 * Checks how long the ads code waits before it asks for an ad again after failed loads, first on
 * AdLoadBackoff alone, then through the installed component. The fixture notes the unscaled time
 * of each load call as the platform observer sees it, and the tests compare the gaps between those
 * times with a doubling schedule. SetUp arranges the failing network, the keys and the platform,
 * so a test only has to call Install and run frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/PlatformCalls.h"
#include "platform/time/Time.h"
#include "services/ads/AdLoadBackoff.h"
#include "services/ads/AdsTestSupport.h"

namespace sr {
namespace {

TEST(AdLoadBackoffTest, WaitsDoubleFromOneSecondUpToTheCapAndStartOverAfterAReset) {
    AdLoadBackoff backoff;
    std::vector<float> waits;
    // Ten calls go past the cap: the seventh wait is the first of 64 s and the last three stay
    // there.
    for (int i = 0; i < 10; ++i) waits.push_back(backoff.NextDelay());
    EXPECT_EQ(waits, (std::vector<float>{1, 2, 4, 8, 16, 32, 64, 64, 64, 64}));
    EXPECT_EQ(backoff.failures(), 10);
    backoff.Reset();
    EXPECT_EQ(backoff.NextDelay(), 1.0f);
    EXPECT_EQ(backoff.NextDelay(), 2.0f);
}

// Failed loads of a network that fails every load, timed by the moments
// the game asks again. The game is paused throughout: the waits run in
// unscaled time.
class AdLoadRetryTest : public adstest::AdsFixture {
protected:
    static constexpr double FrameDt = 0.05;

    void SetUp() override {
        AdsFixture::SetUp();
        platform::SetPlatformCallObserver([this](std::string_view operation, const nlohmann::ordered_json&) {
            if (operation == "LoadInterstitial") interstitialLoads.push_back(platform::Time::realtimeSinceStartup());
            if (operation == "LoadRewardedAd") rewardedLoads.push_back(platform::Time::realtimeSinceStartup());
        });
        platform::SimulatedAdsSdk::Behaviour failing;
        failing.initializeAtOnce = true;
        failing.loads = platform::SimulatedAdsSdk::LoadOutcome::Fail;
        sdk->SetBehaviour(failing);
        WriteKeys("sdk-key");
        RunOn(platform::RuntimePlatform::Android);
        // At scale zero a wait counted in scaled time would never end, and no load would follow
        // the first.
        platform::Time::SetTimeScale(0.0f);
    }
    void TearDown() override {
        // The time scale is global, so leaving it at zero would pause whatever test runs next.
        platform::Time::SetTimeScale(1.0f);
        AdsFixture::TearDown();
    }

    // The waits between consecutive loads, from load `from` on.
    static std::vector<double> Gaps(const std::vector<double>& loads, std::size_t from = 0) {
        std::vector<double> gaps;
        // Loads at 10, 11.05 and 13.1 s give the gaps 1.05 and 2.05; fewer than two loads from
        // `from` on give none.
        for (std::size_t i = from + 1; i < loads.size(); ++i) gaps.push_back(loads[i] - loads[i - 1]);
        return gaps;
    }
    // Each gap is the expected wait, give or take the frame it ends in.
    static void ExpectWaits(const std::vector<double>& gaps, const std::vector<double>& expected) {
        ASSERT_GE(gaps.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // With frames of 0.05 s an expected wait of 4 s accepts gaps from 3.999 to 4.051 s.
            EXPECT_GE(gaps[i], expected[i] - 1e-3) << "wait " << i;
            EXPECT_LE(gaps[i], expected[i] + FrameDt + 1e-3) << "wait " << i;
        }
    }

    std::vector<double> interstitialLoads;
    std::vector<double> rewardedLoads;
};

TEST_F(AdLoadRetryTest, FailedLoadsAreAskedAgainAfterDoublingWaitsCappedAtSixtyFourSeconds) {
    Install();
    // The eight waits add up to 191 s. The spare 10 s cover the frames by which each wait overruns
    // and are too short for another wait of 64 s, so nine loads are expected.
    Run(1 + 2 + 4 + 8 + 16 + 32 + 64 + 64 + 10, FrameDt);
    const std::vector<double> schedule = {1, 2, 4, 8, 16, 32, 64, 64};
    ExpectWaits(Gaps(interstitialLoads), schedule);
    ExpectWaits(Gaps(rewardedLoads), schedule);
    EXPECT_EQ(interstitialLoads.size(), schedule.size() + 1) << "no load between the scheduled ones";
}

TEST_F(AdLoadRetryTest, ALoadedAdEndsTheRunOfFailuresSoTheNextFailureWaitsOneSecond) {
    Install();
    // The loads fall at about 0, 1, 3 and 7 s, and the fifth is due at about 15 s, inside the 8 s
    // run below.
    Run(1 + 2 + 4 + 2, FrameDt);  // three failures: the next wait would be 8 s
    ASSERT_EQ(interstitialLoads.size(), 4u);

    platform::SimulatedAdsSdk::Behaviour filling = platform::SimulatedAdsSdk::Automatic();
    sdk->SetBehaviour(filling);
    Run(8, FrameDt);
    ASSERT_EQ(interstitialLoads.size(), 5u);
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    ASSERT_EQ(Records().back(), "AdStarted");

    // The closed ad asks for the next one, which fails again.
    platform::SimulatedAdsSdk::Behaviour failing;
    failing.loads = platform::SimulatedAdsSdk::LoadOutcome::Fail;
    failing.initializeAtOnce = true;
    sdk->SetBehaviour(failing);
    // The count is also the index of the next load, so the gaps taken from it leave out the time
    // the loaded ad was held.
    const std::size_t afterTheAd = interstitialLoads.size();
    Run(1 + 2 + 1, FrameDt);
    ASSERT_GE(interstitialLoads.size(), afterTheAd + 3);
    ExpectWaits(Gaps(interstitialLoads, afterTheAd), {1, 2});
    EXPECT_EQ(Records().back(), "AdFinished Interstitial Watched LevelTransition");
}

}  // namespace
}  // namespace sr
