#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

// Stored and authored numbers at the ends of their range, played through the
// built game: a level won by the autoplayer (sales, the summary, the reward
// bar, the next level's number) and a failed run revived with currency. In the
// sanitizer build any overflow aborts the run, so a run that ends normally is
// itself the check that nothing overflowed; the stored values it leaves are
// checked for range as well.

namespace {

using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::StoredState;

class NumberExtremesTest : public testsupport::ScenarioTest {
protected:
    // A player's progress set (upgrades bought, so no first start) with
    // `type` holding `value`.
    static std::string ProgressWith(const std::string& type, long long value) {
        std::string elements;
        for (const std::string upgrade : {"EnergySavable", "CapacitySavable", "SpeedSavable"}) {
            if (upgrade != type) elements += "{\"$type\":\"" + upgrade + ", StoreRun\",\"Value\":2},";
        }
        return "--pref 'DefaultGameState=string:[" + elements + "{\"$type\":\"" + type +
               ", StoreRun\",\"Value\":" + std::to_string(value) + "}]'";
    }

    static int Count(const std::string& text, const std::string& what) {
        int count = 0;
        for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
        return count;
    }

    // This test's copy of the design data with one asset's "Value" replaced.
    std::string ResourcesWithValue(const std::string& asset, const std::string& value) const {
        namespace fs = std::filesystem;
        const fs::path root = dir / "resources";
        fs::copy(STORERUN_RESOURCES_DIR, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path path = root / (asset + ".asset.json");
        std::ifstream in(path);
        json data = json::parse(in);
        data["Value"] = json::parse(value);
        std::ofstream(path) << data.dump(2);
        return root.string();
    }
};

struct StoredCase {
    std::string type;
    long long stored;
    int low;
    int high;
};

TEST_F(NumberExtremesTest, StoredNumbersAtTheirExtremesPlayALevelAndComeBackInRange) {
    const std::vector<StoredCase> cases = {
        {"LevelIndexSavable", INT_MAX, 0, 100'000'000},   {"LevelIndexSavable", INT_MIN, 0, 100'000'000},
        {"LevelIndexSavable", -1, 0, 100'000'000},        {"CurrencySavable", INT_MAX, 0, INT_MAX},
        {"CurrencySavable", INT_MAX - 5, 0, INT_MAX},     {"CurrencySavable", INT_MIN, 0, INT_MAX},
        {"RewardProgressSavable", INT_MAX, 0, 100},       {"RewardProgressSavable", INT_MIN, 0, 100},
        {"RewardProgressSavable", 99, 0, 100},            {"HighScoreSavable", INT_MIN, 0, INT_MAX},
        {"EnergySavable", INT_MIN, 0, 1'000'000},         {"EnergySavable", INT_MAX, 0, 1'000'000},
        {"CapacitySavable", INT_MIN, 0, 1'000'000},       {"CapacitySavable", INT_MAX, 0, 1'000'000},
        {"SpeedSavable", INT_MIN, 0, 1'000'000},          {"SpeedSavable", INT_MAX, 0, 1'000'000},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.type + " stored as " + std::to_string(c.stored));
        std::filesystem::remove_all(PrefsDir());
        const GameOutcome outcome = Run(
            "--bot --levels 1 --print-prefs --pref 'DefaultSettings=string:[{\"$type\":\"PolicyAcceptedSavable, "
            "StoreRun\",\"Value\":true}]' " +
            ProgressWith(c.type, c.stored));
        ASSERT_EQ(outcome.code, 0) << outcome.out;
        const bool outside = c.stored < c.low || c.stored > c.high;
        EXPECT_EQ(Count(outcome.out, "[Savable] " + c.type + "'s stored Value"), outside ? 1 : 0) << outcome.out;
        const json state = StoredState(outcome.out);
        ASSERT_TRUE(state.contains(c.type)) << outcome.out;
        const long long now = state[c.type].get<long long>();
        EXPECT_GE(now, c.low);
        EXPECT_LE(now, c.high);
        EXPECT_EQ(outcome.out.find("earned -"), std::string::npos) << outcome.out;
    }
}

TEST_F(NumberExtremesTest, ABalanceAtTheTopStaysThereThroughSalesAndTheSummary) {
    // Level 1 won by hand on the small store: every sale and the summary add to a balance 3$ from the top.
    const GameOutcome outcome = PlayScript(testsupport::ScenarioPath("collect_sell_win"),
                                           "--resources " + ResourcesWithFirstLevel("SmallStore") + " " +
                                               ProgressWith("CurrencySavable", INT_MAX - 3));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_FALSE(testsupport::Trace(TracePath()).Events("GetCurrencyFromPack").empty());
    EXPECT_EQ(StoredState(outcome.out)["CurrencySavable"], INT_MAX);
}

struct AuthoredCase {
    std::string asset;
    std::string value;
    std::string warning;
};

TEST_F(NumberExtremesTest, AuthoredNumbersOutOfRangeAreRefusedWithOneWarningAndTheRunGoesOn) {
    const std::vector<AuthoredCase> cases = {
        {"Packs/Ring", "2147483647", "Packs/Ring"},
        {"Packs/FoodPack", "-2147483648", "Packs/FoodPack"},
        {"LevelFlow/ReviveCost", "-2147483648", "LevelFlow/ReviveCost"},
        {"LevelFlow/ReviveCost", "2147483647", "LevelFlow/ReviveCost"},
        {"DesignSetup/Variables/UnlockCost", "-2147483648", "DesignSetup/Variables/UnlockCost"},
        {"DesignSetup/Variables/GetCurrencyValue", "-2147483648", "DesignSetup/Variables/GetCurrencyValue"},
    };
    for (const AuthoredCase& c : cases) {
        SCOPED_TRACE(c.asset + " = " + c.value);
        std::filesystem::remove_all(dir / "resources");
        std::filesystem::remove_all(PrefsDir());
        const std::string resources = ResourcesWithValue(c.asset, c.value);
        // A won level (sales at the pack's value) and a failed run revived with currency.
        const GameOutcome won = Run("--resources " + resources + " --bot --levels 1 --print-prefs");
        ASSERT_EQ(won.code, 0) << won.out;
        EXPECT_EQ(Count(won.out, c.warning + ".asset.json: Value " + c.value + " is outside"), 1) << won.out;
        EXPECT_EQ(won.out.find("earned -"), std::string::npos) << won.out;
        const json state = StoredState(won.out);
        EXPECT_GE(state["CurrencySavable"].get<long long>(), 0);

        std::filesystem::remove_all(PrefsDir());
        const GameOutcome revived = PlayScript(testsupport::ScenarioPath("fail_revive_decline"), "--resources " + resources);
        ASSERT_EQ(revived.code, 0) << revived.out;
        const long long currency = StoredState(revived.out)["CurrencySavable"].get<long long>();
        // A revive never pays the player, and a dear one cannot wrap the balance around.
        EXPECT_LE(currency, 0) << revived.out;
        EXPECT_GE(currency, INT_MIN);
    }
}

TEST_F(NumberExtremesTest, ANegativeUnlockPriceNeverPaysThePlayerAndTheBalanceAtTheTopStaysThere) {
    const std::string resources = ResourcesWithValue("DesignSetup/Variables/UnlockCost", "-2147483648");
    const std::string seeded =
        R"(--pref 'DefaultSettings=string:[{"$type":"PolicyAcceptedSavable, StoreRun","Value":true}]' )"
        R"(--pref 'DefaultGameState=string:[{"$type":"EnergySavable, StoreRun","Value":1},)"
        R"({"$type":"CurrencySavable, StoreRun","Value":2147483647}]')";
    const GameOutcome bought =
        PlayScript(testsupport::ScenarioPath("collection_unlock"), "--resources " + resources + " " + seeded);
    ASSERT_EQ(bought.code, 0) << bought.out;
    EXPECT_EQ(Count(bought.out, "UnlockCost.asset.json: Value -2147483648 is outside 0..1000000000; 0 is used"), 1)
        << bought.out;
    EXPECT_EQ(StoredState(bought.out)["CurrencySavable"].get<long long>(), 2147483647)
        << "the unlock is free, not a payment past the top";
}

}  // namespace
