// The ways out of a failed or abandoned level as the built game plays them:
// the revive offer (paid, then declined) and the back key, each leading
// through one transition to a reloaded scene with the home screen.

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::StoredState;
using testsupport::Time;
using testsupport::Trace;

using LevelExitScenario = testsupport::ScenarioTest;

TEST_F(LevelExitScenario, APaidReviveGoesOnAndADeclinedOneReplaysTheLevel) {
    const GameOutcome outcome = Play("fail_revive_decline");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    EXPECT_EQ(trace.Order({"LevelFinished", "ReviveUsed", "ReviveDeclined", "LevelTransitionStarted",
                           "LevelTransitionFinished", "LevelStarted"}),
              (std::vector<std::string>{"LevelStarted", "LevelFinished", "ReviveUsed", "LevelFinished", "ReviveDeclined",
                                        "LevelTransitionStarted", "LevelTransitionFinished", "LevelStarted"}));
    for (const json& finished : trace.Events("LevelFinished")) {
        EXPECT_EQ(finished["fields"]["LevelResult"], "Failed");
    }
    // The revive refilled the energy: the second run lasts as long as the first.
    const auto started = trace.Events("LevelStarted");
    const auto revived = trace.Events("ReviveUsed");
    const auto failed = trace.Events("LevelFinished");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_NEAR(Time(failed[1]) - Time(revived[0]), Time(failed[0]) - Time(started[0]), 0.6);

    const json stored = StoredState(outcome.out);
    EXPECT_EQ(stored["CurrencySavable"], -100) << "the 100$ revive is paid from an empty balance";
    EXPECT_EQ(stored.value("LevelIndexSavable", 0), 0) << "a declined revive replays the same level";
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[1]["fields"]["LevelIndex"], 0);
}

TEST_F(LevelExitScenario, AReviveByAWatchedAdCostsNothing) {
    // The desktop has no ad network: the revive ad is answered Watched at once.
    const GameOutcome outcome =
        PlayScript(Variant("fail_revive_decline", "tap reviveButtonCurrency", "tap reviveButton"));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    const auto requested = trace.Events("AdRequested");
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0]["fields"]["SourceId"], "Revive");
    EXPECT_EQ(trace.Events("ReviveUsed").size(), 1u);
    EXPECT_EQ(trace.Events("LevelFinished").size(), 2u) << "the revived run went on until the energy ran out again";
    EXPECT_EQ(StoredState(outcome.out).value("CurrencySavable", 0), 0);
}

// The back key, or the home button of the level display, abandons the level.
class LeavingALevel : public LevelExitScenario, public ::testing::WithParamInterface<const char*> {};

TEST_P(LeavingALevel, LeadsThroughOneTransitionHome) {
    // back_key_exit.txt with this case's way out in place of the back key.
    const GameOutcome outcome = PlayScript(Variant("back_key_exit", "key back", GetParam()));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    const auto finished = trace.Events("LevelFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["fields"]["LevelResult"], "Exited");
    EXPECT_EQ(trace.Events("LevelTransitionStarted").size(), 1u);
    EXPECT_EQ(trace.Events("LevelTransitionFinished").size(), 1u);
    EXPECT_TRUE(trace.Events("LevelSummaryStarted").empty());
    EXPECT_TRUE(trace.Events("BackToHomeRequested").empty()) << "inside a level the way home is the transition";
    // The cover opens about a quarter of a second after the reload.
    EXPECT_NEAR(Time(trace.Events("LevelTransitionFinished")[0]) - Time(trace.Events("LevelTransitionStarted")[0]),
                0.25, 0.05);
    EXPECT_EQ(trace.Events("LevelStarted").size(), 2u) << "home took the play button after the transition";
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingALevel, ::testing::Values("key back", "tap BackToHomeButton"),
                         [](const auto& info) { return std::string(info.index == 0 ? "BackKey" : "HomeButton"); });

}  // namespace
