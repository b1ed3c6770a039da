// Developer mode in the built game: switched on and off by the hidden
// gesture across restarts on one store, the data wipe back to a first
// launch, the backpack room's keys through the runner, and the autoplayer
// playing on with the mode on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::StoredState;
using testsupport::Trace;

using DeveloperModeScenario = testsupport::ScenarioTest;

TEST_F(DeveloperModeScenario, TheGestureSwitchesTheModeOnAndOffAndEachStaysAcrossARestart) {
    const GameOutcome on = Play("developer_mode_on");
    ASSERT_EQ(on.code, 0) << on.out;
    EXPECT_EQ(Trace(TracePath()).Events("DeveloperPanelRequested").size(), 1u);
    EXPECT_EQ(StoredState(on.out, "DefaultSettings")["DeveloperModeSavable"], true) << on.out;
    EXPECT_EQ(StoredState(on.out)["LevelIndexSavable"], 2) << "the picker stored level 3";

    // The second run on the same store starts in developer mode and switches it off.
    const GameOutcome off = Play("developer_mode_off");
    ASSERT_EQ(off.code, 0) << off.out;
    const Trace trace(TracePath());
    // The developer button, then the switch itself, each opened the panel.
    EXPECT_EQ(trace.Events("DeveloperPanelRequested").size(), 2u);
    EXPECT_EQ(trace.Events("BackToHomeRequested").size(), 2u) << "the back key closed it both times";
    EXPECT_EQ(StoredState(off.out, "DefaultSettings")["DeveloperModeSavable"], false) << off.out;

    // A third start has no developer button to tap.
    const GameOutcome after = Run("--script " + testsupport::ScenarioPath("developer_mode_off").string());
    EXPECT_EQ(after.code, 3);
    EXPECT_NE(after.out.find("DeveloperButton"), std::string::npos) << after.out;
}

TEST_F(DeveloperModeScenario, ClearingTheDataStartsOverAtThePrivacyGate) {
    const GameOutcome outcome = Play("developer_clear");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());
    ASSERT_EQ(trace.Calls("LoadScene").size(), 1u) << "the clear button reloads the scene";
    // Accepted once before the wipe and once after it, on the gate shown again.
    EXPECT_EQ(trace.Events("PolicyAccepted").size(), 2u);
    const json state = StoredState(outcome.out);
    EXPECT_EQ(state["CurrencySavable"], 0) << "the added 1000 went with the rest";
    EXPECT_EQ(state["LevelIndexSavable"], 0);
    const json settings = StoredState(outcome.out, "DefaultSettings");
    EXPECT_EQ(settings["PolicyAcceptedSavable"], true);
    EXPECT_NE(settings.value("DeveloperModeSavable", json(false)), true);
}

TEST_F(DeveloperModeScenario, TheBackpackRoomsKeysPackTakeAndClearThroughTheRunner) {
    const GameOutcome outcome = Play("backpack_room");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());
    std::vector<std::pair<int, int>> contents;
    for (const json& line : trace.Events("BackpackContentChanged")) {
        contents.emplace_back(line["fields"]["ItemCount"].get<int>(), line["fields"]["TakenCells"].get<int>());
    }
    // Cells of 1, 2, 4 and 12; T takes the newest first; T on an empty backpack changes nothing.
    EXPECT_EQ(contents, (std::vector<std::pair<int, int>>{
                            {0, 0}, {1, 1}, {2, 3}, {3, 7}, {4, 19}, {3, 7}, {2, 3}, {0, 0}, {1, 1}}));
    // The back key left the room for the developer panel, not for home.
    EXPECT_EQ(trace.Events("DeveloperPanelRequested").size(), 2u);
    EXPECT_TRUE(trace.Events("BackToHomeRequested").empty());
    for (const json& log : trace.Calls("Log")) ADD_FAILURE() << log.dump();
}

TEST_F(DeveloperModeScenario, TheAutoplayerPlaysOnWithTheModeOn) {
    ASSERT_EQ(Play("developer_mode_on").code, 0);
    const GameOutcome outcome = Run("--bot --levels 2");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());
    const std::vector<json> finished = trace.Events("LevelFinished");
    // One line a finished level; a failed run that was revived finishes twice in the trace.
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '\n'), 2) << outcome.out;
    ASSERT_GE(finished.size(), 2u) << outcome.out;
    // The picker's level 3 is index 2.
    EXPECT_EQ(finished[0]["fields"]["LevelIndex"], 2);
    EXPECT_TRUE(trace.Events("DeveloperPanelRequested").empty()) << "the autoplayer never opens the panel";
}

}  // namespace
