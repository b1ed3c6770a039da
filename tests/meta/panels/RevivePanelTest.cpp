/*
 * Follows the revive panel from a failed level to its closing, by currency, by rewarded ad or by
 * declining, and checks the price label of the currency button. Tests raise LevelFinished to open
 * the panel, tap buttons by name and raise AdFinished in place of an ad service. The results are
 * read from the journal of watched records, the stored currency and the state of the panel. The
 * journal keeps growing, so tests clear it at the point from which they want to compare.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "meta/panels/RevivePanel.h"
#include "meta/support/LevelEndPanelsFixture.h"

namespace sr {
namespace {

// Fetches the value from the game state at each call, so a check sees the balance of that moment.
int ReviveCurrency() { return GameState::Default().Get<CurrencySavable>().Value(); }

// Object names, the form in which Tappable and TapNow address a button.
constexpr const char* Buttons[] = {"reviveButton", "reviveButtonCurrency", "declineReviveButton",
                                   "declineReviveButtonBasic"};

// The revive panel with a price of 120 and 50 in the bank.
class RevivePanelTest : public screentest::LevelEndPanelsFixture {
protected:
    void SetUp() override {
        LevelEndPanelsFixture::SetUp();
        // Each watched record becomes one journal line, its name followed by the text built here,
        // as in "PauseToggled true". The tests compare these lines literally, so a change of
        // format breaks them.
        journal->Watch<PauseToggled>([](const PauseToggled& r) { return std::string(r.IsPaused ? "true" : "false"); });
        journal->Watch<AdLureShown>([](const AdLureShown& r) { return r.SourceId; });
        journal->Watch<AdRequested>(
            [](const AdRequested& r) { return std::string(ToString(r.AdType)) + " " + r.SourceId; });
        journal->Watch<ReviveUsed>();
        journal->Watch<ReviveDeclined>();
        // Price and balance are set before the panel is built, because the currency button writes
        // its label on creation.
        reviveCost->Value = 120;
        GameState::Default().Get<CurrencySavable>().SetValue(50);
        panel = &BuildRevive();
        Frames(2);
        // Cleared last, so that records raised while the panel starts up do not show in a test's
        // list.
        journal->lines.clear();
    }
    // A failed level opens the panel; runs until it takes input.
    void FailAndOpen() {
        LevelFinished::Raise(2, LevelResult::Failed, 100);
        Run(0.3);
        // A fatal failure here ends this helper but not the calling test, which goes on and may
        // report further failures.
        ASSERT_TRUE(FullyShown(*panel));
    }
    std::vector<std::string> Records() const { return Journal(); }
    // True as soon as one button can be tapped, so expecting false demands that all four are out
    // of reach.
    bool AnyButtonTappable() {
        for (const char* button : Buttons) {
            if (Tappable(button)) return true;
        }
        return false;
    }

    RevivePanel* panel = nullptr;
};

TEST_F(RevivePanelTest, AFailedLevelPausesAndOpensThePanelWithEveryButtonReadyWhenTheOpeningEnds) {
    LevelFinished::Raise(2, LevelResult::Failed, 100);
    // The pause is recorded inside Raise, before a frame has run; the ad lure joins the list only
    // once the opening has run.
    EXPECT_EQ(Records(), std::vector<std::string>{"PauseToggled true"});
    EXPECT_FALSE(AnyButtonTappable()) << "input waits for the opening";
    Run(0.3);
    EXPECT_TRUE(FullyShown(*panel));
    for (const char* button : Buttons) EXPECT_TRUE(Tappable(button)) << button;
    const std::vector<std::string> expected{"PauseToggled true", "AdLureShown Revive"};
    EXPECT_EQ(Records(), expected);
}

TEST_F(RevivePanelTest, OtherLevelResultsDoNotOpenThePanel) {
    // Covers the pause as well: the empty journal at the end shows that neither result raised
    // PauseToggled.
    for (const LevelResult result : {LevelResult::Completed, LevelResult::Exited}) {
        LevelFinished::Raise(2, result, 10);
        Run(0.3);
        EXPECT_TRUE(Hidden(*panel)) << ToString(result);
    }
    EXPECT_TRUE(Records().empty());
}

// One way through the panel: the button tapped, the ad's answer when the
// tap asked for one, and what follows.
struct ReviveCase {
    const char* name;
    const char* tap;
    // Without a value the tap asks for no ad, and the test raises no AdFinished.
    std::optional<AdResult> answer;
    std::vector<std::string> records;  // after the opening's
    // False for a path that leaves the panel open with its buttons back.
    bool closes;
    // The balance expected after the path, starting from 50.
    int currency;
};
// GoogleTest finds this overload and prints the case's name instead of its raw bytes.
void PrintTo(const ReviveCase& c, std::ostream* os) { *os << c.name; }

class RevivePathTest : public RevivePanelTest, public ::testing::WithParamInterface<ReviveCase> {};

TEST_P(RevivePathTest, EndsAsItShould) {
    const ReviveCase& c = GetParam();
    FailAndOpen();
    // Drops the records of the opening, so that the case lists only what its tap and answer cause.
    journal->lines.clear();
    TapNow(c.tap);
    if (c.answer) {
        EXPECT_FALSE(AnyButtonTappable()) << "the buttons hide while the ad runs";
        // Answered with the panel's own source id, since answers for other sources are ignored.
        AdFinished::Raise(AdType::Rewarded, *c.answer, std::string(RevivePanel::AdSourceId));
    }
    // Compared before time runs on: the records and the payment must not wait for the closing
    // animation.
    EXPECT_EQ(Records(), c.records);
    EXPECT_EQ(ReviveCurrency(), c.currency);
    // Longer than the panel's opening or closing, so the state below is a settled one.
    Run(0.3);
    if (c.closes) {
        EXPECT_TRUE(Hidden(*panel));
    } else {
        EXPECT_TRUE(FullyShown(*panel));
        for (const char* button : Buttons) EXPECT_TRUE(Tappable(button)) << button << ": the player may choose again";
    }
}

// The three unwatched answers leave just the ad request behind: no unpausing, no revive, and the
// balance stays at 50. Declining closes the panel without a "PauseToggled false", unlike the two
// ways that revive.
INSTANTIATE_TEST_SUITE_P(
    Paths, RevivePathTest,
    ::testing::Values(
        // 50 - 120: the price is taken whatever the balance.
        ReviveCase{"Currency", "reviveButtonCurrency", std::nullopt, {"PauseToggled false", "ReviveUsed"}, true, -70},
        ReviveCase{"AdWatched",
                   "reviveButton",
                   AdResult::Watched,
                   {"AdRequested Rewarded Revive", "PauseToggled false", "ReviveUsed"},
                   true,
                   50},
        ReviveCase{"AdSkipped", "reviveButton", AdResult::Skipped, {"AdRequested Rewarded Revive"}, false, 50},
        ReviveCase{"AdNotReady", "reviveButton", AdResult::NotReady, {"AdRequested Rewarded Revive"}, false, 50},
        ReviveCase{"AdWithoutConnection", "reviveButton", AdResult::NoConnection, {"AdRequested Rewarded Revive"},
                   false, 50},
        ReviveCase{"Decline", "declineReviveButton", std::nullopt, {"ReviveDeclined"}, true, 50},
        ReviveCase{"DeclineBasic", "declineReviveButtonBasic", std::nullopt, {"ReviveDeclined"}, true, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RevivePanelTest, AnAdWatchedToTheEndRevivesOnceAndItsClosingBringsNoButtonBack) {
    FailAndOpen();
    journal->lines.clear();
    TapNow("reviveButton");
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, std::string(RevivePanel::AdSourceId));
    // A second report for the same ad, as when it closes after being watched. It must neither add
    // a record nor bring the buttons back.
    AdFinished::Raise(AdType::Rewarded, AdResult::Skipped, std::string(RevivePanel::AdSourceId));
    EXPECT_EQ(Records(), (std::vector<std::string>{"AdRequested Rewarded Revive", "PauseToggled false", "ReviveUsed"}));
    EXPECT_FALSE(AnyButtonTappable());
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));
}

TEST_F(RevivePanelTest, AfterAFailedAdTheOtherChoicesStillWork) {
    FailAndOpen();
    TapNow("reviveButton");
    AdFinished::Raise(AdType::Rewarded, AdResult::NotReady, std::string(RevivePanel::AdSourceId));
    Frames(1);
    // Removes the failed attempt's records, so the list below belongs to the currency tap alone.
    journal->lines.clear();
    TapNow("reviveButtonCurrency");
    const std::vector<std::string> expected{"PauseToggled false", "ReviveUsed"};
    EXPECT_EQ(Records(), expected);
    // 50 - 120 = -70: the failed ad took nothing, and the price was taken once.
    EXPECT_EQ(ReviveCurrency(), -70);
}

TEST_F(RevivePanelTest, AnAdAnswerForAnotherSourceIsIgnored) {
    FailAndOpen();
    TapNow("reviveButton");
    journal->lines.clear();
    // One foreign answer would revive and the other would bring the buttons back, so the two guard
    // both reactions to an answer.
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, "Reward");
    AdFinished::Raise(AdType::Rewarded, AdResult::Skipped, "MultiplyCurrency");
    Run(0.3);
    EXPECT_TRUE(Records().empty());
    EXPECT_FALSE(AnyButtonTappable()) << "still waiting for its own ad";
    // Checks the content's activity and not FullyShown, as the panel is open but still has its
    // buttons hidden.
    EXPECT_TRUE(Content(*panel).gameObject().activeSelf());
}

TEST_F(RevivePanelTest, ReopeningAfterAnAdThatHidTheButtonsShowsThemAgain) {
    FailAndOpen();
    TapNow("reviveButton");
    // After a watched ad the buttons are still hidden when the panel closes, so the second opening
    // has to restore them itself.
    AdFinished::Raise(AdType::Rewarded, AdResult::Watched, std::string(RevivePanel::AdSourceId));
    Run(0.3);
    ASSERT_TRUE(Hidden(*panel));
    FailAndOpen();
    for (const char* button : Buttons) EXPECT_TRUE(Tappable(button)) << button;
}

// The price label of the currency button, from its authored text.
struct PriceCase {
    const char* name;
    // The label text as set before the button is created; "{0}" marks where the price goes.
    const char* authored;
    const char* shown;
    // The number of log lines expected while the panel is built.
    std::size_t warnings;
};
void PrintTo(const PriceCase& c, std::ostream* os) { *os << c.name; }

class ReviveButtonCurrencyTest : public screentest::LevelEndPanelsFixture,
                                 public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ReviveButtonCurrencyTest, WritesThePriceIntoItsLabelOnCreation) {
    const PriceCase& c = GetParam();
    // Set before the build, and no frame is run afterwards: the label must be right from creation
    // on.
    reviveCost->Value = 250;
    // Starts capturing ahead of the build, where a malformed text is reported.
    testsupport::LogCapture log;
    RevivePanel& built = BuildRevive(c.authored);
    const auto* writer = built.reviveButtonCurrency->gameObject().GetComponent<ReviveButtonCurrency>();
    // Fatal, because the next line goes through the pointer.
    ASSERT_NE(writer, nullptr);
    const platform::Text* label = writer->reviveCostLabel.Get();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), c.shown);
    EXPECT_EQ(log.lines.size(), c.warnings);
}

// With a price of 250, "Revive {0}$" becomes "Revive 250$". A text without a placeholder stays as
// it is in silence, while the unclosed "{1" also stays but logs one line.
INSTANTIATE_TEST_SUITE_P(Cases, ReviveButtonCurrencyTest,
                         ::testing::Values(PriceCase{"Placeholder", "{0}", "250", 0},
                                           PriceCase{"InAText", "Revive {0}$", "Revive 250$", 0},
                                           PriceCase{"NoPlaceholder", "Revive", "Revive", 0},
                                           PriceCase{"Malformed", "Revive {1", "Revive {1", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sr
