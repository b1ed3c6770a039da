/*
 * Tests the components that pass the game's events and start-up on to the analytics, attribution,
 * social and tracking consent SDKs, using recording backends in their place. A game record goes to
 * GameAnalyticsManager, which raises AnalyticsEventInvoked, and FlurryAnalytics hands that on to
 * its SDK. The SDKs stay untouched until the policy is accepted, either in the stored settings
 * when a component starts or by a PolicyAccepted raised later. Each SDK starts once per run, while
 * scenes and their components come and go.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/AppsFlyerManager.h"
#include "services/analytics/FacebookManager.h"
#include "services/analytics/FlurryAnalytics.h"
#include "services/analytics/GameAnalyticsManager.h"
#include "services/analytics/IOSTrackingConsent.h"

namespace sr {
namespace {

using platform::RuntimePlatform;
using Strings = std::vector<std::string>;

const Strings NoStrings;
// The recorded start of the analytics SDK: the phone's key, then the options. The two texts differ
// only in the key, so using the wrong phone's key fails the comparison.
const std::string BuildAndroid =
    "Build flurry-android crashReporting=true logging=true logLevel=verbose messaging=true "
    "includeBackgroundSessionsInMetrics=true";
const std::string BuildIos =
    "Build flurry-ios crashReporting=true logging=true logLevel=verbose messaging=true "
    "includeBackgroundSessionsInMetrics=true";

// --- the analytics SDK ---

struct FlurryCase {
    const char* name;
    RuntimePlatform platform;
    bool keys;
    bool accepted;
    // The SDK's calls after the start and one reported LevelStarted.
    Strings calls;
};

class FlurryAnalyticsTest : public analyticstest::AnalyticsFixture, public ::testing::WithParamInterface<FlurryCase> {};

// The key and the consent are in place before the components are added, because FlurryAnalytics
// starts as it is created: no frame runs in this test.
TEST_P(FlurryAnalyticsTest, ForwardsEveryReportedEventOnlyWithAKeyAndConsent) {
    const FlurryCase& c = GetParam();
    if (c.keys) {
        WriteAllKeys();
    } else {
        WriteKeys("", "", "", "");
    }
    RunOn(c.platform);
    if (c.accepted) AcceptPolicy();
    journal->Watch<AnalyticsEventInvoked>();
    // Without this manager LevelStarted would never become an AnalyticsEventInvoked, and
    // FlurryAnalytics would have nothing to forward.
    Add<GameAnalyticsManager>();
    const FlurryAnalytics& flurry = Add<FlurryAnalytics>();

    LevelStarted::Raise(2, 10, 0.0f);

    EXPECT_EQ(analytics->calls, c.calls);
    // The recorder and the component must agree: the flag is set exactly when the SDK was called.
    EXPECT_EQ(flurry.isInitialized, !c.calls.empty());
    EXPECT_EQ(journal->Starting("AnalyticsEventInvoked").size(), 1u) << "raised whether or not anything is sent";
}

// Desktop has every key written and the policy accepted and still makes no call, since the file
// holds keys for the two phones only. The last two cases each take away one condition, the key or
// the consent, and must stay just as silent.
INSTANTIATE_TEST_SUITE_P(
    Starts, FlurryAnalyticsTest,
    ::testing::Values(
        FlurryCase{"Android", RuntimePlatform::Android, true, true,
                   {"SetVersionName 0.1.0", BuildAndroid, "LogEvent LevelStarted LevelIndex=2"}},
        FlurryCase{"Ios", RuntimePlatform::IPhone, true, true,
                   {"SetVersionName 0.1.0", BuildIos, "LogEvent LevelStarted LevelIndex=2"}},
        FlurryCase{"DesktopReadsNoPhoneKey", RuntimePlatform::Desktop, true, true, NoStrings},
        FlurryCase{"EmptyKey", RuntimePlatform::Android, false, true, NoStrings},
        FlurryCase{"PolicyNotAccepted", RuntimePlatform::Android, true, false, NoStrings}),
    [](const ::testing::TestParamInfo<FlurryCase>& info) { return std::string(info.param.name); });

// Starts each test on Android with all keys written and the components already in the scene, but
// without consent. What gets called afterwards therefore depends on how and when the policy is
// accepted.
class AnalyticsConsentTest : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        WriteAllKeys();
        RunOn(RuntimePlatform::Android);
        AddAll();
    }
    void AddAll() {
        Add<GameAnalyticsManager>();
        flurry = &Add<FlurryAnalytics>();
        flyer = &Add<AppsFlyerManager>();
        Add<FacebookManager>();
        // AppsFlyerManager acts on its first frame and not on creation, so the frame has to pass
        // before a test goes on.
        Frames(1);
    }
    // The policy panel's acceptance: stored, then announced.
    static void Accept() {
        AcceptPolicy();
        PolicyAccepted::Raise();
    }
    // These point into the current scene. LoadScene destroys the components, and the pointers are
    // stale until AddAll sets them again.
    FlurryAnalytics* flurry = nullptr;
    AppsFlyerManager* flyer = nullptr;
};

TEST_F(AnalyticsConsentTest, NoSdkIsCalledBeforeTheAcceptanceAndWhatWasReportedMeanwhileIsDropped) {
    LevelStarted::Raise(0, 10, 0.0f);
    ReviveUsed::Raise();
    Frames(3);
    EXPECT_EQ(Calls(), NoStrings);
    EXPECT_EQ(analytics->calls, NoStrings);
    EXPECT_EQ(attribution->calls, NoStrings);
    EXPECT_EQ(social->calls, NoStrings);

    Accept();
    LevelStarted::Raise(1, 10, 0.0f);

    EXPECT_EQ(analytics->calls, (Strings{"SetVersionName 0.1.0", BuildAndroid, "LogEvent LevelStarted LevelIndex=1"}))
        << "started in the same scene; the two earlier events are not sent late";
    // The id after the key is empty although the asset holds "id1234": the store's application id
    // is passed on iOS only. That is why the text ends in a space.
    EXPECT_EQ(attribution->calls, (Strings{"InitSdk dev-key ", "StartSdk"}));
    EXPECT_EQ(social->calls, (Strings{"Init"}));
}

TEST_F(AnalyticsConsentTest, EachSdkStartsOncePerRunAndTheScenesOfLaterLevelsGoOnUsingIt) {
    Accept();
    LoadScene();  // the next level's scene
    AddAll();
    LevelStarted::Raise(1, 10, 0.0f);
    LoadScene();
    AddAll();

    // Three scenes have had their components by now, yet there is one start and one event. The
    // component of the last scene counts as initialized without having made the start calls
    // itself.
    EXPECT_EQ(analytics->calls, (Strings{"SetVersionName 0.1.0", BuildAndroid, "LogEvent LevelStarted LevelIndex=1"}));
    EXPECT_TRUE(flurry->isInitialized);
    EXPECT_EQ(attribution->calls, (Strings{"InitSdk dev-key ", "StartSdk"}));
    EXPECT_EQ(attribution->listener(), flyer) << "the newest scene's manager takes the reports";
    // Initialised in the first scene, the activation is reported in the second, and only there.
    EXPECT_EQ(social->calls, (Strings{"Init", "ActivateApp"}));
}

TEST_F(AnalyticsConsentTest, APolicyAcceptedInAnEarlierRunStartsTheSdksOnCreation) {
    // Stores the acceptance without announcing it, so the components already in the scene stay
    // idle. The calls expected below come from those added after the load.
    AcceptPolicy();
    platform::Engine::carry().Clear();  // a new run of the game
    LoadScene();
    AddAll();
    EXPECT_EQ(analytics->calls, (Strings{"SetVersionName 0.1.0", BuildAndroid}));
    EXPECT_EQ(attribution->calls, (Strings{"InitSdk dev-key ", "StartSdk"}));
}

// --- attribution ---

struct FlyerCase {
    const char* name;
    RuntimePlatform platform;
    const char* devKey;
    const char* appStoreAppId;
    Strings calls;
};

class AppsFlyerStartTest : public analyticstest::AnalyticsFixture, public ::testing::WithParamInterface<FlyerCase> {};

TEST_P(AppsFlyerStartTest, StartsWithTheDeveloperKeyAndOnIosTheStoresApplicationId) {
    const FlyerCase& c = GetParam();
    // The analytics keys are filled in for each case, so only the attribution key and the
    // application id decide the outcome.
    WriteKeys("flurry-android", "flurry-ios", c.devKey, c.appStoreAppId);
    RunOn(c.platform);
    AcceptPolicy();
    const AppsFlyerManager& manager = Add<AppsFlyerManager>();
    EXPECT_EQ(attribution->calls, NoStrings) << "on the first frame, not on creation";
    Frames(1);
    EXPECT_EQ(attribution->calls, c.calls);
    // The manager listens only if it has started the SDK; without a key, or without the
    // application id on iOS, it does neither.
    EXPECT_EQ(manager.listening(), !c.calls.empty());
}

// The developer key is needed on each platform. The application id matters on iOS alone: Android
// ignores "id1234" and starts with an empty id, whereas iOS without an id does not start at all.
INSTANTIATE_TEST_SUITE_P(
    Keys, AppsFlyerStartTest,
    ::testing::Values(FlyerCase{"Android", RuntimePlatform::Android, "dev-key", "id1234", {"InitSdk dev-key ", "StartSdk"}},
                      FlyerCase{"Desktop", RuntimePlatform::Desktop, "dev-key", "", {"InitSdk dev-key ", "StartSdk"}},
                      FlyerCase{"Ios", RuntimePlatform::IPhone, "dev-key", "id1234", {"InitSdk dev-key id1234", "StartSdk"}},
                      FlyerCase{"IosWithoutApplicationId", RuntimePlatform::IPhone, "dev-key", "", NoStrings},
                      FlyerCase{"NoDeveloperKey", RuntimePlatform::Android, "", "id1234", NoStrings}),
    [](const ::testing::TestParamInfo<FlyerCase>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsConsentTest, TheFourConversionCallbacksOnlyWriteTheirTextToTheSdksLogUnderTheirNames) {
    Accept();
    // A report returns true only while a listener is there to take it. The texts are logged as
    // they come and not parsed: "timeout" is no JSON and passes through unchanged.
    ASSERT_TRUE(attribution->ReportConversionData("{\"af_status\":\"Organic\"}"));
    ASSERT_TRUE(attribution->ReportConversionDataFail("timeout"));
    ASSERT_TRUE(attribution->ReportAppOpenAttribution("{\"link\":\"x\"}"));
    ASSERT_TRUE(attribution->ReportAppOpenAttributionFailure("no link"));
    EXPECT_EQ(attribution->calls, (Strings{"InitSdk dev-key ", "StartSdk",
                                           "Log onConversionDataSuccess {\"af_status\":\"Organic\"}",
                                           "Log onConversionDataFail timeout",
                                           "Log onAppOpenAttribution {\"link\":\"x\"}",
                                           "Log onAppOpenAttributionFailure no link"}));
    LoadScene();  // the manager goes, and with it the listener
    EXPECT_FALSE(attribution->ReportConversionData("late"));
}

// --- every call is traced ---

TEST_F(AnalyticsConsentTest, TheSdkCallsAreTracedUnderTheirOperationNames) {
    Accept();
    LevelFinished::Raise(3, LevelResult::Completed, 120);
    // Compares the journal of platform calls, not the recorders' own lists, so the order across
    // the SDKs is checked too: analytics, attribution, social, as AddAll adds them, then the
    // event. Nothing may precede the version name, which shows that the set-up before the
    // acceptance made no call.
    EXPECT_EQ(Calls(), (Strings{
                           R"(SetVersionName {"versionName":"0.1.0"})",
                           R"(StartAnalytics {"crashReporting":true,"logging":true,"logLevel":"verbose","messaging":true,)"
                           R"("includeBackgroundSessionsInMetrics":true,"apiKey":"flurry-android"})",
                           R"(InitAttribution {"devKey":"dev-key","appId":""})",
                           R"(StartAttribution {})",
                           R"(IsSocialInitialized {})",
                           R"(InitSocial {})",
                           R"(LogEvent {"eventId":"LevelFinished","parameters":{"LevelIndex":"3","LevelResult":"Completed","TotalScore":"120"}})",
                       }));
}

// --- iOS tracking consent ---

struct TrackingCase {
    const char* name;
    RuntimePlatform platform;
    bool accepted;
    bool registers;
};

class TrackingConsentTest : public analyticstest::AnalyticsFixture, public ::testing::WithParamInterface<TrackingCase> {};

TEST_P(TrackingConsentTest, ListensOnIosAfterTheAcceptanceAndIgnoresEveryAnswer) {
    const TrackingCase& c = GetParam();
    RunOn(c.platform);
    if (c.accepted) AcceptPolicy();
    const IOSTrackingConsent& consent = Add<IOSTrackingConsent>();
    EXPECT_EQ(consent.registered(), c.registers);
    EXPECT_EQ(tracking->listener() == &consent, c.registers);
    // Without a listener there is no answer to deliver, so the rest applies to the registered case
    // only.
    if (!c.registers) return;

    // Drops what the start has journaled, so that only calls caused by the answers could appear
    // below.
    journal->lines.clear();
    using Answer = platform::RecordingTrackingConsent::Answer;
    for (Answer answer : {Answer::NotDetermined, Answer::Restricted, Answer::Denied, Answer::Authorized}) {
        EXPECT_TRUE(tracking->Report(answer));
    }
    EXPECT_EQ(Calls(), NoStrings) << "the answers lead to nothing";
    LoadScene();
    EXPECT_EQ(tracking->listener(), nullptr) << "taken off when destroyed";
}

// Both conditions are needed: iOS without the acceptance does not register, and neither does
// Android with it.
INSTANTIATE_TEST_SUITE_P(Platforms, TrackingConsentTest,
                         ::testing::Values(TrackingCase{"IosAccepted", RuntimePlatform::IPhone, true, true},
                                           TrackingCase{"IosNotAccepted", RuntimePlatform::IPhone, false, false},
                                           TrackingCase{"Android", RuntimePlatform::Android, true, false}),
                         [](const ::testing::TestParamInfo<TrackingCase>& info) { return std::string(info.param.name); });

TEST_F(AnalyticsConsentTest, TheTrackingListenerRegistersWhenThePolicyIsAcceptedInTheSameScene) {
    // The set-up ran as Android; the switch has to come before the component is added for it to
    // see iOS.
    RunOn(RuntimePlatform::IPhone);
    const IOSTrackingConsent& consent = Add<IOSTrackingConsent>();
    EXPECT_EQ(tracking->listener(), nullptr);
    Accept();
    EXPECT_EQ(tracking->listener(), &consent);
}

}  // namespace
}  // namespace sr
