// Whole store runs played by the built game under the scripts in
// tests/scenarios, checked against the records of the trace.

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

using Outcome = testsupport::GameOutcome;
using testsupport::StoredState;
using testsupport::Time;
using testsupport::Trace;

using StoreRunScenario = testsupport::ScenarioTest;

TEST_F(StoreRunScenario, CollectingEveryShelfAndSellingWinsLevelOne) {
    // A first level of 40 goods in three rows, which the script sweeps by hand.
    const Outcome outcome = Play("collect_sell_win", "--resources " + ResourcesWithFirstLevel("SmallStore"));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    const auto started = trace.Events("LevelStarted");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0]["fields"]["LevelIndex"], 0);
    EXPECT_EQ(trace.Events("PickupCollectionUpdated").size(), 40u) << "the stick route sweeps all 40 goods";
    const auto sales = trace.Events("GetCurrencyFromPack");
    ASSERT_GE(sales.size(), 33u) << "33 of 40 points pass 0.8 x 40";
    int sold = 0;
    for (const json& sale : sales) sold += sale["fields"]["Value"].get<int>();

    const auto finished = trace.Events("LevelFinished");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["fields"]["LevelResult"], "Completed");
    // The win waits 500 ms after the 33rd sale; what sold meanwhile counts.
    EXPECT_GE(Time(finished[0]) - Time(sales[32]), 0.5 - 1e-6);
    int soldByTheEnd = 0;
    for (const json& sale : sales) {
        if (Time(sale) <= Time(finished[0])) soldByTheEnd += sale["fields"]["Value"].get<int>();
    }
    EXPECT_EQ(finished[0]["fields"]["TotalScore"], soldByTheEnd);
    const json stored = StoredState(outcome.out);
    EXPECT_EQ(stored["CurrencySavable"], sold) << "every sale is credited";
    EXPECT_TRUE(trace.Events("CartFull").empty()) << "40 goods fit in 63 slots";

    // The summary moves the saved level on and converts a share of the score
    // (the design curve gives 0.1304 at the next index) into reward progress; its
    // next-level button leads through one transition to the next scene.
    EXPECT_EQ(trace.Events("LevelSummaryStarted").size(), 1u);
    EXPECT_EQ(stored["LevelIndexSavable"], 1);
    EXPECT_EQ(stored["RewardProgressSavable"], static_cast<int>(soldByTheEnd * 0.1304f));
    EXPECT_EQ(trace.Order({"LevelFinished", "LevelSummaryStarted", "LevelSummaryFinished", "LevelTransitionStarted",
                           "LevelTransitionFinished"}),
              (std::vector<std::string>{"LevelFinished", "LevelSummaryStarted", "LevelSummaryFinished",
                                        "LevelTransitionStarted", "LevelTransitionFinished"}));
    EXPECT_EQ(trace.Events("LevelSpawned").back()["fields"]["CustomLevel"], "Level02")
        << "the reloaded scene holds level 2";
}

TEST_F(StoreRunScenario, DrivingUntilTheEnergyIsGoneFailsTheRun) {
    const Outcome outcome = Play("out_of_energy");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    EXPECT_TRUE(trace.Events("PickupCollectionUpdated").empty());
    const std::vector<std::string> order =
        trace.Order({"LevelStarted", "CartNotFull", "ContentsOfCart", "ScoreAdded", "LevelFinished"});
    EXPECT_EQ(order, (std::vector<std::string>{"LevelStarted", "CartNotFull", "ContentsOfCart", "ScoreAdded",
                                                "LevelFinished"}));
    const double start = Time(trace.Events("LevelStarted").at(0));
    // 116 ticks of 0.01, one every sixth 0.02 s step; the warning at the 46th.
    const double exhausted = Time(trace.Events("ContentsOfCart").at(0)) - start;
    EXPECT_NEAR(exhausted, 116 * 0.12, 0.04);
    // The first haptic of the run (the policy gate's click came before it).
    std::vector<json> warnings;
    for (const json& call : trace.Calls("Haptic")) {
        if (Time(call) >= start) warnings.push_back(call);
    }
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings[0]["args"]["kind"], "Warning");
    EXPECT_NEAR(Time(warnings[0]) - start, 46 * 0.12, 0.04);

    const json finished = trace.Events("LevelFinished").at(0);
    EXPECT_EQ(finished["fields"]["LevelResult"], "Failed");
    EXPECT_EQ(finished["fields"]["TotalScore"], 100);
    EXPECT_NEAR(Time(finished) - Time(trace.Events("ContentsOfCart").at(0)), 1.0, 0.05);
    EXPECT_EQ(trace.Events("ScoreAdded").at(0)["fields"]["Score"], 0) << "an empty cart is worth +0$";
}

TEST_F(StoreRunScenario, LeavingTheBaseMidUnloadKeepsTheRestForTheNextVisit) {
    const Outcome outcome = Play("leave_base_mid_unload");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    const std::size_t collected = trace.Events("PickupCollectionUpdated").size();
    ASSERT_GE(collected, 6u);
    const auto visits = trace.Events("BaseVisited");
    ASSERT_EQ(visits.size(), 2u);
    const auto exits = trace.Events("BaseExit");
    ASSERT_GE(exits.size(), 1u);
    EXPECT_LT(Time(exits[0]), Time(visits[1]));

    const auto sales = trace.Events("GetCurrencyFromPack");
    std::size_t soldFromFirstVisit = 0;
    for (const json& sale : sales) {
        // Packs handed over in the first visit are sold 2 s later, before the second visit's first sale.
        if (Time(sale) < Time(visits[1]) + 1.9) ++soldFromFirstVisit;
    }
    EXPECT_GT(soldFromFirstVisit, 0u);
    EXPECT_LT(soldFromFirstVisit, collected) << "leaving stops the hand-over";
    EXPECT_EQ(sales.size(), collected) << "the second visit sells what stayed in the cart";
}

TEST_F(StoreRunScenario, EnteringTheBaseWithAnEmptyCartSellsNothing) {
    const Outcome outcome = Play("empty_cart");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());
    EXPECT_EQ(trace.Events("BaseVisited").size(), 1u);
    EXPECT_TRUE(trace.Events("CartNotFull").empty()) << "no unload starts";
    EXPECT_TRUE(trace.Events("GetCurrencyFromPack").empty());
    EXPECT_TRUE(trace.Events("LevelFinished").empty());
}

TEST_F(StoreRunScenario, EachUpgradeIsBoughtWithTheShopButtons) {
    const std::string state =
        R"('DefaultGameState=string:[{"$type":"EnergySavable, StoreRun","Value":1},)"
        R"({"$type":"CurrencySavable, StoreRun","Value":400},{"$type":"CapacitySavable, StoreRun","Value":1},)"
        R"({"$type":"SpeedSavable, StoreRun","Value":1}]')";
    const Outcome outcome = Play("buy_upgrades", "--pref " + state);
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    EXPECT_EQ(trace.Order({"AddEnergy", "AddCapacity", "AddSpeed", "LevelStarted"}),
              (std::vector<std::string>{"AddEnergy", "AddCapacity", "AddSpeed", "LevelStarted"}));
    // The haptics after the policy gate's clicks.
    const double accepted = Time(trace.Events("PolicyAccepted").at(0));
    std::vector<std::string> haptics;
    for (const json& call : trace.Calls("Haptic")) {
        if (Time(call) > accepted) haptics.push_back(call["args"]["kind"]);
    }
    EXPECT_EQ(haptics, (std::vector<std::string>{"Success", "Success", "Success", "Failure"}))
        << "three purchases, then a capacity level the 100$ left cannot pay";

    json stored = StoredState(outcome.out);
    EXPECT_EQ(stored["CurrencySavable"], 400 - 80 - 120 - 100);
    EXPECT_EQ(stored["EnergySavable"], 2);
    EXPECT_EQ(stored["CapacitySavable"], 2);
    EXPECT_EQ(stored["SpeedSavable"], 2);
}

TEST_F(StoreRunScenario, AutoplayerClearsLevelOneFromAFreshStoreForEverySeed) {
    for (const unsigned seed : {1u, 7u, 42u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        fs::remove_all(dir / "prefs");
        const Outcome outcome = Run("--bot --levels 1 --seed " + std::to_string(seed));
        ASSERT_EQ(outcome.code, 0) << outcome.out;
        EXPECT_NE(outcome.out.find("level 1: Completed in "), std::string::npos) << outcome.out;
        const Trace trace(TracePath());
        const auto finished = trace.Events("LevelFinished");
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0]["fields"]["LevelResult"], "Completed");
        EXPECT_TRUE(trace.Calls("OpenURL").empty());
        // Only the joystick and taps: the bot raised the start once, like the runner's start command.
        EXPECT_EQ(trace.Events("LevelStartRequested").size(), 1u);
    }
}

// Level 1 is paced for a person: the autoplayer playing like a casual one
// (slow looks, a loose aim, the stick not pushed all the way, pauses) wins it
// on one bar of energy in about a minute of play, the expert in half that.
TEST_F(StoreRunScenario, LevelOneTakesACasualPlayerAboutAMinuteOnOneBarOfEnergy) {
    struct Case {
        const char* style;
        unsigned seed;
        double atLeast;
        double atMost;
    };
    for (const Case& c : {Case{"plain", 1, 40.0, 80.0}, Case{"plain", 2, 40.0, 80.0}, Case{"expert", 1, 20.0, 40.0}}) {
        SCOPED_TRACE(std::string(c.style) + " seed " + std::to_string(c.seed));
        fs::remove_all(dir / "prefs");
        const Outcome outcome = Run(std::string("--bot --levels 1 --bot-style ") + c.style + " --seed " + std::to_string(c.seed));
        ASSERT_EQ(outcome.code, 0) << outcome.out;
        const Trace trace(TracePath());
        const auto finished = trace.Events("LevelFinished");
        ASSERT_EQ(finished.size(), 1u) << "no failed run on the way";
        EXPECT_EQ(finished[0]["fields"]["LevelResult"], "Completed");
        const double played = Time(finished[0]) - Time(trace.Events("LevelStarted").at(0));
        EXPECT_GE(played, c.atLeast);
        EXPECT_LE(played, c.atMost);
    }
}

// Without upgrades a later store is more than one bar of energy can clear.
// The autoplayer neither waits in the base for ever once the energy is low
// nor gives up: it collects until the energy is gone, spends its earnings on
// the one revive, and the run ends failed.
TEST_F(StoreRunScenario, AnUnupgradedPlayerRunsOutOfEnergyOnLevelSix) {
    const std::string state =
        R"('DefaultGameState=string:[{"$type":"LevelIndexSavable, StoreRun","Value":5}]')";
    const Outcome outcome = Run("--bot --levels 1 --pref " + state);
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_NE(outcome.out.find("level 6: Failed in "), std::string::npos) << outcome.out;
    const Trace trace(TracePath());
    EXPECT_EQ(trace.Events("ReviveUsed").size(), 1u);
    const auto finished = trace.Events("LevelFinished");
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0]["fields"]["LevelResult"], "Failed");
    EXPECT_EQ(finished[1]["fields"]["LevelResult"], "Failed");
    EXPECT_GE(trace.Events("GetCurrencyFromPack").size(), 63u) << "it sold loads on the way";
}

// A store whose goods are mostly walled in cannot be won. The autoplayer
// sells what it can reach, waits in the base a while, then leaves the level
// with the home button instead of waiting for ever.
TEST_F(StoreRunScenario, TheAutoplayerGivesUpAStoreItCannotWin) {
    const std::string resources = ResourcesWithFirstLevel("WalledInStore");
    for (const char* style : {"expert", "plain"}) {
        SCOPED_TRACE(style);
        fs::remove_all(dir / "prefs");
        const Outcome outcome = Run(std::string("--bot --levels 1 --bot-style ") + style + " --resources " + resources);
        ASSERT_EQ(outcome.code, 0) << outcome.out;
        const Trace trace(TracePath());
        EXPECT_EQ(trace.Events("PickupCollectionUpdated").size(), 10u) << "only the open shelf";
        const auto finished = trace.Events("LevelFinished");
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0]["fields"]["LevelResult"], "Exited");
        const double waited = Time(finished[0]) - Time(trace.Events("BaseVisited").back());
        EXPECT_GT(waited, 4.0) << "after a wait in the base";
        EXPECT_LT(waited, 10.0);
        EXPECT_NE(outcome.out.find("level 1: Exited in "), std::string::npos) << outcome.out;
    }
}

}  // namespace
