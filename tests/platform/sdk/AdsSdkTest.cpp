/*
 * Drives the static AdsSdk facade against a simulated ad network. Requests pass from the facade to
 * the installed back end; reports travel the other way through a queue and reach the registered
 * callbacks when DeliverCallbacks drains it. A test plays the network by calling FillLoad,
 * FailLoad, Close or CompleteInitialization on the back end, or picks a Behaviour that answers by
 * itself. The facade's state is shared by the whole process, so the fixture resets it before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/PlatformCalls.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/NoAdsSdk.h"
#include "platform/sdk/SimulatedAdsSdk.h"
#include "support/EngineFixture.h"

namespace {

using platform::AdErrorInfo;
using platform::AdFormat;
using platform::AdInfo;
using platform::AdReward;
using platform::AdsSdk;
using platform::AdsSdkCallback;
using platform::SimulatedAdsSdk;
using UnitState = platform::SimulatedAdsSdk::UnitState;

// A clean SDK facade per test, with every platform call and every callback
// the game receives written to one journal.
class AdsSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log setting outlives the test, which is why TearDown sets it again.
        platform::Log::SetEcho(false, false);
        AdsSdk::Reset();
        platform::SetPlatformCallObserver([this](std::string_view operation, const nlohmann::ordered_json& args) {
            journal.push_back(std::string(operation) + " " + args.dump());
        });
    }
    void TearDown() override {
        // The observer captures this fixture, so leaving it installed would keep a pointer to a
        // destroyed journal.
        platform::SetPlatformCallObserver(nullptr);
        AdsSdk::Reset();
        platform::Log::SetEcho(true, false);
    }

    // Registers a callback of every kind that journals what it receives.
    void JournalCallbacks() {
        // The arrow marks what the game receives, since the traced platform calls go into the same
        // list.
        AdsSdk::SetSdkInitializedCallback([this](const auto&) { journal.push_back("-> initialised"); });
        AdsSdk::SetInterstitialLoadFailedCallback([this](const std::string& id, const AdErrorInfo& error) {
            journal.push_back("-> interstitial load failed " + id + " " + std::to_string(error.code));
        });
        AdsSdk::SetInterstitialHiddenCallback([this](const std::string& id, const AdInfo& info) {
            journal.push_back("-> interstitial hidden " + id + " at " + info.placement);
        });
        AdsSdk::SetRewardedAdLoadFailedCallback([this](const std::string& id, const AdErrorInfo& error) {
            journal.push_back("-> rewarded load failed " + id + " " + std::to_string(error.code));
        });
        AdsSdk::SetRewardedAdHiddenCallback([this](const std::string& id, const AdInfo& info) {
            journal.push_back("-> rewarded hidden " + id + " at " + info.placement);
        });
        AdsSdk::SetRewardedAdReceivedRewardCallback(
            [this](const std::string& id, const AdReward& reward, const AdInfo& info) {
                journal.push_back("-> reward " + id + " at " + info.placement + " x" + std::to_string(reward.amount));
            });
    }

    // The facade and the test share the back end: the facade sends it requests while the test uses
    // the returned pointer to answer them. With the default behaviour a load stays in Loading
    // until the test answers.
    std::shared_ptr<SimulatedAdsSdk> Install(SimulatedAdsSdk::Behaviour behaviour = {}) {
        auto sdk = std::make_shared<SimulatedAdsSdk>(behaviour);
        AdsSdk::SetBackend(sdk);
        return sdk;
    }

    std::vector<std::string> journal;
};

TEST_F(AdsSdkTest, EveryOperationIsTracedWithItsArgumentsAndReachesTheBackEnd) {
    const auto sdk = Install();
    AdsSdk::SetSdkKey("sdk-key");
    AdsSdk::SetHasUserConsent(true);
    AdsSdk::SetIsAgeRestrictedUser(false);
    AdsSdk::SetDoNotSell(false);
    AdsSdk::InitializeSdk();
    // Initialisation has only been requested; nobody has called CompleteInitialization.
    EXPECT_FALSE(AdsSdk::IsInitialized());
    AdsSdk::LoadInterstitial("inter");
    AdsSdk::LoadRewardedAd("rew");
    EXPECT_TRUE(sdk->FillLoad("rew"));
    EXPECT_FALSE(AdsSdk::IsInterstitialReady("inter"));
    EXPECT_TRUE(AdsSdk::IsRewardedAdReady("rew"));
    AdsSdk::ShowRewardedAd("rew", "Revive");
    AdsSdk::ShowMediationDebugger();

    // The trace says only that a key was set, not its value; the check on sdkKey() below shows
    // that the full value reached the back end. FillLoad leaves no entry because it is called on
    // the back end and not through the facade.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           R"(SetSdkKey {"sdkKeySet":true})",
                           R"(SetHasUserConsent {"hasUserConsent":true})",
                           R"(SetIsAgeRestrictedUser {"isAgeRestrictedUser":false})",
                           R"(SetDoNotSell {"doNotSell":false})",
                           "InitializeSdk {}",
                           "IsInitialized {}",
                           R"(LoadInterstitial {"adUnitId":"inter"})",
                           R"(LoadRewardedAd {"adUnitId":"rew"})",
                           R"(IsInterstitialReady {"adUnitId":"inter"})",
                           R"(IsRewardedAdReady {"adUnitId":"rew"})",
                           R"(ShowRewardedAd {"adUnitId":"rew","placement":"Revive"})",
                           "ShowMediationDebugger {}",
                       }));
    EXPECT_EQ(sdk->sdkKey(), "sdk-key");
    EXPECT_EQ(sdk->hasUserConsent(), true);
    EXPECT_EQ(sdk->isAgeRestrictedUser(), false);
    EXPECT_EQ(sdk->doNotSell(), false);
    EXPECT_TRUE(sdk->initializationRequested());
    // This load was never answered, unlike the one for "rew".
    EXPECT_EQ(sdk->StateOf("inter"), UnitState::Loading);
    EXPECT_EQ(sdk->StateOf("rew"), UnitState::Showing);
    EXPECT_EQ(sdk->PlacementOf("rew"), "Revive");
    EXPECT_EQ(sdk->debuggerShown(), 1);
}

TEST_F(AdsSdkTest, AReportPostedFromAnotherThreadIsDeliveredOnTheMainThreadAtTheNextDrain) {
    const auto sdk = Install();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> deliveredOn;
    std::vector<std::string> units;
    // Records the thread it runs on, which is the point of the test: the report is raised on one
    // thread and must be handled on another.
    AdsSdk::SetRewardedAdLoadFailedCallback([&](const std::string& id, const AdErrorInfo&) {
        deliveredOn.push_back(std::this_thread::get_id());
        units.push_back(id);
    });
    AdsSdk::LoadRewardedAd("rew");

    std::thread::id networkThread;
    std::thread network([&] {
        networkThread = std::this_thread::get_id();
        EXPECT_TRUE(sdk->FailLoad("rew"));
    });
    // Joining first makes it legal to read networkThread here, and makes sure the report has been
    // posted before the queue is looked at.
    network.join();
    ASSERT_NE(networkThread, mainThread);
    EXPECT_TRUE(deliveredOn.empty()) << "nothing reaches the game before the drain";
    EXPECT_EQ(AdsSdk::PendingCallbacks(), 1u);

    // The return value is the number of reports taken from the queue.
    EXPECT_EQ(AdsSdk::DeliverCallbacks(), 1u);
    ASSERT_EQ(deliveredOn.size(), 1u);
    EXPECT_EQ(deliveredOn[0], mainThread);
    EXPECT_EQ(units, std::vector<std::string>{"rew"});
    EXPECT_EQ(AdsSdk::DeliverCallbacks(), 0u) << "each report is delivered once";
}

TEST_F(AdsSdkTest, ReportsFromManyThreadsAreAllDeliveredOnce) {
    const int threads = 4;
    const int perThread = 250;
    int delivered = 0;
    // A plain int is enough: the posting threads only add to the queue, and the callback runs on
    // the thread that drains it.
    AdsSdk::SetInterstitialHiddenCallback([&](const std::string&, const AdInfo&) { ++delivered; });
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t) {
        posters.emplace_back([&] {
            for (int i = 0; i < perThread; ++i) AdsSdk::Post(AdsSdkCallback::Hidden(AdFormat::Interstitial, {"u", "p", "n"}));
        });
    }
    for (std::thread& poster : posters) poster.join();
    // All posters have been joined, so one drain must find all 4 * 250 = 1000 reports; a lost or
    // doubled one shows in either count.
    EXPECT_EQ(AdsSdk::DeliverCallbacks(), static_cast<std::size_t>(threads * perThread));
    EXPECT_EQ(delivered, threads * perThread);
}

TEST_F(AdsSdkTest, ACallbackThatLoadsAgainIsCalledAgainOnlyAtTheNextDrain) {
    SimulatedAdsSdk::Behaviour failing;
    // Every load fails by itself, so the retry inside the callback queues a new report while the
    // drain is still running.
    failing.loads = SimulatedAdsSdk::LoadOutcome::Fail;
    Install(failing);
    int failures = 0;
    AdsSdk::SetInterstitialLoadFailedCallback([&](const std::string& id, const AdErrorInfo&) {
        ++failures;
        AdsSdk::LoadInterstitial(id);
    });
    AdsSdk::LoadInterstitial("inter");
    for (int drain = 1; drain <= 3; ++drain) {
        // A drain handles only what was waiting when it began. If it ran until the queue was
        // empty, this callback would keep it going for ever.
        EXPECT_EQ(AdsSdk::DeliverCallbacks(), 1u);
        EXPECT_EQ(failures, drain);
    }
}

TEST_F(AdsSdkTest, TheCallbackRegisteredAtDeliveryGetsTheReport) {
    const auto sdk = Install();
    AdsSdk::InitializeSdk();
    std::vector<std::string> calls;
    AdsSdk::SetSdkInitializedCallback([&](const auto&) { calls.push_back("first"); });
    ASSERT_TRUE(sdk->CompleteInitialization());
    // Replaced after the report was queued but before it is delivered: the callback is looked up
    // at delivery, so "first" hears nothing.
    AdsSdk::SetSdkInitializedCallback([&](const auto&) { calls.push_back("second"); });
    AdsSdk::DeliverCallbacks();
    EXPECT_EQ(calls, std::vector<std::string>{"second"});

    // Cleared: the report is dropped, not kept for a later callback.
    AdsSdk::InitializeSdk();
    AdsSdk::SetSdkInitializedCallback(nullptr);
    // A report with no callback still counts as handled. It is here without another
    // CompleteInitialization, because initialising an SDK that is already complete reports again.
    EXPECT_EQ(AdsSdk::DeliverCallbacks(), 1u);
    AdsSdk::SetSdkInitializedCallback([&](const auto&) { calls.push_back("third"); });
    EXPECT_EQ(AdsSdk::DeliverCallbacks(), 0u);
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

TEST_F(AdsSdkTest, ReportsLeftBehindByAThrowingCallbackComeFirstAtTheNextDrain) {
    std::vector<std::string> seen;
    AdsSdk::SetInterstitialHiddenCallback([&](const std::string& id, const AdInfo&) {
        seen.push_back(id);
        // Thrown after the id is recorded, so "b" counts as delivered and must not come round
        // again.
        if (id == "b") throw std::runtime_error("handler failed");
    });
    for (const char* id : {"a", "b", "c", "d"}) AdsSdk::Post(AdsSdkCallback::Hidden(AdFormat::Interstitial, {id, "", ""}));
    EXPECT_THROW(AdsSdk::DeliverCallbacks(), std::runtime_error);
    AdsSdk::Post(AdsSdkCallback::Hidden(AdFormat::Interstitial, {"e", "", ""}));
    // "a" and "b" are used up, so "c" and "d" remain and go ahead of the newer "e": three reports.
    EXPECT_EQ(AdsSdk::DeliverCallbacks(), 3u);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
}

TEST_F(AdsSdkTest, WithoutABackEndThePlatformHasNoAdsButInitialisesAtOnce) {
    JournalCallbacks();
    // No back end was installed, so this is the one the facade falls back to after Reset.
    ASSERT_NE(dynamic_cast<platform::NoAdsSdk*>(&AdsSdk::backend()), nullptr);
    AdsSdk::InitializeSdk();
    EXPECT_TRUE(AdsSdk::IsInitialized()) << "nothing to wait for, so requests need not be refused";
    AdsSdk::LoadRewardedAd("rew");
    EXPECT_FALSE(AdsSdk::IsRewardedAdReady("rew"));
    // Drops the traced calls, so the journal then holds only what the drain delivers; the queued
    // reports are not touched.
    journal.clear();
    AdsSdk::DeliverCallbacks();
    // The load is answered with a failure rather than left open, so a game waiting for the outcome
    // can go on.
    EXPECT_EQ(journal, (std::vector<std::string>{"-> initialised", "-> rewarded load failed rew 204"}));
}

TEST_F(AdsSdkTest, ASimulatedRewardedAdReportsWhatTheScriptSaysInItsOrder) {
    const auto sdk = Install();
    JournalCallbacks();
    AdsSdk::LoadRewardedAd("rew");
    // A reward needs an ad on screen; in any other state the call returns false and reports
    // nothing.
    EXPECT_FALSE(sdk->GrantReward("rew")) << "nothing is showing yet";
    ASSERT_TRUE(sdk->FillLoad("rew"));
    AdsSdk::LoadRewardedAd("rew");
    EXPECT_EQ(sdk->StateOf("rew"), UnitState::Ready) << "a loaded unit keeps its ad";
    AdsSdk::ShowRewardedAd("rew", "GainCurrency");
    // Showing uses up the loaded ad, so the unit is no longer ready.
    EXPECT_FALSE(AdsSdk::IsRewardedAdReady("rew"));
    // Closed first, rewarded after: the network's order is kept.
    ASSERT_TRUE(sdk->Close("rew"));
    EXPECT_FALSE(sdk->GrantReward("rew")) << "a closed ad reports nothing more";
    journal.clear();
    AdsSdk::DeliverCallbacks();
    // Close came before any successful GrantReward, so the player gets only the hidden report. A
    // script that wants a reward has to grant it while the ad is showing.
    EXPECT_EQ(journal, (std::vector<std::string>{"-> rewarded hidden rew at GainCurrency"}));
    EXPECT_EQ(sdk->StateOf("rew"), UnitState::Idle);
}

TEST_F(AdsSdkTest, TheAutomaticNetworkFillsEveryLoadAndPlaysEveryAdToTheEnd) {
    // This behaviour completes initialisation, loads and shows without any call from the test.
    const auto sdk = Install(SimulatedAdsSdk::Automatic());
    JournalCallbacks();
    AdsSdk::InitializeSdk();
    EXPECT_TRUE(AdsSdk::IsInitialized());
    AdsSdk::LoadInterstitial("inter");
    AdsSdk::LoadRewardedAd("rew");
    EXPECT_TRUE(AdsSdk::IsInterstitialReady("inter"));
    // The unit is loaded, but as a rewarded ad, so the interstitial query must say no.
    EXPECT_FALSE(AdsSdk::IsInterstitialReady("rew")) << "readiness is per format";
    AdsSdk::ShowInterstitial("inter", "LevelTransition");
    AdsSdk::ShowRewardedAd("rew", "Revive");
    journal.clear();
    AdsSdk::DeliverCallbacks();
    // Reports arrive in the order they were queued, across formats, and the reward comes before
    // the hidden report of the same ad.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "-> initialised",
                           "-> interstitial hidden inter at LevelTransition",
                           "-> reward rew at Revive x1",
                           "-> rewarded hidden rew at Revive",
                       }));
    EXPECT_FALSE(sdk->CompleteInitialization()) << "already complete";
}

}  // namespace
