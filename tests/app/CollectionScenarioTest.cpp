// The collection screen as the built game shows it: a random unlock paid
// with currency, the selection kept across a restart, and the back key
// during and after an unlock.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::Time;
using testsupport::Trace;

using CollectionScenario = testsupport::ScenarioTest;

constexpr int Price = 500;  // resources/DesignSetup/Variables/UnlockCost

// The policy accepted, the shop settled (so the balance is kept) and `currency` at hand.
std::string Seeded(int currency) {
    return R"(--pref 'DefaultSettings=string:[{"$type":"PolicyAcceptedSavable, StoreRun","Value":true}]' )"
           R"(--pref 'DefaultGameState=string:[{"$type":"EnergySavable, StoreRun","Value":1},)"
           R"({"$type":"CurrencySavable, StoreRun","Value":)" +
           std::to_string(currency) + "}]'";
}

// The stored savable of class `type` in the progress set that --print-prefs showed.
json Stored(const std::string& out, const std::string& type) {
    const std::size_t start = ("\n" + out).rfind("\n{\n");
    if (start == std::string::npos) return nullptr;
    const json prefs = json::parse(out.substr(start), nullptr, false);
    if (!prefs.is_object() || !prefs.contains("DefaultGameState")) return nullptr;
    for (const json& savable : json::parse(prefs["DefaultGameState"]["value"].get<std::string>())) {
        if (savable["$type"] == type + ", StoreRun") return savable;
    }
    return nullptr;
}

// The shipped collection's Currency items, in slot order.
std::vector<std::string> CurrencyItems() {
    std::ifstream in(std::string(STORERUN_RESOURCES_DIR) + "/Collection/ItemCollection.asset.json");
    const json collection = json::parse(in);
    std::vector<std::string> items;
    for (const json& entry : collection["Templates"]) {
        if (entry.value("type", "") == "Currency") items.push_back(entry["name"]);
    }
    return items;
}

std::vector<std::string> Featured(const Trace& trace) {
    std::vector<std::string> ids;
    for (const json& line : trace.Events("CollectionElementFeatured")) {
        ids.push_back(line["fields"]["Collectible"].is_string() ? line["fields"]["Collectible"].get<std::string>()
                                                                 : std::string("none"));
    }
    return ids;
}

TEST_F(CollectionScenario, AnItemBoughtAndFeaturedStaysFeaturedAndWornAfterARestart) {
    const std::vector<std::string> items = CurrencyItems();
    ASSERT_GE(items.size(), 3u);

    const GameOutcome bought = Play("collection_unlock", Seeded(Price + 20));
    ASSERT_EQ(bought.code, 0) << bought.out;
    std::string won;
    {
        const Trace trace(TracePath());
        const auto unlocked = trace.Events("CollectibleUnlocked");
        ASSERT_EQ(unlocked.size(), 1u);
        won = unlocked[0]["fields"]["Collectible"];
        EXPECT_NE(std::find(items.begin(), items.end(), won), items.end()) << won << " is not for sale";

        // The first opening features nothing: the selection ("Default") is
        // not sold. The highlight then jumps for the unlock's four seconds
        // of game time over the locked items, and the won item is featured
        // after it; the other tab features its first item, "Default".
        const std::vector<std::string> ids = Featured(trace);
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids[0], "none");
        const auto featured = trace.Events("CollectionElementFeatured");
        ASSERT_GE(featured.size(), 2u);
        const double clicked = Time(featured[1]);  // the first jump
        const double given = Time(unlocked[0]);
        EXPECT_GE(given - clicked, 4.0);
        EXPECT_LT(given - clicked, 4.6);
        // N items locked: 30 - ceil(30 / (N + 1)) jumps.
        const std::size_t jumps = 30 - (30 + items.size()) / (items.size() + 1);
        ASSERT_EQ(ids.size(), 1 + jumps + 2) << "the opening, the jumps, the won item, the other tab";
        for (std::size_t i = 1; i <= jumps; ++i) {
            EXPECT_NE(std::find(items.begin(), items.end(), ids[i]), items.end()) << "a jump to " << ids[i];
        }
        EXPECT_EQ(ids[1 + jumps], won);
        EXPECT_EQ(ids.back(), "Default") << "the always-owned tab's first item";
    }
    EXPECT_EQ(Stored(bought.out, "CurrencySavable")["Value"], 20);
    const json owned = Stored(bought.out, "CollectionSavable")["Dictionary"];
    EXPECT_EQ(owned.size(), 1u) << owned.dump();
    EXPECT_TRUE(owned.contains(won)) << owned.dump();
    EXPECT_EQ(Stored(bought.out, "ItemFeaturedSavable")["Value"], "Default");

    // Feature the won item by its slot, then start again and look.
    const std::size_t slot = static_cast<std::size_t>(std::find(items.begin(), items.end(), won) - items.begin());
    const GameOutcome featuredRun =
        PlayScript(Variant("collection_feature", "CurrencyElement0", "CurrencyElement" + std::to_string(slot)));
    ASSERT_EQ(featuredRun.code, 0) << featuredRun.out;
    EXPECT_EQ(Stored(featuredRun.out, "ItemFeaturedSavable")["Value"], won);

    const GameOutcome restarted = PlayScript(Variant("collection_open", "WORN", won + "(Clone)"));
    ASSERT_EQ(restarted.code, 0) << restarted.out << "\n(the player does not wear " << won << ")";
    const Trace trace(TracePath());
    EXPECT_EQ(Featured(trace), (std::vector<std::string>{won})) << "the opening features the kept selection";
    const auto changed = trace.Events("CurrencyItemChanged");
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0]["fields"]["UniqueId"], won);
    EXPECT_EQ(Stored(restarted.out, "ItemFeaturedSavable")["Value"], won);
    EXPECT_EQ(Stored(restarted.out, "CurrencySavable")["Value"], 20);
}

TEST_F(CollectionScenario, TheBackKeyWaitsForTheUnlockAndThenBringsHomeBack) {
    const GameOutcome outcome = Play("collection_back_key", Seeded(Price));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    EXPECT_EQ(trace.Events("PauseToggled").size() >= 1, true) << "the level was left through its pause";
    const auto unlocked = trace.Events("CollectibleUnlocked");
    ASSERT_EQ(unlocked.size(), 1u);
    const auto home = trace.Events("BackToHomeRequested");
    ASSERT_EQ(home.size(), 1u) << "the press during the unlock is ignored";
    EXPECT_GT(Time(home[0]), Time(unlocked[0]));
    EXPECT_EQ(trace.Order({"CollectibleUnlocked", "BackToHomeRequested", "LevelStartRequested"}),
              (std::vector<std::string>{"LevelStartRequested", "CollectibleUnlocked", "BackToHomeRequested",
                                        "LevelStartRequested"}))
        << "home took the play button after the collection closed";
    // The highlight ran its four seconds on the game clock after the level's pause.
    const auto featured = trace.Events("CollectionElementFeatured");
    ASSERT_GE(featured.size(), 2u);
    EXPECT_GE(Time(unlocked[0]) - Time(featured[1]), 4.0);

    EXPECT_EQ(Stored(outcome.out, "CurrencySavable")["Value"], 0) << "charged once";
    EXPECT_EQ(Stored(outcome.out, "CollectionSavable")["Dictionary"].size(), 1u) << "the won item";
}

}  // namespace
