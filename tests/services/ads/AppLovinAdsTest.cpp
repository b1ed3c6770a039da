/*
 * Runs the installed ads component against a simulated network and checks the records and SDK
 * calls that come out. A test raises AdRequested, plays the network's part by filling, rewarding
 * or closing an ad unit, and then runs frames, because the network's reports wait in a queue until
 * the next one. Results are read from the shared journal, which is cleared at the point from which
 * a test wants to compare. Two parameterised suites cover the states of the network and the order
 * of the consent calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "foundation/events/PanelRecords.h"
#include "services/ads/AdsTestSupport.h"

namespace sr {
namespace {

using platform::RuntimePlatform;

class AppLovinAdsTest : public adstest::AdsFixture {};

// How far the network has come when the request arrives.
enum class Network { NoSdkKey, Initialising, Initialised, Loaded };

// A request made in a given state of the network, with the records it should leave in the journal.
// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct AnswerCase {
    const char* name;
    RuntimePlatform platform;
    Network network;
    AdType type;
    const char* sourceId;
    // The records of the request, and those after the network reports the ad's end.
    std::vector<std::string> atOnce;
    std::vector<std::string> afterTheAd;
};

class AppLovinAdsAnswers : public AppLovinAdsTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(AppLovinAdsAnswers, EveryRequestGetsOneAnswerPathCarryingItsSourceId) {
    const AnswerCase& c = GetParam();
    WriteKeys(c.network == Network::NoSdkKey ? "" : "sdk-key");
    RunOn(c.platform);
    const AppLovinAds& ads = Install();
    Frames(1);
    // The comparison relies on the order of the enumerators: NoSdkKey and Initialising come before
    // Initialised, and Loaded comes after it. A new state has to be placed with that in mind.
    if (c.network >= Network::Initialised) {
        ASSERT_TRUE(sdk->CompleteInitialization());
        Frames(1);
    }
    if (c.network == Network::Loaded) {
        ASSERT_TRUE(sdk->FillLoad(adstest::AndroidInterstitial));
        ASSERT_TRUE(sdk->FillLoad(adstest::AndroidRewarded));
    }
    journal->lines.clear();

    AdRequested::Raise(c.type, c.sourceId);
    // No frame has run since the request, so these records were made while it was being raised.
    EXPECT_EQ(Records(), c.atOnce);

    // The unit is used only in the Loaded cases, and those run on Android.
    const std::string unit = c.type == AdType::Rewarded ? adstest::AndroidRewarded : adstest::AndroidInterstitial;
    if (c.network == Network::Loaded) {
        EXPECT_EQ(sdk->PlacementOf(unit), c.sourceId) << "the source id is the ad's placement";
        if (c.type == AdType::Rewarded) ASSERT_TRUE(sdk->GrantReward(unit));
        ASSERT_TRUE(sdk->Close(unit));
    }
    // Close has only queued its report, so clearing here removes the records of the request and
    // loses nothing of the ad's end.
    journal->lines.clear();
    Run(1.0);
    EXPECT_EQ(Records(), c.afterTheAd);
    if (c.network == Network::NoSdkKey) {
        EXPECT_FALSE(ads.sdkConfigured());
        // Even the request above must not have started the SDK late.
        EXPECT_FALSE(sdk->initializationRequested()) << "without a key the SDK is never touched";
    }
}

// For the cases that show no ad: their first answer is also the last.
const std::vector<std::string> None;

// Without a key, or on the desktop without ad units, a request is answered Watched, so the game
// goes on as if the ad had been seen. With a key the answer depends on progress: NoConnection
// while initialising, NotReady when nothing is loaded, AdStarted when an ad is shown. The end of a
// rewarded ad gives Watched for the reward and then Skipped for the close, so a listener has to
// expect both; an interstitial gives Watched on its close.
INSTANTIATE_TEST_SUITE_P(
    States, AppLovinAdsAnswers,
    ::testing::Values(
        AnswerCase{"NoSdkKeyRewarded", RuntimePlatform::Android, Network::NoSdkKey, AdType::Rewarded, "Revive",
                   {"AdFinished Rewarded Watched Revive"}, None},
        AnswerCase{"NoSdkKeyInterstitial", RuntimePlatform::Android, Network::NoSdkKey, AdType::Interstitial,
                   "LevelTransition", {"AdFinished Interstitial Watched LevelTransition"}, None},
        AnswerCase{"InitialisingRewarded", RuntimePlatform::Android, Network::Initialising, AdType::Rewarded,
                   "MultiplyCurrency", {"AdFinished Rewarded NoConnection MultiplyCurrency"}, None},
        AnswerCase{"InitialisingInterstitial", RuntimePlatform::Android, Network::Initialising, AdType::Interstitial,
                   "LevelTransition", {"AdFinished Interstitial NoConnection LevelTransition"}, None},
        AnswerCase{"DesktopHasNoAdUnits", RuntimePlatform::Desktop, Network::Initialised, AdType::Rewarded, "Reward",
                   {"AdFinished Rewarded Watched Reward"}, None},
        AnswerCase{"NothingLoadedRewarded", RuntimePlatform::Android, Network::Initialised, AdType::Rewarded,
                   "GainCurrency", {"AdFinished Rewarded NotReady GainCurrency"}, None},
        AnswerCase{"NothingLoadedInterstitial", RuntimePlatform::Android, Network::Initialised, AdType::Interstitial,
                   "LevelTransition", {"AdFinished Interstitial NotReady LevelTransition"}, None},
        AnswerCase{"LoadedRewarded", RuntimePlatform::Android, Network::Loaded, AdType::Rewarded, "MultiplyCurrency",
                   {"AdStarted"},
                   {"AdFinished Rewarded Watched MultiplyCurrency", "AdFinished Rewarded Skipped MultiplyCurrency"}},
        AnswerCase{"NothingLoadedOnIos", RuntimePlatform::IPhone, Network::Initialised, AdType::Rewarded, "Revive",
                   {"AdFinished Rewarded NotReady Revive"}, None},
        AnswerCase{"LoadedInterstitial", RuntimePlatform::Android, Network::Loaded, AdType::Interstitial,
                   "LevelTransition", {"AdStarted"}, {"AdFinished Interstitial Watched LevelTransition"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return info.param.name; });

// The interstitial was requested for LevelTransition, but its end is reported with Revive, the id
// of the later rewarded request, although that one was turned down as NotReady. Listeners that
// match on the source id depend on this when requests overlap.
TEST_F(AppLovinAdsTest, ReportsOfAShownAdCarryTheLastSourceIdHandedToTheSdk) {
    WriteKeys("sdk-key");
    RunOn(RuntimePlatform::Android);
    Install();
    ASSERT_TRUE(sdk->CompleteInitialization());
    Frames(1);
    ASSERT_TRUE(sdk->FillLoad(adstest::AndroidInterstitial));
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    // A rewarded request while the interstitial is up, with no rewarded ad loaded.
    AdRequested::Raise(AdType::Rewarded, "Revive");
    ASSERT_TRUE(sdk->Close(adstest::AndroidInterstitial));
    Frames(1);
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdStarted", "AdFinished Rewarded NotReady Revive",
                                                   "AdFinished Interstitial Watched Revive"}));
}

// Without a reward before it, the close gives Skipped and nothing else. The same frame that
// delivers the close asks for the next ad, and the unit stays in Loading because the test never
// fills it.
TEST_F(AppLovinAdsTest, AnAdClosedEarlyIsSkippedAloneAndLoadingStartsAgainAfterwards) {
    ReadyOnAndroid();
    AdRequested::Raise(AdType::Rewarded, "Reward");
    journal->lines.clear();
    ASSERT_TRUE(sdk->Close(adstest::AndroidRewarded));
    Frames(1);
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdFinished Rewarded Skipped Reward"}));
    EXPECT_EQ(Calls("LoadRewardedAd"), (std::vector<std::string>{R"(LoadRewardedAd {"adUnitId":"rew-android"})"}));
    EXPECT_EQ(sdk->StateOf(adstest::AndroidRewarded), platform::SimulatedAdsSdk::UnitState::Loading);
}

// The two lists hold the whole journal and not just the ad records, so the order of the SDK calls
// is checked as well.
struct ConsentCase {
    const char* name;
    bool acceptedBefore;
    std::vector<std::string> atStart;
    std::vector<std::string> onAcceptance;
};

class AppLovinAdsConsent : public AppLovinAdsTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(AppLovinAdsConsent, ConsentIsGivenBeforeInitialisingOrAsSoonAsThePolicyIsAccepted) {
    // The stored acceptance is set before Install, since the case is about what the component
    // finds at its start.
    GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(GetParam().acceptedBefore);
    WriteKeys("sdk-key");
    RunOn(RuntimePlatform::Android);
    journal->lines.clear();
    Install();
    EXPECT_EQ(journal->lines, GetParam().atStart);
    journal->lines.clear();
    PolicyAccepted::Raise();
    // Acceptance sends the three consent calls at once, with no frame in between. They are sent
    // even when consent was already given at the start.
    EXPECT_EQ(journal->lines, GetParam().onAcceptance);
}

const std::vector<std::string> Consent = {
    R"(SetHasUserConsent {"hasUserConsent":true})",
    R"(SetIsAgeRestrictedUser {"isAgeRestrictedUser":false})",
    R"(SetDoNotSell {"doNotSell":false})",
};

// Takes the first list by value and appends to that copy, so the shared Consent list stays as it
// is. The nested call below gives five lines: the key, three consent calls, then the
// initialisation.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

INSTANTIATE_TEST_SUITE_P(
    Policy, AppLovinAdsConsent,
    ::testing::Values(
        ConsentCase{"AcceptedInAnEarlierRun", true,
                    Join(Join({R"(SetSdkKey {"sdkKeySet":true})"}, Consent), {"InitializeSdk {}"}), Consent},
        ConsentCase{"AcceptedLater", false, {R"(SetSdkKey {"sdkKeySet":true})", "InitializeSdk {}"}, Consent}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return info.param.name; });

TEST_F(AppLovinAdsTest, WithoutAnSdkKeyAcceptingThePolicyTouchesNoSdk) {
    WriteKeys("");
    RunOn(RuntimePlatform::Android);
    Install();
    Frames(1);
    journal->lines.clear();
    PolicyAccepted::Raise();
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    Frames(2);
    // The whole journal is compared, so an SDK call made on acceptance, on the request or in the
    // two frames after them would appear as an extra line.
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"AdFinished Interstitial Watched LevelTransition"}));
}

// No key asset is written here, which differs from an asset with an empty key: Install logs a
// warning, and the journal picks it up. Exactly one line is expected from Install, so a repeated
// warning would fail the test.
TEST_F(AppLovinAdsTest, WithoutAKeyAssetRequestsAreAnsweredWatchedAfterOneWarning) {
    RunOn(RuntimePlatform::Android);
    Frames(1);
    journal->lines.clear();
    Install();
    ASSERT_EQ(journal->lines.size(), 1u);
    EXPECT_NE(journal->lines[0].find("[AppLovinAds] No KeyManager asset in KeyManagement"), std::string::npos)
        << journal->lines[0];
    journal->lines.clear();
    AdRequested::Raise(AdType::Rewarded, "Revive");
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"AdFinished Rewarded Watched Revive"}));
}

TEST_F(AppLovinAdsTest, TheNetworkThreadsReportsReachTheGameOnTheMainThreadInTheNextFrame) {
    ReadyOnAndroid();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> answeredOn;
    // Notes the thread each answer arrives on; the reward and the close bring one answer each.
    auto listener = [&](const AdFinished&) { answeredOn.push_back(std::this_thread::get_id()); };
    AdFinished::AddListener(Callback<AdFinished>::Of(&listener));

    AdRequested::Raise(AdType::Rewarded, "Revive");
    std::thread network([this] {
        EXPECT_TRUE(sdk->GrantReward(adstest::AndroidRewarded));
        EXPECT_TRUE(sdk->Close(adstest::AndroidRewarded));
    });
    // After the join both reports have been handed over, so an empty list below means that they
    // are waiting and not that the thread was slow.
    network.join();
    EXPECT_TRUE(answeredOn.empty()) << "reports wait for the game's frame";
    Frames(1);
    // The listener is a local of this test and has to be removed before it goes out of scope. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    AdFinished::RemoveListener(Callback<AdFinished>::Of(&listener));
    EXPECT_EQ(answeredOn, (std::vector<std::thread::id>{mainThread, mainThread}));
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdStarted", "AdFinished Rewarded Watched Revive",
                                                   "AdFinished Rewarded Skipped Revive"}));
}

TEST_F(AppLovinAdsTest, AReloadedSceneAnswersThroughItsNewComponentOnly) {
    WriteKeys("sdk-key");
    RunOn(RuntimePlatform::Android);
    sdk->SetBehaviour(platform::SimulatedAdsSdk::Automatic());
    // The scene is given as a builder, so loading it again runs InstallAds again and creates a new
    // component.
    Load([](platform::Scene& scene) { InstallAds(scene); });
    Frames(2);
    platform::Engine::LoadSceneNow(0);
    Frames(2);
    journal->lines.clear();
    AdRequested::Raise(AdType::Rewarded, "Revive");
    Frames(2);
    // If the component of the first scene still listened, the request would be answered twice and
    // the list would be longer.
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdStarted", "AdFinished Rewarded Watched Revive",
                                                   "AdFinished Rewarded Skipped Revive"}));
}

}  // namespace
}  // namespace sr
