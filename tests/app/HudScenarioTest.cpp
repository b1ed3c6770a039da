// The level screen's own displays as the built game plays them: the run's
// takings grow with every sale and sum up a failed run, and the first
// level's hint goes through its steps once and never comes back.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

using nlohmann::json;

using Outcome = testsupport::GameOutcome;
using testsupport::StoredState;
using testsupport::Time;
using testsupport::Trace;

using HudScenario = testsupport::ScenarioTest;

std::vector<std::string> HintSteps(const Trace& trace) {
    std::vector<std::string> steps;
    for (const json& line : trace.Events("FirstLevelHintChanged")) steps.push_back(line["fields"]["Step"]);
    return steps;
}

// The raw progress set that --print-prefs showed, as its list of elements.
json StoredSet(const std::string& out) {
    const std::size_t start = ("\n" + out).rfind("\n{\n");
    if (start == std::string::npos) return nullptr;
    const json prefs = json::parse(out.substr(start), nullptr, false);
    if (!prefs.contains("DefaultGameState")) return nullptr;
    return json::parse(prefs["DefaultGameState"]["value"].get<std::string>());
}

// A --pref that stores `set` as the progress set.
std::string AsPref(const json& set) { return "--pref 'DefaultGameState=string:" + set.dump() + "' "; }

const std::string Accepted =
    R"(--pref 'DefaultSettings=string:[{"$type":"PolicyAcceptedSavable, StoreRun","Value":true}]' )";

TEST_F(HudScenario, TheTakingsGrowWithEverySaleAndAFailedRunAddsTheLoadLeftInTheCart) {
    const Outcome outcome = Play("sell_then_fail", "--resources " + ResourcesWithFirstLevel("SmallStore"));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    const auto takings = trace.Events("RunTakingsChanged");
    const auto sales = trace.Events("GetCurrencyFromPack");
    ASSERT_GE(sales.size(), 3u) << "the first load is sold";
    ASSERT_EQ(takings.size(), sales.size() + 2) << "0 at the start, one per sale, one for the failed run";
    EXPECT_EQ(takings.front()["fields"]["Total"], 0);
    EXPECT_EQ(Time(takings.front()), Time(trace.Events("LevelStarted").at(0)));
    int sold = 0;
    for (std::size_t i = 0; i < sales.size(); ++i) {
        sold += sales[i]["fields"]["Value"].get<int>();
        EXPECT_EQ(takings[i + 1]["fields"]["Total"], sold) << "after sale " << i;
        EXPECT_EQ(Time(takings[i + 1]), Time(sales[i])) << "at once, not when the coin lands";
    }

    // The failed run: the sum shown is the run's score, sales and the load left in the cart.
    const auto finished = trace.Events("LevelFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["fields"]["LevelResult"], "Failed");
    const json& failedSum = takings.back();
    EXPECT_GT(Time(failedSum), Time(trace.Events("ContentsOfCart").at(0)));
    const auto scores = trace.Events("ScoreAdded");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(failedSum["fields"]["Total"], scores[0]["fields"]["TotalScore"]);
    EXPECT_GT(failedSum["fields"]["Total"].get<int>(), sold) << "goods were left in the cart";
    // On a fresh store, all the money there is came from this run.
    EXPECT_EQ(StoredState(outcome.out)["CurrencySavable"], failedSum["fields"]["Total"]);

    // The hint was followed to the steering only: it is put away, not finished.
    EXPECT_EQ(HintSteps(trace), (std::vector<std::string>{"Drag", "Moved", "Hidden"}));
    EXPECT_NE(StoredState(outcome.out).value("FirstLevelHintSavable", false), true);
}

TEST_F(HudScenario, TheFirstLevelsHintShowsStepByStepOnceAndNeverAfterARestart) {
    Outcome outcome = Run("--bot --levels 2 --print-prefs " + Accepted);
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    {
        const Trace trace(TracePath());
        EXPECT_EQ(HintSteps(trace), (std::vector<std::string>{"Drag", "Moved", "Checkout", "Done"}));
        const auto hints = trace.Events("FirstLevelHintChanged");
        const auto full = trace.Events("CartFull");
        ASSERT_FALSE(full.empty()) << "the first level fills the cart";
        ASSERT_EQ(hints.size(), 4u);
        EXPECT_EQ(Time(hints[2]), Time(full[0])) << "the hand points to the checkout when the cart is first full";
        double visit = -1.0;
        for (const json& line : trace.Events("BaseVisited")) {
            if (Time(line) >= Time(full[0])) {
                visit = Time(line);
                break;
            }
        }
        EXPECT_EQ(Time(hints[3]), visit) << "done when the full cart reaches the base";
        const auto started = trace.Events("LevelStarted");
        ASSERT_EQ(started.size(), 2u);
        EXPECT_EQ(started[1]["fields"]["LevelIndex"], 1);
        EXPECT_LT(Time(hints.back()), Time(started[1])) << "nothing on the second level";
    }
    EXPECT_EQ(StoredState(outcome.out)["FirstLevelHintSavable"], true);

    // Back on the first level after a restart, with what that run stored:
    // no hint at all.
    json set = StoredSet(outcome.out);
    ASSERT_TRUE(set.is_array()) << outcome.out;
    for (json& element : set) {
        if (element["$type"] == "LevelIndexSavable, StoreRun") element["Value"] = 0;
    }
    outcome = Run("--bot --levels 1 " + Accepted + AsPref(set));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    {
        const Trace trace(TracePath());
        EXPECT_EQ(trace.Events("LevelStarted").at(0)["fields"]["LevelIndex"], 0);
        EXPECT_TRUE(HintSteps(trace).empty());
    }

    // The same store without the stored flag shows the hint again: the flag,
    // and nothing else, kept it away.
    json unflagged = json::array();
    for (const json& element : set) {
        if (element["$type"] != "FirstLevelHintSavable, StoreRun") unflagged.push_back(element);
    }
    ASSERT_EQ(unflagged.size() + 1, set.size());
    outcome = Run("--bot --levels 1 " + Accepted + AsPref(unflagged));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_EQ(HintSteps(Trace(TracePath())).front(), "Drag");
}

TEST_F(HudScenario, TheHintIsNotShownOnALaterLevelEvenUnfinished) {
    const json set = json::array({{{"$type", "LevelIndexSavable, StoreRun"}, {"Value", 1}}});
    const Outcome outcome = Run("--bot --levels 1 --print-prefs " + Accepted + AsPref(set));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());
    EXPECT_EQ(trace.Events("LevelStarted").at(0)["fields"]["LevelIndex"], 1);
    EXPECT_FALSE(trace.Events("CartFull").empty()) << "a cart fills, and still no hand points";
    EXPECT_TRUE(HintSteps(trace).empty());
    EXPECT_NE(StoredState(outcome.out).value("FirstLevelHintSavable", false), true);
}

TEST_F(HudScenario, ClearingTheGamesDataBringsTheFinishedHintBack) {
    // The developer panel's clear button on a store whose hint was finished,
    // then the first level once more.
    std::ifstream in(testsupport::ScenarioPath("developer_clear"));
    std::stringstream script;
    script << in.rdbuf() << "tap playButton\nwait 0.5\n";
    const auto path = dir / "clear_then_play.txt";
    std::ofstream(path) << script.str();
    const json finished = json::array({{{"$type", "FirstLevelHintSavable, StoreRun"}, {"Value", true}}});

    const Outcome outcome = PlayScript(path, AsPref(finished));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());
    ASSERT_EQ(trace.Calls("LoadScene").size(), 1u) << "the clear button reloads the scene";
    EXPECT_EQ(trace.Events("LevelStarted").at(0)["fields"]["LevelIndex"], 0);
    EXPECT_EQ(HintSteps(trace), (std::vector<std::string>{"Drag"}));
    EXPECT_NE(StoredState(outcome.out).value("FirstLevelHintSavable", false), true);
}

}  // namespace
