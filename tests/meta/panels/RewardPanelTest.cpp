/*
 * Takes the reward panel from its request to LevelSummaryFinished and checks what is offered, when
 * the buttons arrive and what a claim, an ad answer or a decline does to the stored state. The
 * fixture fills the reward progress before building the panel, and Open then marks the moment from
 * which button times are counted. Derived fixtures replace Build to leave out the currency
 * subpanel or to put the level summary in front. Outcomes are read from journal lines, stored
 * values and the visible objects, so the order of taps, ad answers and elapsed time matters
 * throughout.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/RewardProgressSavable.h"
#include "meta/collection/Collection.h"
#include "meta/panels/RewardPanel.h"
#include "meta/support/RewardPanelFixture.h"
#include "platform/time/Time.h"

namespace sr {
namespace {

// The helpers below read through this set at each call, so they give the value of that moment and
// not a copy from SetUp.
SavableSet& StoredState() { return GameState::Default(); }
int RewardProgress() { return StoredState().Get<RewardProgressSavable>().Value(); }
int StoredCurrency() { return StoredState().Get<CurrencySavable>().Value(); }

// A full reward progress, 500 in the bank, and the reward panel of the
// fixture, past its start-up hide.
class RewardPanelTest : public screentest::RewardPanelFixture {
protected:
    void SetUp() override {
        RewardPanelFixture::SetUp();
        // Watched before the panel is built, so records raised during start-up are in the journal
        // too; startupFinishes relies on that.
        journal->Watch<AdLureShown>([](const AdLureShown& r) { return r.SourceId; });
        journal->Watch<AdRequested>(
            [](const AdRequested& r) { return std::string(ToString(r.AdType)) + " " + r.SourceId; });
        journal->Watch<LevelSummaryFinished>();
        journal->Watch<CollectibleUnlocked>(
            [](const CollectibleUnlocked& r) { return r.CollectibleId(); });
        // Stored before Build, so the panel starts up with a full progress of 100 and a balance of
        // 500.
        StoredState().Get<RewardProgressSavable>().SetValue(100);
        StoredState().Get<CurrencySavable>().SetValue(500);
        // A virtual call made from SetUp, when the fixture is fully constructed, so the version of
        // a derived fixture runs.
        reward = Build();
        Frames(2);
        // Taken before the journal is cleared, which would erase the evidence of a finish raised
        // by the start-up hide.
        startupFinishes = Finishes();
        journal->lines.clear();
    }
    // Derived fixtures override this to build other screens; the Reward returned must be the one
    // the tests look at.
    virtual Reward Build() { return BuildReward(); }

    // Requests the panel and runs until it has opened (its content takes
    // input), the moment the button timeline is counted from.
    void Open() {
        // The request alone opens nothing that can be measured yet. Frames run one at a time, at
        // most ten, and stop once the content takes input, so shownAt is at most a frame late.
        RewardPanelRequested::Raise();
        for (int frame = 0; frame < 10 && !Content(*reward.panel).interactable(); ++frame) Frames(1);
        ASSERT_TRUE(FullyShown(*reward.panel)) << "the reward panel never opened";
        // The start of the button timeline, in unscaled time; RunTo subtracts from the same clock.
        shownAt = platform::Time::unscaledTime();
    }
    // Runs until `seconds` after the end of the opening.
    void RunTo(double seconds) { Run(seconds - (platform::Time::unscaledTime() - shownAt)); }
    // Answers as the panel's own ad unless another source is given, which the tests on foreign
    // answers do.
    void AnswerAd(AdResult result, const std::string& source = std::string(RewardPanel::AdSourceId)) {
        AdFinished::Raise(AdType::Rewarded, result, source);
    }

    // Counts since the last clearing of the journal, as do the helpers below.
    std::size_t Finishes() const { return journal->Starting("LevelSummaryFinished").size(); }
    std::vector<std::string> Unlocked() const { return journal->Starting("CollectibleUnlocked"); }
    // Counts the heavy vibrations. A tap on either claim button gives one and a decline none, so
    // this counts claim taps, not granted rewards.
    std::size_t ClaimFeedbacks() const { return journal->Starting("VibrationRequested HeavyImpact").size(); }
    // One reachable button is enough for true; expecting false therefore means that all three are
    // blocked.
    bool AnyButtonTappable() {
        return Tappable("claimRewardButton") || Tappable("claimRewardBasicButton") || Tappable("declineRewardButton");
    }
    // "CollectibleUnlocked Scarf" for the item the preview shows.
    std::string UnlockLineOfPreview() const {
        const std::string& sprite = reward.preview->sprite();
        // Takes what follows the first slash: "Previews/Scarf" gives "Scarf". Without a slash,
        // find returns npos, npos + 1 wraps to 0 and the whole name is used.
        return "CollectibleUnlocked " + sprite.substr(sprite.find('/') + 1);
    }
    // Returns the collection's own item, not a copy, so a test that changes it must put it back.
    static Collectible& Item(const std::string& id) {
        for (const auto& entry : Collection<>::Instance()->Collectibles()) {
            if (entry->UniqueId() == id) return *entry.Get();
        }
        // An unknown id is a mistake in the test; the exception makes it fail here instead of
        // returning a dangling reference.
        throw std::logic_error("no item " + id);
    }

    Reward reward;
    std::size_t startupFinishes = 0;
    // Set by Open, or by hand in a test that does not use it; RunTo means nothing before that.
    double shownAt = 0.0;
};

TEST_F(RewardPanelTest, OpensAtOnceOnACollectibleWithTheLockedSubtitleAndBringsTheButtonsInOneAfterTheOther) {
    EXPECT_EQ(startupFinishes, 0u) << "the start-up hide finishes nothing";
    RewardPanelRequested::Raise();
    Frames(1);
    EXPECT_TRUE(FullyShown(*reward.panel)) << "no opening animation";
    EXPECT_FALSE(Hidden(*reward.collectible));
    EXPECT_TRUE(Hidden(*reward.currency));
    EXPECT_TRUE(reward.locked->gameObject().activeSelf());
    EXPECT_FALSE(reward.unlocked->gameObject().activeSelf());
    // Both items are still locked and either may be offered, so the test accepts both.
    EXPECT_TRUE(reward.preview->sprite() == "Previews/Scarf" || reward.preview->sprite() == "Previews/Bowtie")
        << reward.preview->sprite();
    EXPECT_EQ(journal->Starting("AdLureShown"), std::vector<std::string>{"AdLureShown Reward"});
    EXPECT_EQ(RewardProgress(), 100) << "opening takes nothing";
    // This test opens the panel without Open, so it has to set the start of the timeline itself.
    shownAt = platform::Time::unscaledTime();

    struct Entrance {
        const char* button;
        // Seconds from the end of the opening until the button can be tapped.
        double takesInputAt;
    };
    const Entrance entrances[] = {
        {"claimRewardButton", 0.35}, {"claimRewardBasicButton", 0.7}, {"declineRewardButton", 3.05}};
    for (const Entrance& entrance : entrances) {
        // The checks sit 0.05 s, or three frames, on either side of the expected time. RunTo runs
        // only the remainder: for the second button it goes from 0.4 s to 0.65 s, a run of 0.25 s.
        RunTo(entrance.takesInputAt - 0.05);
        EXPECT_FALSE(Tappable(entrance.button)) << entrance.button << " just before " << entrance.takesInputAt << " s";
        RunTo(entrance.takesInputAt + 0.05);
        EXPECT_TRUE(Tappable(entrance.button)) << entrance.button << " just after " << entrance.takesInputAt << " s";
    }
    EXPECT_FLOAT_EQ(reward.panel->declineRewardButtonGroup->alpha(), 1.0f);
    EXPECT_EQ(Finishes(), 0u) << "the panel waits for the player";
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(RewardPanelTest, APlainClaimUnlocksTheOfferedItemSwitchesTheSubtitleAndClosesASecondLater) {
    Open();
    // Just after the plain claim button takes input at 0.7 s, and long before the decline button
    // at 3.05 s.
    RunTo(0.75);
    TapNow("claimRewardBasicButton");
    EXPECT_EQ(ClaimFeedbacks(), 1u);
    EXPECT_TRUE(journal->Starting("AdRequested").empty());
    // Compared with the preview on screen, since the item offered is not fixed: what was shown
    // must be what is unlocked.
    EXPECT_EQ(Unlocked(), std::vector<std::string>{UnlockLineOfPreview()});
    EXPECT_FALSE(reward.locked->gameObject().activeSelf());
    EXPECT_TRUE(reward.unlocked->gameObject().activeSelf());
    // The progress is used up by the tap itself, not by the closing a second later.
    EXPECT_EQ(RewardProgress(), 0);
    EXPECT_FALSE(AnyButtonTappable());
    Run(0.9);
    EXPECT_EQ(Finishes(), 0u) << "the unlock shows for a second";
    EXPECT_TRUE(FullyShown(*reward.panel));
    // 0.9 + 0.5 = 1.4 s after the tap, enough for the one second of display and the hide that
    // follows.
    Run(0.5);
    EXPECT_EQ(Finishes(), 1u) << "raised when the panel has hidden";
    EXPECT_TRUE(Hidden(*reward.panel));
    // A collectible was given, so the balance must not move.
    EXPECT_EQ(StoredCurrency(), 500);
}

// Every way out of the panel: a first tap (once every button has entered),
// the ad's answer when the tap asked for one, and maybe a second tap.
struct RewardWayOutCase {
    const char* name;
    const char* tap;
    // Without a value the first tap asks for no ad.
    std::optional<AdResult> answer;
    // Null when the first tap already decides the way out.
    const char* thenTap;
    // Whether an item is unlocked, and with it whether the unlocked subtitle shows.
    bool granted;
    // One for each tap on a claim button, also when the ad then fails: an ad not ready followed by
    // a plain claim makes 2.
    std::size_t claimFeedbacks;
};
void PrintTo(const RewardWayOutCase& c, std::ostream* os) { *os << c.name; }

class RewardPanelWayOutTest : public RewardPanelTest, public ::testing::WithParamInterface<RewardWayOutCase> {};

TEST_P(RewardPanelWayOutTest, TakesTheProgressGrantsAtMostOnceAndFinishesOnce) {
    const RewardWayOutCase& c = GetParam();
    Open();
    // The decline button is the last to arrive, at 3.05 s, so at 3.1 s all three can be tapped.
    RunTo(3.1);
    TapNow(c.tap);
    if (c.answer) {
        EXPECT_EQ(journal->Starting("AdRequested"), std::vector<std::string>{"AdRequested Rewarded Reward"});
        EXPECT_FALSE(AnyButtonTappable()) << "the buttons hide while the ad runs";
        EXPECT_EQ(RewardProgress(), 100) << "an ad asked for is no claim yet";
        AnswerAd(*c.answer);
    }
    if (c.thenTap != nullptr) {
        // No frame runs between the answer and this check, so the buttons must return inside the
        // answer, without their staggered entrance.
        EXPECT_TRUE(Tappable("claimRewardButton") && Tappable("claimRewardBasicButton") &&
                    Tappable("declineRewardButton"))
            << "an ad not watched brings every button back at once";
        TapNow(c.thenTap);
    }
    // Long enough for the claim's display and the hide, so a second finish would have been
    // recorded by now.
    Run(3.0);
    EXPECT_EQ(Unlocked().size(), c.granted ? 1u : 0u);
    EXPECT_EQ(ClaimFeedbacks(), c.claimFeedbacks);
    // Declining uses up the progress just as a claim does.
    EXPECT_EQ(RewardProgress(), 0);
    EXPECT_EQ(Finishes(), 1u);
    EXPECT_TRUE(Hidden(*reward.panel));
    EXPECT_EQ(reward.unlocked->gameObject().activeSelf(), c.granted);
}

// Covers both claims, a decline, and the three unwatched answers, each followed by another choice.
// The unwatched cases show that a failed ad does not end the panel.
INSTANTIATE_TEST_SUITE_P(
    Ways, RewardPanelWayOutTest,
    ::testing::Values(
        RewardWayOutCase{"PlainClaim", "claimRewardBasicButton", std::nullopt, nullptr, true, 1},
        RewardWayOutCase{"AdWatched", "claimRewardButton", AdResult::Watched, nullptr, true, 1},
        RewardWayOutCase{"Declined", "declineRewardButton", std::nullopt, nullptr, false, 0},
        RewardWayOutCase{"AdSkippedThenDeclined", "claimRewardButton", AdResult::Skipped, "declineRewardButton", false, 1},
        RewardWayOutCase{"AdNotReadyThenPlainClaim", "claimRewardButton", AdResult::NotReady, "claimRewardBasicButton",
                   true, 2},
        RewardWayOutCase{"NoConnectionThenDeclined", "claimRewardButton", AdResult::NoConnection, "declineRewardButton",
                   false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardPanelTest, OnceAClaimHasBegunNoLaterAdAnswerBringsTheButtonsBackOrGrantsAgain) {
    Open();
    // At 0.4 s only the ad button has entered. The other two are still due, so their later
    // entrance must be called off by the claim.
    RunTo(0.4);
    TapNow("claimRewardButton");
    AnswerAd(AdResult::Watched);
    ASSERT_EQ(Unlocked().size(), 1u);
    // The watched ad closing, then a repeated report of the SDK.
    for (const AdResult late : {AdResult::Skipped, AdResult::Watched, AdResult::NotReady}) {
        AnswerAd(late);
        Frames(1);
        EXPECT_FALSE(AnyButtonTappable()) << ToString(late);
    }
    // Reads the result of Tap directly, because here the tap is meant to be refused.
    EXPECT_FALSE(ui().Tap("claimRewardBasicButton").ok) << "no plain claim during the claim's animation";
    Run(3.0);
    // Still one after three late answers, one of them a second Watched.
    EXPECT_EQ(Unlocked().size(), 1u);
    EXPECT_EQ(Finishes(), 1u);
}

TEST_F(RewardPanelTest, AnAnswerForAnotherSourceOrForAnAdNotAskedForIsIgnored) {
    Open();
    RunTo(3.1);
    AnswerAd(AdResult::Watched);  // nothing was asked for yet
    // Wrong on both counts: another source, and no ad asked for.
    AnswerAd(AdResult::Watched, "MultiplyCurrency");
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_TRUE(Tappable("claimRewardBasicButton")) << "the buttons are where they were";

    TapNow("claimRewardButton");
    // One answer would restore the buttons and the other would grant the reward; with foreign ids
    // both must be passed over.
    AnswerAd(AdResult::Skipped, "Revive");
    AnswerAd(AdResult::Watched, "GainCurrency");
    EXPECT_FALSE(AnyButtonTappable()) << "still waiting for its own answer";
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_EQ(RewardProgress(), 100);
    // Waiting alone must not end the panel: it has no timeout that finishes within these four
    // seconds.
    Run(4.0);
    EXPECT_EQ(Finishes(), 0u);
}

TEST_F(RewardPanelTest, WithEveryRewardItemUnlockedTheCurrencyIsGivenAfterItsCounterRolledToTheAmount) {
    // With both items unlocked before the opening, no collectible is left to offer and the
    // currency subpanel takes over.
    StoredState().Get<CollectionSavable>().Unlock("Scarf");
    StoredState().Get<CollectionSavable>().Unlock("Bowtie");
    Open();
    EXPECT_TRUE(Hidden(*reward.collectible));
    EXPECT_FALSE(Hidden(*reward.currency));
    RunTo(0.75);
    // By 0.75 s the counter has reached its final amount, which the next tap pays out.
    EXPECT_EQ(reward.currencyLabel->text(), "1000");
    TapNow("claimRewardBasicButton");
    // 500 + 1000 = 1500, stored by the tap itself; the flying coins are display and carry no
    // money.
    EXPECT_EQ(StoredCurrency(), 1500);
    EXPECT_EQ(RewardProgress(), 0);
    Frames(1);
    EXPECT_EQ(reward.currencyAnimation->plays, 1) << "the coins set off with the claim's sequence";
    // With the frame above this stays just short of the two seconds the coins need.
    Run(1.9);
    EXPECT_EQ(Finishes(), 0u) << "the coins fly for two seconds";
    Run(0.5);
    EXPECT_EQ(Finishes(), 1u);
    // Checked again after the finish, so that a second payment at the end of the animation would
    // show.
    EXPECT_EQ(StoredCurrency(), 1500);
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(RewardPanelTest, TheCollectibleOnOfferIsTakenFromTheCollectionAsItStandsAtEachOpening) {
    // Unlocked elsewhere after the subpanel was created.
    StoredState().Get<CollectionSavable>().Unlock("Scarf");
    Open();
    // Scarf was unlocked after the build but before the opening, so a choice made at creation
    // could still have shown it.
    EXPECT_EQ(reward.preview->sprite(), "Previews/Bowtie");
    RunTo(0.75);
    TapNow("claimRewardBasicButton");
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"CollectibleUnlocked Bowtie"});
    // Lets the first claim close before the panel is requested again.
    Run(2.0);

    // The next reward of the same scene: nothing is left to unlock.
    StoredState().Get<RewardProgressSavable>().SetValue(100);
    Open();
    EXPECT_TRUE(Hidden(*reward.collectible));
    EXPECT_FALSE(Hidden(*reward.currency));
}

TEST_F(RewardPanelTest, ThePreviewShowsTheRuntimePictureOnceOneExists) {
    // Leaves Scarf as the one item to offer, which makes the expected picture certain.
    StoredState().Get<CollectionSavable>().Unlock("Bowtie");
    Item("Scarf").SetPreview("Runtime/Scarf");
    Open();
    EXPECT_EQ(reward.preview->sprite(), "Runtime/Scarf");
    // The item belongs to the shared collection, so its preview is emptied again for later tests.
    Item("Scarf").SetPreview("");
}

TEST_F(RewardPanelTest, AGameClosedWhileThePanelIsOpenHasStoredTheFullProgress) {
    Open();
    RunTo(3.1);
    // What a process killed now leaves in the store.
    const std::string stored = Prefs::GetString("DefaultGameState", "");
    // The part [^}]* cannot cross a closing brace, so the Value matched lies in the same JSON
    // object as RewardProgressSavable and not in a later one.
    EXPECT_TRUE(std::regex_search(stored, std::regex(R"("RewardProgressSavable[^}]*"Value": 100)"))) << stored;
}

// A reward panel whose only subpanel is the collectible one.
class RewardPanelWithoutCurrencyTest : public RewardPanelTest {
protected:
    // The second argument leaves out the currency subpanel, so nothing can step in once the
    // collectibles run out.
    Reward Build() override { return BuildReward(true, false); }
};

TEST_F(RewardPanelWithoutCurrencyTest, WithNothingEligibleThePanelIsSkippedAndTheWayOnKept) {
    testsupport::LogCapture log;
    StoredState().Get<CollectionSavable>().Unlock("Scarf");
    StoredState().Get<CollectionSavable>().Unlock("Bowtie");
    RewardPanelRequested::Raise();
    Frames(2);
    EXPECT_TRUE(Hidden(*reward.panel));
    // A skipped panel still raises the finish; without it, whatever waits for the summary to end
    // would wait forever.
    EXPECT_EQ(Finishes(), 1u);
    EXPECT_EQ(RewardProgress(), 100) << "nothing was given or declined";
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "[RewardPanel] RewardPanel: no reward can be given now; the panel is skipped");
}

// The level summary and the reward panel together, as in scene 0.
class SummaryToRewardTest : public RewardPanelTest {
protected:
    Reward Build() override {
        // The shop and the summary are built ahead of the reward panel; the Reward is returned for
        // SetUp to keep, while the summary is held by this fixture.
        BuildShop();
        summary = BuildSummary();
        return BuildReward();
    }
    // Wins a level with `score`, and takes the summary's next-level button.
    void WinAndGoOn(int score) {
        ScoreAdded::Raise(score, score, glm::vec3(0.0f));
        LevelFinished::Raise(0, LevelResult::Completed, score);
        // Gives the summary time to bring in its next-level button before the tap.
        Run(2.5);
        TapNow("nextLevelButtonBasic");
    }
    Summary summary;
};

TEST_F(SummaryToRewardTest, AFilledProgressLeadsThroughTheRewardPanelWhoseClosingFinishesTheSummary) {
    journal->Watch<RewardPanelRequested>();
    // Replaces the full progress from SetUp, so that the level's score is what fills it.
    StoredState().Get<RewardProgressSavable>().SetValue(80);
    WinAndGoOn(30);  // 80 + 30 x 1, capped at 100
    EXPECT_EQ(journal->Starting("RewardPanelRequested").size(), 1u);
    EXPECT_EQ(Finishes(), 0u) << "the summary hands on to the reward panel";
    Frames(2);
    EXPECT_TRUE(FullyShown(*reward.panel));
    // Beyond the 3.05 s at which the decline button takes input.
    Run(3.2);
    TapNow("declineRewardButton");
    Run(0.5);
    EXPECT_EQ(Finishes(), 1u);
    // The progress filled to 100 by the level is gone again once the reward is declined.
    EXPECT_EQ(RewardProgress(), 0);
}

TEST_F(SummaryToRewardTest, AProgressShortOfFullFinishesTheSummaryAtOnce) {
    journal->Watch<RewardPanelRequested>();
    StoredState().Get<RewardProgressSavable>().SetValue(10);
    // 10 + 30 = 40, short of 100, so no reward panel is requested.
    WinAndGoOn(30);
    EXPECT_TRUE(journal->Starting("RewardPanelRequested").empty());
    EXPECT_EQ(Finishes(), 1u);
    // Gives a wrongly requested panel time to open before checking that it stayed hidden.
    Run(0.5);
    EXPECT_TRUE(Hidden(*reward.panel));
    EXPECT_EQ(RewardProgress(), 40);
}

}  // namespace
}  // namespace sr
