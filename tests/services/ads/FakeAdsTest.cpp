/*
 * Checks the developer's ad tools: the panel that stands in for an ad, the toggle that switches it
 * on, and the button for the SDK's diagnostics. With simulated ads on, a request opens the panel
 * on the screen for its ad type, and the tapped button raises the answer with the source id of the
 * request. With them off, the same request goes to the network and the panel stays hidden. The
 * setting is stored in GameSettings, where the toggle and the tests both reach it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ads/AdsTestSupport.h"
#include "services/ads/AppLovinDebugButton.h"
#include "services/ads/FakeAdButton.h"
#include "services/ads/FakeAdPanel.h"
#include "services/ads/FakeAdsToggle.h"

namespace sr {
namespace {

// The developer's ad tools over a network that is up with both ads loaded,
// so that anything the network path did would show.
class FakeAdsTest : public adstest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        // This uses the simulated SDK and the journal, which exist only after the base SetUp.
        ReadyOnAndroid();
    }

    // The simulated screen with its two answer screens and their buttons.
    void BuildPanel() {
        panel = &MakePanel<FakeAdPanel>("FakeAdPanel");
        platform::GameObject& content = Content(*panel).gameObject();
        panel->interstitialAd = Screen("InterstitialAd", content);
        panel->rewardedAd = Screen("RewardedAd", content);
        // The last argument is the button's height on its screen. The rewarded buttons sit at 200,
        // 0 and -200, so they do not share a position.
        Answer("FakeAdButtonInterstitialWatched", panel->interstitialAd, AdType::Interstitial, AdResult::Watched, 0);
        Answer("FakeAdButtonRewardedWatched", panel->rewardedAd, AdType::Rewarded, AdResult::Watched, 200);
        Answer("FakeAdButtonRewardedSkipped", panel->rewardedAd, AdType::Rewarded, AdResult::Skipped, 0);
        Answer("FakeAdButtonRewardedNotReady", panel->rewardedAd, AdType::Rewarded, AdResult::NotReady, -200);
        panel->gameObject().SetActive(true);
        Frames(2);
    }
    platform::Handle<platform::CanvasGroup> Screen(const std::string& name, platform::GameObject& parent) {
        platform::GameObject& screen = MakeStretched(name, parent);
        return platform::Handle<platform::CanvasGroup>(&screen.AddComponent<platform::CanvasGroup>());
    }
    void Answer(const std::string& name, const platform::Handle<platform::CanvasGroup>& screen, AdType type,
                AdResult result, float y) {
        // A button carries a fixed type and result; its source id is not set here, because it
        // comes from the request.
        FakeAdButton& button = MakeControl<FakeAdButton>(name, screen->gameObject(), {0, y});
        button.adType = type;
        button.adResult = result;
    }
    static bool Active(const platform::Handle<platform::CanvasGroup>& screen) {
        // Also false when the panel above the screen is inactive.
        return screen->gameObject().activeInHierarchy();
    }

    FakeAdPanel* panel = nullptr;
};

TEST_F(FakeAdsTest, ASimulatedRequestIsAnsweredOnlyByTheButtonTheTesterTaps) {
    SetFakeAds(true);
    BuildPanel();
    journal->lines.clear();

    AdRequested::Raise(AdType::Rewarded, "Revive");
    Run(3.0);  // the tester takes their time: nothing answers by itself
    EXPECT_EQ(Records(), std::vector<std::string>{"AdStarted"});
    EXPECT_TRUE(FullyShown(*panel));
    EXPECT_TRUE(Active(panel->rewardedAd));
    EXPECT_FALSE(Active(panel->interstitialAd));
    // The network has an ad loaded and could have answered, so the absence of these calls shows
    // that the request never went there.
    EXPECT_TRUE(Calls("IsInitialized").empty() && Calls("ShowRewardedAd").empty()) << "the network stays out of it";

    TapNow("FakeAdButtonRewardedSkipped");
    Run(0.5);
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdStarted", "AdFinished Rewarded Skipped Revive"}));
    EXPECT_TRUE(Hidden(*panel));
    // The loaded ad was not used up by the simulated one.
    EXPECT_EQ(sdk->StateOf(adstest::AndroidRewarded), platform::SimulatedAdsSdk::UnitState::Ready);

    journal->lines.clear();
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    Run(0.5);
    // The second request has to swap the screens, since the rewarded one was open last.
    EXPECT_TRUE(Active(panel->interstitialAd));
    EXPECT_FALSE(Active(panel->rewardedAd));
    TapNow("FakeAdButtonInterstitialWatched");
    // Read straight after the tap, so the answer does not wait for the panel to finish hiding.
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdStarted", "AdFinished Interstitial Watched LevelTransition"}));
}

TEST_F(FakeAdsTest, WithSimulatedAdsOffThePanelStaysAwayAndTheNetworkAnswers) {
    SetFakeAds(false);
    BuildPanel();
    journal->lines.clear();
    AdRequested::Raise(AdType::Rewarded, "Reward");
    Run(0.5);
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_EQ(Calls("ShowRewardedAd").size(), 1u);
    // The simulated network closes nothing by itself here, and without a reward first the close
    // counts as Skipped.
    ASSERT_TRUE(sdk->Close(adstest::AndroidRewarded));
    Run(0.5);
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdStarted", "AdFinished Rewarded Skipped Reward"}));
}

TEST_F(FakeAdsTest, EveryButtonAnswersTheLastRequestEvenOneMadeWhileSimulatedAdsWereOff) {
    SetFakeAds(false);
    BuildPanel();
    AdRequested::Raise(AdType::Interstitial, "LevelTransition");
    SetFakeAds(true);
    AdRequested::Raise(AdType::Rewarded, "MultiplyCurrency");
    for (const FakeAdButton* button : scene().FindObjectsOfType<FakeAdButton>()) {
        // The buttons saw two requests, one under each setting, and must hold the id of the
        // second, not LevelTransition.
        EXPECT_EQ(button->sourceId, "MultiplyCurrency") << button->GetName();
    }
}

TEST_F(FakeAdsTest, TheToggleShowsTheStoredSettingAndStoresEveryChange) {
    SetFakeAds(true);
    platform::GameObject& object = MakeElement("FakeAdsToggle", *canvas, {200, 100});
    // Kept inactive while it is put together, so FakeAdsToggle first becomes active with the
    // Toggle already beside it.
    object.SetActive(false);
    object.AddComponent<platform::Image>();
    auto& toggle = object.AddComponent<platform::Toggle>();
    // Starts as the opposite of the stored setting and without a notification, so finding it on
    // later proves that the stored value was read.
    toggle.SetIsOnWithoutNotify(false);
    object.AddComponent<FakeAdsToggle>();
    object.SetActive(true);
    Frames(2);
    EXPECT_TRUE(toggle.isOn());

    ASSERT_TRUE(ui().SetToggle("FakeAdsToggle", false).ok);
    Frames(2);
    // Read from the settings and not from the toggle, to show that the change was stored. Both
    // directions are tried.
    EXPECT_FALSE(GameSettings::Default().Get<FakeAdsSavable>().Value());
    ASSERT_TRUE(ui().SetToggle("FakeAdsToggle", true).ok);
    Frames(2);
    EXPECT_TRUE(GameSettings::Default().Get<FakeAdsSavable>().Value());
}

TEST_F(FakeAdsTest, TheDebugButtonOpensTheSdksDiagnostics) {
    MakeControl<AppLovinDebugButton>("AppLovinDebugButton", *canvas);
    Frames(1);
    TapNow("AppLovinDebugButton");
    // Exactly one call without arguments is expected from one tap.
    EXPECT_EQ(Calls("ShowMediationDebugger"), std::vector<std::string>{"ShowMediationDebugger {}"});
    EXPECT_EQ(sdk->debuggerShown(), 1);
}

}  // namespace
}  // namespace sr
