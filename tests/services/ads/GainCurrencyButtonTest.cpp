/*
 * Checks the button that offers currency for a rewarded ad: when it pays, what its label shows and
 * when it announces its offer. A tap raises a request with the source id GainCurrency, and the
 * button pays the value of its IntVariable when a Watched answer with that id comes back. Some
 * tests go through the simulated network, while others raise AdFinished by hand to try single
 * answers. The fixture owns the variable, and Build hands it to each button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/core/IntVariable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "services/ads/AdsTestSupport.h"
#include "services/ads/GainCurrencyButton.h"

namespace sr {
namespace {

class GainCurrencyButtonTest : public adstest::AdsFixture {
protected:
    void SetUp() override {
        AdsFixture::SetUp();
        gain = std::make_unique<IntVariable>();
        gain->SetName("GetCurrencyValue");
        gain->Value = 150;
        // Journals each offer as "AdLureShown <source>", which the last test counts.
        journal->Watch<AdLureShown>([](const AdLureShown& record) { return record.SourceId; });
    }

    // The button with its label, authored with `labelText`, built as the scene would.
    GainCurrencyButton& Build(const std::string& labelText = "+{0}$") {
        platform::GameObject& object = MakeElement("GainCurrencyButton", *canvas, {300, 120});
        // The object stays inactive until the variable and the label are assigned, since the
        // button fills in its label once it is active. Activating it earlier would show it without
        // them.
        object.SetActive(false);
        object.AddComponent<platform::Image>();
        object.AddComponent<platform::Button>();
        platform::Text& label = MakeElement("Label", object, {300, 120}).AddComponent<platform::Text>();
        label.SetText(labelText);
        auto& button = object.AddComponent<GainCurrencyButton>();
        button.currencyGain = platform::Handle<IntVariable>(gain.get());
        button.currencyGainLabel = platform::Handle<platform::Text>(&label);
        object.SetActive(true);
        Frames(1);
        return button;
    }
    static int Currency() { return GameState::Default().Get<CurrencySavable>().Value(); }

    std::unique_ptr<IntVariable> gain;
};

// How the network ends a rewarded ad that the player started.
enum class Ending { RewardThenClose, CloseThenReward, ClosedEarly };

// The end of an ad, the amount it should add and the answers expected after AdStarted.
struct EndingCase {
    const char* name;
    Ending ending;
    int granted;
    std::vector<std::string> answers;
};

class GainCurrencyButtonEndings : public GainCurrencyButtonTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(GainCurrencyButtonEndings, AWatchedAdPaysOnceWhateverTheOrderOfItsTwoReports) {
    ReadyOnAndroid();
    Build();
    // A known balance makes the sums plain: 1000 + 150 for a watched ad, 1000 + 0 for one closed
    // early.
    GameState::Default().Get<CurrencySavable>().SetValue(1000);
    journal->lines.clear();
    TapNow("GainCurrencyButton");
    ASSERT_EQ(sdk->PlacementOf(adstest::AndroidRewarded), "GainCurrency");

    switch (GetParam().ending) {
        case Ending::RewardThenClose:
            ASSERT_TRUE(sdk->GrantReward(adstest::AndroidRewarded));
            ASSERT_TRUE(sdk->Close(adstest::AndroidRewarded));
            break;
        case Ending::CloseThenReward:
            // The network reports the reward last; it still arrives in one batch.
            ASSERT_TRUE(sdk->Close(adstest::AndroidRewarded));
            // Posted by hand because the unit is already closed. Both reports stay queued until
            // the Run below, so they are delivered together in the order in which they were
            // posted.
            platform::AdsSdk::Post(platform::AdsSdkCallback::ReceivedReward(
                {adstest::AndroidRewarded, "GainCurrency", "Simulated"}, platform::SimulatedAdsSdk::Reward()));
            break;
        case Ending::ClosedEarly: ASSERT_TRUE(sdk->Close(adstest::AndroidRewarded)); break;
    }
    Run(0.5);
    EXPECT_EQ(Currency(), 1000 + GetParam().granted);
    std::vector<std::string> expected = {"AdStarted"};
    expected.insert(expected.end(), GetParam().answers.begin(), GetParam().answers.end());
    EXPECT_EQ(Records(), expected);
}

// In both orders Skipped arrives beside Watched, yet the player gets 150 once. Skipped therefore
// neither pays nor cancels the payment, whether it comes before the reward or after it.
INSTANTIATE_TEST_SUITE_P(
    Endings, GainCurrencyButtonEndings,
    ::testing::Values(EndingCase{"RewardThenClose", Ending::RewardThenClose, 150,
                                 {"AdFinished Rewarded Watched GainCurrency", "AdFinished Rewarded Skipped GainCurrency"}},
                      EndingCase{"CloseThenReward", Ending::CloseThenReward, 150,
                                 {"AdFinished Rewarded Skipped GainCurrency", "AdFinished Rewarded Watched GainCurrency"}},
                      EndingCase{"ClosedEarly", Ending::ClosedEarly, 0, {"AdFinished Rewarded Skipped GainCurrency"}}),
    [](const ::testing::TestParamInfo<EndingCase>& info) { return info.param.name; });

// Four answers must leave the balance alone: two are Watched but belong to other sources, and two
// have the right source but report a failure. Only the fifth, right in both, adds 150.
TEST_F(GainCurrencyButtonTest, OnlyAWatchedAnswerToItsOwnRequestPays) {
    Build();
    const int before = Currency();
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, "Revive");
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, "MultiplyCurrency");
    AdFinished::Raise(AdType::Rewarded, AdResult::NotReady, "GainCurrency");
    AdFinished::Raise(AdType::Rewarded, AdResult::NoConnection, "GainCurrency");
    EXPECT_EQ(Currency(), before);
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, "GainCurrency");
    EXPECT_EQ(Currency(), before + 150);
}

// An empty key makes the ads component answer Watched while the request is being raised. The
// payment is therefore complete when TapNow returns, and no AdStarted is recorded.
TEST_F(GainCurrencyButtonTest, WithoutAnSdkKeyATapPaysAtOnce) {
    WriteKeys("");
    Install();
    Build();
    const int before = Currency();
    TapNow("GainCurrencyButton");
    EXPECT_EQ(Currency(), before + 150);
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdFinished Rewarded Watched GainCurrency"}));
}

TEST_F(GainCurrencyButtonTest, TheLabelShowsTheGainInItsTemplateOrInTheLocalizedOne) {
    // One key with an English and a German text. The fixture sets the system language to English,
    // so "Free {0}$" is the one used.
    resources.Write("Localization/Ads.tsv", "Key\tEnglish\tGerman\nGainCurrencyFormat\tFree {0}$\t{0} $ gratis\n");
    const GainCurrencyButton& literal = Build("+{0}$");
    // The authored text is no key in the table, so it serves as the template itself: {0} becomes
    // 150.
    EXPECT_EQ(literal.currencyGainLabel->text(), "+150$");
    // The first button is destroyed and a frame passes before another with the same name is built.
    scene().Destroy(literal.gameObject());
    Frames(1);
    const GainCurrencyButton& keyed = Build("GainCurrencyFormat");
    // Here the label's text is a key, so its translation becomes the template.
    EXPECT_EQ(keyed.currencyGainLabel->text(), "Free 150$");
}

TEST_F(GainCurrencyButtonTest, EveryShowingAfterTheFirstAnnouncesTheOffer) {
    GainCurrencyButton& button = Build();
    // Build has already activated the button once, and that first showing stays silent.
    EXPECT_TRUE(journal->Starting("AdLureShown").empty());
    for (int showing = 2; showing <= 3; ++showing) {
        button.gameObject().SetActive(false);
        button.gameObject().SetActive(true);
    }
    // Two more showings give two lines. No frame runs in between, so each announcement is made
    // during the activation itself.
    EXPECT_EQ(journal->Starting("AdLureShown"), (std::vector<std::string>{"AdLureShown GainCurrency",
                                                                          "AdLureShown GainCurrency"}));
}

}  // namespace
}  // namespace sr
