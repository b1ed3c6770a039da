/*
 * Checks the in-level HUD panel by raising level, score and progress records and then reading the
 * panel's visibility, the scale of its hint label and the records it raises in answer. The fixture
 * wires the panel before activating it, and the tests then advance time in steps, so most
 * assertions depend on the seconds run since the last record. The preference "showed" carries the
 * hint's state from one level start to the next. The back key is followed through to the pause and
 * level-exit records. A case that needs a process without any earlier score runs in a child
 * process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/Prefs.h"
#include "meta/panels/EscapeManager.h"
#include "meta/panels/LevelPanel.h"
#include "meta/support/ScreenFixture.h"
#include "platform/input/Input.h"

namespace sr {
namespace {

// The level HUD with its hint label (authored at zero scale) and the back key.
class LevelPanelTest : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The formatter supplies the text after the record's name in a journal line, so this one
        // gives "PauseToggled true".
        journal->Watch<PauseToggled>([](const PauseToggled& r) { return std::string(r.IsPaused ? "true" : "false"); });
        journal->Watch<LevelFinished>([](const LevelFinished& r) {
            return std::to_string(r.LevelIndex) + " " + std::string(ToString(r.LevelResult)) + " " +
                   std::to_string(r.TotalScore);
        });
        journal->Watch<BackToHomeRequested>();
        // The exit test expects this index in its record: "LevelFinished 2 Exited 20".
        GameState::Default().Get<LevelIndexSavable>().SetValue(2);
        scene().CreateObject("Escape").AddComponent<EscapeManager>();
        panel = &MakePanel<LevelPanel>("LevelPanel");
        platform::GameObject& label = MakeElement("BuyItAll", Content(*panel).gameObject(), {400, 100});
        hint = &label.AddComponent<platform::Text>();
        label.transform().SetLocalScale(glm::vec3(0.0f));
        // The hint is wired while the panel has yet to be activated, so whatever runs on
        // activation finds the handle set.
        panel->buyItAllText = platform::Handle<platform::Text>(hint);
        panel->gameObject().SetActive(true);
        Frames(2);
    }
    // Queues the key and runs one frame to have it processed, so a test can read the resulting
    // records right after the call.
    void PressBack() {
        platform::Input::QueueKeyDown(platform::Key::Back);
        Frames(1);
    }
    // Drops the lines that start with VibrationRequested; rfind with position 0 matches only at
    // the start of a line. Every other watched record stays, so an unexpected one breaks a
    // comparison.
    std::vector<std::string> Raised() const {
        std::vector<std::string> raised;
        for (const std::string& line : Journal()) {
            if (line.rfind("VibrationRequested", 0) != 0) raised.push_back(line);
        }
        return raised;
    }
    float HintScale() const { return hint->transform().localScale().x; }

    LevelPanel* panel = nullptr;
    platform::Text* hint = nullptr;
};

TEST_F(LevelPanelTest, ALevelStartShowsThePanelAndOnAFreshInstallPopsTheHintOnce) {
    EXPECT_EQ(LevelPanel::instance.Get(), panel);
    EXPECT_TRUE(Hidden(*panel));
    LevelStarted::Raise(2, 40, 0.1f);
    // Read before any frame runs: the flag is stored as the level starts, not when the hint
    // animation ends.
    EXPECT_EQ(Prefs::GetInt("showed", 0), 1);
    Run(0.3);
    EXPECT_TRUE(FullyShown(*panel));

    Run(0.2);  // 0.5 s: grown
    EXPECT_FLOAT_EQ(HintScale(), 1.0f);
    Run(0.6);  // 1.1 s: still held
    EXPECT_FLOAT_EQ(HintScale(), 1.0f);
    Run(0.2);  // 1.3 s: shrinking
    EXPECT_GT(HintScale(), 0.0f);
    EXPECT_LT(HintScale(), 1.0f);
    Run(0.2);  // 1.5 s: gone
    EXPECT_FLOAT_EQ(HintScale(), 0.0f);
}

// Whether the hint pops at a level start, after how the last level ended.
struct HintCase {
    const char* name;
    LevelResult previous;
    bool pops;
};

class LevelPanelHintTest : public LevelPanelTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(LevelPanelHintTest, AtTheNextLevelStart) {
    LevelStarted::Raise(2, 40, 0.1f);
    // Two seconds outlast the whole pop, which is over by 1.5 s, so a scale above zero later on
    // can come only from the second start.
    Run(2.0);
    ASSERT_FLOAT_EQ(HintScale(), 0.0f);
    LevelFinished::Raise(2, GetParam().previous, 10);
    Run(0.5);
    LevelStarted::Raise(3, 40, 0.1f);
    // Half a second after a start is when a popping hint stands at full scale, which makes 1 and 0
    // a clear yes or no.
    Run(0.5);
    EXPECT_FLOAT_EQ(HintScale(), GetParam().pops ? 1.0f : 0.0f);
    // The flag reads 1 in all three cases, so a hint after a completed level cannot be told from
    // the stored value afterwards.
    EXPECT_EQ(Prefs::GetInt("showed", 0), 1);
}

INSTANTIATE_TEST_SUITE_P(Results, LevelPanelHintTest,
                         ::testing::Values(HintCase{"Completed", LevelResult::Completed, true},
                                           HintCase{"Failed", LevelResult::Failed, false},
                                           HintCase{"Exited", LevelResult::Exited, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelPanelTest, ClearingThePreferencesMakesTheHintDueAgain) {
    LevelStarted::Raise(2, 40, 0.1f);
    Run(2.0);
    // A second start with no finished level in between and "showed" at 1 leaves the hint at zero.
    LevelStarted::Raise(2, 40, 0.1f);
    Run(0.5);
    ASSERT_FLOAT_EQ(HintScale(), 0.0f);
    // Removes "showed", so reading it falls back to the default and the next start counts as a
    // fresh install.
    Prefs::DeleteAll();
    LevelStarted::Raise(2, 40, 0.1f);
    Run(0.5);
    EXPECT_FLOAT_EQ(HintScale(), 1.0f);
}

TEST_F(LevelPanelTest, OnlyProgressExactlyAtTheGoalHidesThePanel) {
    LevelStarted::Raise(2, 40, 0.1f);
    Run(0.3);
    // The arguments are the step, the running total and the goal. The totals here go 30, then 45,
    // against a goal of 40, so neither equals it and the panel stays.
    LevelProgressAdded::Raise(30, 30, 40);
    LevelProgressAdded::Raise(15, 45, 40);  // overshoots without ever equalling the goal
    Run(0.3);
    EXPECT_TRUE(FullyShown(*panel));
    LevelFinished::Raise(2, LevelResult::Completed, 0);
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));

    LevelStarted::Raise(3, 40, 0.1f);
    Run(0.3);
    // The total of 40 equals the goal of 40, and the panel hides without a LevelFinished record.
    LevelProgressAdded::Raise(40, 40, 40);
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));
}

TEST_F(LevelPanelTest, AReviveBringsThePanelBackWithoutTheHint) {
    // Keeps this start from popping the hint, so the scale is still zero when the revive comes.
    Prefs::SetInt("showed", 1);
    LevelStarted::Raise(2, 40, 0.1f);
    Run(0.3);
    LevelFinished::Raise(2, LevelResult::Failed, 0);
    Run(0.3);
    ASSERT_TRUE(Hidden(*panel));
    Prefs::SetInt("showed", 0);  // a revive must not look at it
    ReviveUsed::Raise();
    Run(0.5);
    EXPECT_TRUE(FullyShown(*panel));
    EXPECT_FLOAT_EQ(HintScale(), 0.0f);
}

TEST_F(LevelPanelTest, TheBackKeyInALevelPausesAndExitsWithTheScoreSoFar) {
    LevelStarted::Raise(2, 40, 0.1f);
    ScoreAdded::Raise(12, 12, glm::vec3(0.0f));
    // The second argument is the running total: 12, then 12 + 8 = 20. The exit record must carry
    // 20, the total of the last score, not the last step of 8.
    ScoreAdded::Raise(8, 20, glm::vec3(0.0f));
    Run(2.0);  // the fresh install's hint has come and gone
    // Leaves only what the key press causes in the journal, so the comparison below covers both
    // the content and the order: pause first, then the finished level.
    journal->lines.clear();
    PressBack();
    const std::vector<std::string> expected{"PauseToggled true", "LevelFinished 2 Exited 20"};
    EXPECT_EQ(Raised(), expected) << "no BackToHomeRequested";
    Run(0.3);
    EXPECT_TRUE(Hidden(*panel));

    LevelStarted::Raise(2, 40, 0.1f);
    Run(0.5);
    EXPECT_FLOAT_EQ(HintScale(), 0.0f) << "the exit stored the hint as shown";
}

// Covers both hidden states: before any level has started, and after a finished level has closed
// the panel.
TEST_F(LevelPanelTest, TheBackKeyWhileThePanelIsHiddenDoesNothingHere) {
    PressBack();
    EXPECT_TRUE(Raised().empty());
    LevelStarted::Raise(2, 40, 0.1f);
    LevelFinished::Raise(2, LevelResult::Completed, 5);
    Run(0.3);
    journal->lines.clear();
    PressBack();
    EXPECT_TRUE(Raised().empty());
}

// The last ScoreAdded survives for the whole process, so "no score yet" can
// only be seen in a process of its own: the child re-runs this test alone.
TEST_F(LevelPanelTest, TheBackKeyBeforeAnyScoreExitsWithATotalOfZero) {
    // The threadsafe style starts the test binary afresh for the child, where a plain fork would
    // inherit the scores of earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit code: 2 means a score already existed, 1 a wrong total, 0
    // success. The total starts at -1, so a LevelFinished that never arrives is not mistaken for a
    // score of zero. Leaving through _Exit skips the fixture's teardown and static destructors.
    EXPECT_EXIT(
        {
            if (ScoreAdded::Last() != nullptr) std::_Exit(2);
            LevelStarted::Raise(2, 40, 0.1f);
            Run(0.3);
            int total = -1;
            auto finished = [&total](const LevelFinished& r) { total = r.TotalScore; };
            LevelFinished::AddListener(Callback<LevelFinished>::Of(&finished));
            PressBack();
            LevelFinished::RemoveListener(Callback<LevelFinished>::Of(&finished));
            std::_Exit(total == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace sr
