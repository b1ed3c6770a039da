/*
 * Follows the cover that closes over a level being left, lets the level be swapped and opens
 * again. Tests raise one of the records that end a level, then compare the journaled order of
 * start, scene load, unpause and finish with the times taken by two listeners. The scene comes
 * from a builder that runs again on each reload, so the cover that opens may be a different object
 * from the one that closed. A flag in the engine's carry store links the two halves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/events/LevelFlowRecords.h"
#include "gameplay/GameController.h"
#include "meta/panels/LevelTransitionPanel.h"
#include "meta/support/LevelEndPanelsFixture.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace sr {
namespace {

// The transition cover in a scene the test builds itself, so that a reload
// rebuilds it: with the game controller the scene is reloaded on
// LevelTransitionStarted, as in the game; without it the cover stays in
// one scene. The records of a transition and the scene loads are journaled.
class LevelTransitionPanelTest : public screentest::LevelEndPanelsFixture {
protected:
    void SetUp() override {
        LevelEndPanelsFixture::SetUp();
        journal->Watch<LevelTransitionStarted>();
        journal->Watch<LevelTransitionFinished>();
        journal->Watch<PauseToggled>([](const PauseToggled& r) { return std::string(r.IsPaused ? "true" : "false"); });
        started = [this](const LevelTransitionStarted&) { startedAt = platform::Time::unscaledTime(); };
        finished = [this](const LevelTransitionFinished&) { finishedAt = platform::Time::unscaledTime(); };
        // The callback is made from the address of a member, so the function must stay in place
        // while registered, and removal can name the same address.
        LevelTransitionStarted::AddListener(Callback<LevelTransitionStarted>::Of(&started));
        LevelTransitionFinished::AddListener(Callback<LevelTransitionFinished>::Of(&finished));
    }
    void TearDown() override {
        // The listeners capture the fixture, so they are removed before it goes away; otherwise a
        // record raised later would call into a destroyed object.
        LevelTransitionStarted::RemoveListener(Callback<LevelTransitionStarted>::Of(&started));
        LevelTransitionFinished::RemoveListener(Callback<LevelTransitionFinished>::Of(&finished));
        LevelEndPanelsFixture::TearDown();
    }

    void BuildLevelScene(bool reloads) {
        // The builder outlives this call because a reload runs it again, so it captures reloads by
        // value. Counting here makes builds 1 after the first load and one more after each reload.
        Load([this, reloads](platform::Scene& s) {
            ++builds;
            canvas = &MakeCanvas();
            BuildTransition();
            if (reloads) s.CreateObject("GameController").AddComponent<GameController>();
        });
        Frames(2);
        // Drops the records of the first load, so a LoadScene line seen later belongs to a
        // transition.
        journal->lines.clear();
    }
    // Looks the cover up on each call, because a reload destroys the old one and a kept reference
    // would dangle. The scene must contain a cover.
    LevelTransitionPanel& Cover() { return *scene().FindObjectOfType<LevelTransitionPanel>(); }
    // The journal's transition records and loads.
    std::vector<std::string> Transition() const {
        std::vector<std::string> kept;
        for (const std::string& line : Journal()) {
            if (line.rfind("VibrationRequested", 0) != 0) kept.push_back(line);
        }
        return kept;
    }

    int builds = 0;
    // Both times start at -1, a value the clock does not give, until the matching record arrives.
    double startedAt = -1.0;
    double finishedAt = -1.0;

private:
    std::function<void(const LevelTransitionStarted&)> started;
    std::function<void(const LevelTransitionFinished&)> finished;
};

TEST_F(LevelTransitionPanelTest, TheStartUpHideRaisesNothing) {
    BuildLevelScene(true);
    // Much longer than the quarter second that the cover needs to open, so a late record from the
    // start-up hide would be caught.
    Run(1.0);
    EXPECT_TRUE(Hidden(Cover()));
    EXPECT_TRUE(Transition().empty());
    EXPECT_FALSE(Cover().wasShown);
}

// Every way out of a level, in a scene that reloads and in one that does not.
struct WayOutCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the cases capture nothing.
    void (*leave)();
    bool reloads;
};
void PrintTo(const WayOutCase& c, std::ostream* os) { *os << c.name; }

class LevelTransitionWayOutTest : public LevelTransitionPanelTest, public ::testing::WithParamInterface<WayOutCase> {};

// Closing and opening take about 0.25 s each. The checks fall at 0.2 s, still closing, at 0.3 s,
// swapped and opening, and at 2.3 s, long finished, so that a second start or finish would also be
// seen.
TEST_P(LevelTransitionWayOutTest, LeadsToExactlyOneStartAndOneFinishWhenTheCoverHasOpenedAgain) {
    const WayOutCase& c = GetParam();
    BuildLevelScene(c.reloads);
    const double leftAt = platform::Time::unscaledTime();
    c.leave();
    Run(0.2);
    EXPECT_TRUE(Transition().empty()) << "the cover is still closing";
    EXPECT_GT(Content(Cover()).alpha(), 0.5f);

    Run(0.1);  // closed: the level is swapped
    ASSERT_EQ(journal->Starting("LevelTransitionStarted").size(), 1u);
    // The tolerance of 0.03 s allows for the cover closing on a whole frame.
    EXPECT_NEAR(startedAt - leftAt, 0.25, 0.03);
    EXPECT_EQ(builds, c.reloads ? 2 : 1);
    EXPECT_TRUE(Content(Cover()).gameObject().activeSelf()) << "the cover is seen opening in the new level";
    EXPECT_GT(Content(Cover()).alpha(), 0.5f);
    EXPECT_FALSE(Content(Cover()).interactable()) << "and takes no input while it opens";
    EXPECT_EQ(platform::Engine::carry().Has(LevelTransitionPanel::ReopenPending), !c.reloads)
        << "the reloaded cover takes the flag when it starts; a cover that stays keeps it until it is open";

    Run(2.0);
    std::vector<std::string> expected{"LevelTransitionStarted"};
    // With a reload the load falls between the start and the unpause. Comparing the whole list
    // fixes the order and rules out extra records.
    if (c.reloads) expected.push_back("LoadScene {\"index\":0}");
    expected.push_back("PauseToggled false");
    expected.push_back("LevelTransitionFinished");
    EXPECT_EQ(Transition(), expected);
    EXPECT_NEAR(finishedAt - startedAt, 0.25, 0.03) << "finished once the cover is open";
    EXPECT_TRUE(Hidden(Cover()));
    EXPECT_FALSE(platform::Engine::carry().Has(LevelTransitionPanel::ReopenPending));
    EXPECT_EQ(builds, c.reloads ? 2 : 1);
}

// Each way out appears twice, with and without the game controller, to show that the cover behaves
// alike whether it is rebuilt or stays.
INSTANTIATE_TEST_SUITE_P(
    Ways, LevelTransitionWayOutTest,
    ::testing::Values(
        WayOutCase{"SummaryFinishedAcrossAReload", [] { LevelSummaryFinished::Raise(); }, true},
        WayOutCase{"ReviveDeclinedAcrossAReload", [] { ReviveDeclined::Raise(); }, true},
        WayOutCase{"LevelExitedAcrossAReload", [] { LevelFinished::Raise(1, LevelResult::Exited, 7); }, true},
        WayOutCase{"SummaryFinishedInOneScene", [] { LevelSummaryFinished::Raise(); }, false},
        WayOutCase{"ReviveDeclinedInOneScene", [] { ReviveDeclined::Raise(); }, false},
        WayOutCase{"LevelExitedInOneScene", [] { LevelFinished::Raise(1, LevelResult::Exited, 7); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelTransitionPanelTest, NeitherAWonNorAFailedLevelNorAReviveStartsATransition) {
    BuildLevelScene(true);
    LevelFinished::Raise(1, LevelResult::Completed, 7);
    LevelFinished::Raise(1, LevelResult::Failed, 100);
    ReviveUsed::Raise();
    // A transition takes about half a second, so one started by any of the three records would be
    // in the journal by now.
    Run(1.0);
    EXPECT_TRUE(Transition().empty());
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(Hidden(Cover()));
}

TEST_F(LevelTransitionPanelTest, TwoLevelsInARowEachGetTheirOwnTransition) {
    BuildLevelScene(true);
    ReviveDeclined::Raise();
    Run(1.0);
    // Reaches the cover built by the first reload, which shows that a rebuilt cover listens as the
    // first one did.
    LevelSummaryFinished::Raise();
    Run(1.0);
    // One build for the first load and one for each of the two reloads.
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(journal->Starting("LevelTransitionStarted").size(), 2u);
    EXPECT_EQ(journal->Starting("LevelTransitionFinished").size(), 2u);
    EXPECT_TRUE(Hidden(Cover()));
}

}  // namespace
}  // namespace sr
