/*
 * Drives the end-of-level summary from a won level through its timed button entrances to the
 * record that moves the game on. A test raises the score and the finished level, waits until the
 * panel's content takes input, and measures later times from that moment, because the conversion
 * and the buttons are scheduled from the end of the show animation. Taps and ad answers then steer
 * the summary, and the saved currency, level index, reward progress and upgrade levels are
 * compared with the journaled records. A last fixture uses a panel with nothing wired but its
 * content.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/RewardProgressSavable.h"
#include "foundation/persistence/SpeedSavable.h"
#include "meta/panels/LevelSummaryPanel.h"
#include "meta/support/LevelEndPanelsFixture.h"
#include "platform/time/Time.h"

namespace sr {
namespace {

// Gives the tests the same default save state that the fixture fills, so they read back what the
// panels stored.
SavableSet& SummaryState() { return GameState::Default(); }

// The summary after level index 3, with 500 in the bank, a reward progress
// of 10, upgrades at 4, 5 and 6, a currency factor of 1.5 and a reward
// curve that is 0.1 per level index (0.4 once the index has advanced).
class LevelSummaryPanelTest : public screentest::LevelEndPanelsFixture {
protected:
    void SetUp() override {
        LevelEndPanelsFixture::SetUp();
        journal->Watch<PauseToggled>([](const PauseToggled& r) { return std::string(r.IsPaused ? "true" : "false"); });
        journal->Watch<LevelSummaryStarted>();
        journal->Watch<VibrationRequested>(
            [](const VibrationRequested& r) { return std::string(ToString(r.VibrationType)); });
        journal->Watch<AdLureShown>([](const AdLureShown& r) { return r.SourceId; });
        journal->Watch<AdRequested>(
            [](const AdRequested& r) { return std::string(ToString(r.AdType)) + " " + r.SourceId; });
        journal->Watch<LevelSummaryFinished>();
        SummaryState().Get<LevelIndexSavable>().SetValue(3);
        SummaryState().Get<RewardProgressSavable>().SetValue(10);
        // Turns a score into the displayed amount: 50 x 1.5 = 75.
        currencyMultiplier->Value = 1.5f;
        rewardCurve->Value = platform::Curve::Linear(0.0f, 0.0f, 10.0f, 1.0f);
        BuildShop();
        SummaryState().Get<CurrencySavable>().SetValue(500);
        summary = BuildSummary();
        Frames(2);
        // Discards whatever was journaled while the scene was built and started, so each test
        // begins with an empty journal.
        journal->lines.clear();
    }

    // The level is won with `score` in total.
    static void Complete(int score) {
        // The score goes first, so that it is already the last ScoreAdded when the finished level
        // opens the summary.
        ScoreAdded::Raise(score, score, glm::vec3(0.0f));
        LevelFinished::Raise(3, LevelResult::Completed, score);
    }
    // Runs until the show animation has ended (the content takes input),
    // the moment the button timeline is counted from.
    void RunUntilShown() {
        // The limit of 60 frames turns a summary that never opens into a failed test instead of an
        // endless loop.
        for (int frame = 0; frame < 60 && !Content(*summary.panel).interactable(); ++frame) Frames(1);
        // A failed ASSERT leaves this helper only; the calling test carries on, with shownAt still
        // at its earlier value.
        ASSERT_TRUE(Content(*summary.panel).interactable()) << "the summary never finished opening";
        shownAt = platform::Time::unscaledTime();
    }
    // Runs until `seconds` after the end of the show animation.
    void RunTo(double seconds) { Run(seconds - (platform::Time::unscaledTime() - shownAt)); }

    // The records journaled, without the feedback manager's "click" lines.
    std::vector<std::string> Records() const {
        std::vector<std::string> kept;
        for (const std::string& line : Journal()) {
            // Compares the whole line, so other vibrations such as "VibrationRequested Success"
            // stay in the list.
            if (line != "VibrationRequested click") kept.push_back(line);
        }
        return kept;
    }
    std::size_t Finishes() const { return journal->Starting("LevelSummaryFinished").size(); }
    // True when all three upgrade levels are back at 1. They begin at 4, 5 and 6, so the starting
    // state cannot pass for a reset.
    static bool UpgradesReset() {
        return SummaryState().Get<EnergySavable>().Value() == 1 && SummaryState().Get<CapacitySavable>().Value() == 1 &&
               SummaryState().Get<SpeedSavable>().Value() == 1;
    }
    static int Currency() { return SummaryState().Get<CurrencySavable>().Value(); }
    static int RewardProgress() { return SummaryState().Get<RewardProgressSavable>().Value(); }

    Summary summary;
    // Unscaled time at which the content first took input; the zero point for RunTo, valid only
    // after RunUntilShown.
    double shownAt = 0.0;
};

TEST_F(LevelSummaryPanelTest, OpeningShowsTheAmountAtOnceAndAnnouncesTheSummaryBehindTheLevelEnd) {
    Complete(50);
    // No frame has run yet, so these records and the label text below come straight from the
    // raise. The vector also fixes their order.
    const std::vector<std::string> expected{"PauseToggled true", "LevelSummaryStarted", "VibrationRequested Success"};
    EXPECT_EQ(Records(), expected);
    EXPECT_EQ(summary.counterLabel->text(), "75");
    for (const char* button : {"nextLevelButtonBasic", "multiplyCurrencyButton", "declineCurrencyButton"}) {
        EXPECT_FALSE(Tappable(button)) << button;
    }
    // The two buttons are held back in different ways: the multiply button by a scale of zero, the
    // decline button by an alpha of zero.
    EXPECT_EQ(summary.panel->multiplyCurrencyButtonGroup->transform().localScale(), glm::vec3(0.0f));
    EXPECT_EQ(summary.panel->declineCurrencyButtonGroup->alpha(), 0.0f);

    RunUntilShown();
    EXPECT_EQ(SummaryState().Get<LevelIndexSavable>().Value(), 4) << "the next level is saved when the show ends";
    EXPECT_EQ(journal->Starting("AdLureShown"), std::vector<std::string>{"AdLureShown MultiplyCurrency"});
    EXPECT_EQ(Currency(), 500) << "the summary only displays the earnings";
}

TEST_F(LevelSummaryPanelTest, TheTimelineConvertsAtHalfASecondThenBringsTheButtonsInOneAfterTheOther) {
    Complete(52);
    RunUntilShown();
    // The steps to 0.45 and 0.55 bracket the conversion at 0.5 s, leaving room for frame
    // granularity on both sides.
    RunTo(0.45);
    EXPECT_EQ(summary.animation->plays, 0);
    EXPECT_EQ(RewardProgress(), 10);
    RunTo(0.55);
    EXPECT_EQ(summary.animation->plays, 1);
    // 52 x 0.4 = 20.8 is cut to 20, giving 30. The old index would give 52 x 0.3 = 15.6, cut to
    // 15, and so 25. The score of 52 thus tells the two apart.
    EXPECT_EQ(RewardProgress(), 30) << "10 + trunc(52 x curve(4) = 0.4), not trunc(52 x curve(3) = 0.3)";

    struct Entrance {
        const char* button;
        double takesInputAt;
    };
    // Kept in ascending order because RunTo can only move forward. Each entry is checked 0.05 s
    // before and after its time, for example at 1.80 and 1.90 for the first.
    const Entrance entrances[] = {
        {"nextLevelButtonBasic", 1.85}, {"multiplyCurrencyButton", 2.2}, {"declineCurrencyButton", 4.55}};
    for (const Entrance& entrance : entrances) {
        RunTo(entrance.takesInputAt - 0.05);
        EXPECT_FALSE(Tappable(entrance.button)) << entrance.button << " just before " << entrance.takesInputAt << " s";
        RunTo(entrance.takesInputAt + 0.05);
        EXPECT_TRUE(Tappable(entrance.button)) << entrance.button << " just after " << entrance.takesInputAt << " s";
    }
    EXPECT_FLOAT_EQ(summary.panel->declineCurrencyButtonGroup->alpha(), 1.0f);
    EXPECT_EQ(summary.animation->plays, 1);
    EXPECT_EQ(Finishes(), 0u) << "the summary waits for the player";
}

// What the conversion stores as reward progress.
struct RewardCase {
    const char* name;
    int progress;
    int score;
    float factor;
    int stored;
};
// GoogleTest finds this overload by argument lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class LevelSummaryRewardTest : public LevelSummaryPanelTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(LevelSummaryRewardTest, TheConversionAddsTheTruncatedShareUpToTheCap) {
    const RewardCase& c = GetParam();
    // Replaces the 10 stored in SetUp; it has to happen before the conversion, which adds to the
    // stored value.
    SummaryState().Get<RewardProgressSavable>().SetValue(c.progress);
    // Both ends of the curve have the same value, so the factor holds at any level index and the
    // case depends on score and progress alone.
    rewardCurve->Value = platform::Curve::Linear(0.0f, c.factor, 10.0f, c.factor);
    Complete(c.score);
    RunUntilShown();
    // Just past the conversion at 0.5 s.
    RunTo(0.6);
    EXPECT_EQ(RewardProgress(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSummaryRewardTest,
                         ::testing::Values(RewardCase{"CappedAtOneHundred", 95, 40, 0.5f, 100},
                                           RewardCase{"BelowTheCap", 10, 40, 0.5f, 30},
                                           RewardCase{"TruncatedTowardZero", 0, 7, 0.5f, 3},
                                           RewardCase{"NoLowerBound", -50, 40, 0.5f, -30},
                                           RewardCase{"AlreadyFull", 100, 40, 0.5f, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last ScoreAdded survives for the whole process, so "no score yet" can
// only be seen in a process of its own: the child re-runs this test alone.
TEST_F(LevelSummaryPanelTest, WithoutAnyScoreTheCounterShowsZeroAndTheRewardProgressStays) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit code 2 means a score already existed in the child, 1 that a check failed, 0 success.
    // Running to 1.0 s passes the conversion, and the single play proves that it took place, so a
    // progress of 10 means nothing was added rather than not yet.
    EXPECT_EXIT(
        {
            if (ScoreAdded::Last() != nullptr) std::_Exit(2);
            LevelFinished::Raise(3, LevelResult::Completed, 0);
            RunUntilShown();
            RunTo(1.0);
            const bool zero = summary.counterLabel->text() == "0";
            const bool kept = RewardProgress() == 10 && summary.animation->plays == 1;
            std::_Exit(zero && kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(LevelSummaryPanelTest, OtherLevelResultsDoNotOpenTheSummary) {
    for (const LevelResult result : {LevelResult::Failed, LevelResult::Exited}) {
        LevelFinished::Raise(3, result, 10);
        Run(0.5);
        EXPECT_TRUE(Hidden(*summary.panel)) << ToString(result);
    }
    EXPECT_TRUE(Records().empty());
    // The index moves on only after a won level, so it still stands at 3.
    EXPECT_EQ(SummaryState().Get<LevelIndexSavable>().Value(), 3);
}

TEST_F(LevelSummaryPanelTest, AnAdAnswerForAnotherSourceIsIgnored) {
    Complete(50);
    RunUntilShown();
    // The multiply button takes input from 2.2 s, so the tap at 2.3 s lands while the decline
    // button is still waiting.
    RunTo(2.3);
    TapNow("multiplyCurrencyButton");
    EXPECT_EQ(journal->Starting("AdRequested"), std::vector<std::string>{"AdRequested Rewarded MultiplyCurrency"});
    EXPECT_FALSE(Tappable("nextLevelButtonBasic")) << "the buttons hide while the ad runs";

    // Watched is the answer that would pay out, sent here under another source; Skipped, below,
    // would bring the buttons back. Neither may have an effect.
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, "Revive");
    AdFinished::Raise(AdType::Rewarded, AdResult::Skipped, "Reward");
    // Stops before the decline button's entrance at 4.55 s, so the two buttons checked are hidden
    // by the open ad request alone.
    RunTo(4.3);
    EXPECT_FALSE(Tappable("nextLevelButtonBasic"));
    EXPECT_FALSE(Tappable("multiplyCurrencyButton"));
    EXPECT_EQ(summary.animation->plays, 1);
    EXPECT_EQ(Currency(), 500);
    EXPECT_EQ(Finishes(), 0u);
}

class LevelSummaryUnwatchedTest : public LevelSummaryPanelTest, public ::testing::WithParamInterface<AdResult> {};

// The answer comes at about 2.3 s, long before the decline button is due at 4.55 s. The checks
// follow without a frame in between, so the buttons must return within the raise itself.
TEST_P(LevelSummaryUnwatchedTest, BringsEveryButtonBackAtOnceEvenTheDeclineStillWaitingForItsDelay) {
    Complete(50);
    RunUntilShown();
    RunTo(2.3);
    TapNow("multiplyCurrencyButton");
    AdFinished::Raise(AdType::Rewarded, GetParam(), std::string(LevelSummaryPanel::AdSourceId));
    for (const char* button : {"nextLevelButtonBasic", "multiplyCurrencyButton", "declineCurrencyButton"}) {
        EXPECT_TRUE(Tappable(button)) << button;
    }
    // Going past 4.55 s lets the decline button's own entrance play over the button that is
    // already visible.
    RunTo(5.0);  // the rest of the timeline runs, and takes nothing away
    EXPECT_TRUE(Tappable("declineCurrencyButton"));
    EXPECT_EQ(Finishes(), 0u);
    EXPECT_EQ(Currency(), 500);
}

INSTANTIATE_TEST_SUITE_P(Results, LevelSummaryUnwatchedTest,
                         ::testing::Values(AdResult::Skipped, AdResult::NotReady, AdResult::NoConnection),
                         [](const auto& info) { return std::string(ToString(info.param)); });

TEST_F(LevelSummaryPanelTest, AWatchedMultiplyAdReplaysTheCurrencyCreditsTheAmountOnceAndMovesOnASecondLater) {
    Complete(50);
    RunUntilShown();
    RunTo(2.3);
    TapNow("multiplyCurrencyButton");
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, std::string(LevelSummaryPanel::AdSourceId));
    EXPECT_EQ(summary.animation->plays, 1) << "the replay is a step of a new sequence, one update later";
    Frames(1);
    EXPECT_EQ(summary.animation->plays, 2);
    EXPECT_EQ(Currency(), 575) << "500 + the displayed 75";

    // The ad closing (Skipped) and a repeated callback of the ad SDK
    // (Watched) after the reward change nothing: no buttons come back, no
    // second replay, no second credit, no new wait.
    Run(0.5);
    AdFinished::Raise(AdType::Rewarded, AdResult::Skipped, std::string(LevelSummaryPanel::AdSourceId));
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, std::string(LevelSummaryPanel::AdSourceId));
    Frames(1);
    EXPECT_EQ(summary.animation->plays, 2);
    EXPECT_EQ(Currency(), 575) << "credited once per summary";
    EXPECT_FALSE(ui().Tap("nextLevelButtonBasic").ok) << "the buttons stay away once the ad was watched";
    // About 0.9 s have passed since the first Watched, so nothing has finished; the next 0.2 s
    // cross the one-second mark. Had the repeated Watched restarted the wait, the finish would
    // come only at about 1.5 s.
    Run(0.35);
    EXPECT_EQ(Finishes(), 0u);
    Run(0.2);
    EXPECT_EQ(Finishes(), 1u);
    EXPECT_TRUE(UpgradesReset());
    // Time for the hide animation, which begins once the summary has finished.
    Run(0.3);
    EXPECT_TRUE(Hidden(*summary.panel));
}

// Every way on from the summary: a tap at `at` seconds after the show, the
// ad's answer when the tap asked for one, and maybe a second tap.
struct WayOnCase {
    const char* name;
    double at;
    const char* tap;
    // Empty when the tap asks for no ad. Likewise, a null thenTap means there is no second tap,
    // and currency is the balance expected at the end.
    std::optional<AdResult> answer;
    const char* thenTap;
    int currency;
};
void PrintTo(const WayOnCase& c, std::ostream* os) { *os << c.name; }

class LevelSummaryWayOnTest : public LevelSummaryPanelTest, public ::testing::WithParamInterface<WayOnCase> {};

TEST_P(LevelSummaryWayOnTest, AdvancesTheLevelIndexOnceResetsTheUpgradesAndFinishesOnce) {
    const WayOnCase& c = GetParam();
    Complete(50);
    RunUntilShown();
    RunTo(c.at);
    TapNow(c.tap);
    if (c.answer) AdFinished::Raise(AdType::Rewarded, *c.answer, std::string(LevelSummaryPanel::AdSourceId));
    if (c.thenTap != nullptr) TapNow(c.thenTap);
    // Long enough for the one-second wait after a watched ad and for the hide. After the earliest
    // tap, at 1.9 s, it also reaches 4.9 s, past the last entrance, so a second finish from the
    // remaining timeline would show.
    Run(3.0);
    // The step from 3 to 4 is made when the show ends, so whichever way is taken must not add
    // another.
    EXPECT_EQ(SummaryState().Get<LevelIndexSavable>().Value(), 4);
    EXPECT_EQ(Finishes(), 1u);
    EXPECT_TRUE(UpgradesReset());
    EXPECT_TRUE(Hidden(*summary.panel));
    EXPECT_EQ(Currency(), c.currency);
    EXPECT_EQ(journal->Starting("PauseToggled"), std::vector<std::string>{"PauseToggled true"})
        << "the transition, not the summary, unpauses";
}

// Each tap comes shortly after its button takes input: 1.85 s, 4.55 s and 2.2 s. In the last case
// the skipped ad returns the buttons at once, so the second tap needs no wait. Only the watched ad
// adds the 75.
INSTANTIATE_TEST_SUITE_P(
    Ways, LevelSummaryWayOnTest,
    ::testing::Values(
        WayOnCase{"NextLevel", 1.9, "nextLevelButtonBasic", std::nullopt, nullptr, 500},
        WayOnCase{"Decline", 4.6, "declineCurrencyButton", std::nullopt, nullptr, 500},
        WayOnCase{"MultiplyWatched", 2.3, "multiplyCurrencyButton", AdResult::Watched, nullptr, 575},
        WayOnCase{"MultiplySkippedThenNextLevel", 2.3, "multiplyCurrencyButton", AdResult::Skipped,
                  "nextLevelButtonBasic", 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSummaryPanelTest, ANextLevelTapBeforeTheAdButtonHasGrownLetsTheRestOfTheTimelineRun) {
    Complete(50);
    RunUntilShown();
    RunTo(1.9);
    TapNow("nextLevelButtonBasic");
    // Without an ad the finish is raised by the tap itself, with no one-second wait.
    EXPECT_EQ(Finishes(), 1u);
    EXPECT_FALSE(Content(*summary.panel).interactable()) << "the hiding content takes no input";
    RunTo(2.3);
    // The timeline still grows the button and turns on its group's input although the panel is
    // closing. The button nevertheless cannot be tapped, as the decline check at the end shows,
    // because the hidden content rules it out.
    EXPECT_FLOAT_EQ(summary.panel->multiplyCurrencyButtonGroup->transform().localScale().x, 1.0f);
    EXPECT_TRUE(summary.panel->multiplyCurrencyButtonGroup->interactable());
    RunTo(4.7);
    EXPECT_FLOAT_EQ(summary.panel->declineCurrencyButtonGroup->alpha(), 1.0f);
    EXPECT_TRUE(Hidden(*summary.panel));
    EXPECT_FALSE(Tappable("declineCurrencyButton"));
    EXPECT_EQ(Finishes(), 1u);
}

// A summary whose scene left out everything but its content.
class LevelSummaryBarePanelTest : public screentest::LevelEndPanelsFixture {};

TEST_F(LevelSummaryBarePanelTest, MissingPiecesAreReportedOnCreationAndTheSummaryStillMovesOn) {
    // Starts capturing before the panel is created, because the warnings wanted here come from its
    // creation.
    testsupport::LogCapture log;
    SummaryState().Get<LevelIndexSavable>().SetValue(3);
    auto& panel = MakePanel<LevelSummaryPanel>("BareSummary");
    panel.gameObject().SetActive(true);
    Frames(2);
    ASSERT_FALSE(log.lines.empty());
    for (const std::string& line : log.lines) EXPECT_EQ(line.rfind("[LevelSummaryPanel] BareSummary: ", 0), 0u) << line;
    // Kept as a baseline, so that any further warning during the timeline shows up as a larger
    // count.
    const std::size_t creationWarnings = log.lines.size();

    journal->Watch<LevelSummaryFinished>();
    ScoreAdded::Raise(10, 10, glm::vec3(0.0f));
    LevelFinished::Raise(3, LevelResult::Completed, 10);
    // Passes the last entrance at 4.55 s, so every timed step has run without its target. The
    // panel stays open because nobody has answered it yet.
    Run(5.0);
    EXPECT_TRUE(FullyShown(panel));
    EXPECT_EQ(SummaryState().Get<LevelIndexSavable>().Value(), 4);
    EXPECT_EQ(log.lines.size(), creationWarnings) << "nothing more to report while it runs";
    // Called directly, since this scene has no button to tap. The missing shop is reported only
    // now, when the upgrades are due for a reset, and the summary finishes all the same.
    panel.OnDeclineCurrencyClicked();
    EXPECT_EQ(journal->Starting("LevelSummaryFinished").size(), 1u);
    EXPECT_EQ(log.lines.back(), "[LevelSummaryPanel] There is no upgrade shop; the upgrade levels are not reset");
    Run(0.3);
    EXPECT_TRUE(Hidden(panel));
}

}  // namespace
}  // namespace sr
