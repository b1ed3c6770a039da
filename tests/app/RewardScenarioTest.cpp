// The reward panel in the built game: a level won with the reward progress
// almost full leads from the summary to the reward panel, which is claimed
// (by ad or plainly) or declined; a game closed while it is open keeps the
// full progress and shows the panel again after the next summary.

#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::StoredState;
using testsupport::Trace;

// A progress one short of full: any won level fills it.
const std::string AlmostFull =
    R"('DefaultGameState=string:[{"$type":"RewardProgressSavable, StoreRun","Value":99}]')";

class RewardScenario : public testsupport::ScenarioTest {
protected:
    // The stored CollectionSavable's dictionary (empty when none is stored).
    static json StoredUnlocked(const std::string& output) {
        const std::size_t start = ("\n" + output).rfind("\n{\n");
        if (start == std::string::npos) return json::object();
        const json prefs = json::parse(output.substr(start), nullptr, false);
        if (!prefs.is_object() || !prefs.contains("DefaultGameState")) return json::object();
        for (const json& savable : json::parse(prefs["DefaultGameState"]["value"].get<std::string>())) {
            if (savable["$type"] == "CollectionSavable, StoreRun") return savable["Dictionary"];
        }
        return json::object();
    }
    static std::string Text(const std::string& name) {
        std::ifstream in(testsupport::ScenarioPath(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Level 1 won on the small store by the collect-and-sell route, then the
    // reward panel left by `tap` (reward_claim with its tap replaced).
    fs::path WinThenReward(const std::string& tap) const {
        std::string reward = Text("reward_claim");
        reward.replace(reward.find("tap claimRewardButton"), 21, tap);
        return Variant("collect_sell_win", "tap nextLevelButtonBasic", "tap nextLevelButtonBasic\n" + reward);
    }
    GameOutcome PlayReward(const std::string& tap, const std::string& platform = "desktop") const {
        return PlayScript(WinThenReward(tap), "--platform " + platform + " --pref " + AlmostFull + " --resources " +
                                                  ResourcesWithFirstLevel("SmallStore"));
    }
};

struct ClaimCase {
    const char* name;
    const char* tap;
    const char* platform;
    bool granted;
    bool throughTheSdk;
};
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

class RewardWays : public RewardScenario, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(RewardWays, TheSummaryLeadsToTheRewardPanelWhoseWayOutTakesTheProgressAndGoesOn) {
    const ClaimCase& c = GetParam();
    const GameOutcome outcome = PlayReward(c.tap, c.platform);
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    EXPECT_EQ(trace.Events("RewardPanelRequested").size(), 1u);
    EXPECT_EQ(trace.Events("LevelSummaryFinished").size(), 1u) << "raised once, by the reward panel";
    EXPECT_EQ(trace.Events("LevelTransitionStarted").size(), 1u);
    EXPECT_EQ(trace.Events("LevelTransitionFinished").size(), 1u);
    const auto unlocked = trace.Events("CollectibleUnlocked");
    EXPECT_EQ(unlocked.size(), c.granted ? 1u : 0u);

    const auto shows = trace.Calls("ShowRewardedAd");
    if (c.throughTheSdk) {
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0]["args"]["placement"], "Reward");
    } else {
        EXPECT_TRUE(shows.empty());
    }

    const json state = StoredState(outcome.out);
    EXPECT_EQ(state["RewardProgressSavable"], 0);
    EXPECT_EQ(state["LevelIndexSavable"], 1);
    if (c.granted) {
        ASSERT_EQ(unlocked.size(), 1u);
        const std::string id = unlocked[0]["fields"]["Collectible"];
        EXPECT_TRUE(StoredUnlocked(outcome.out).contains(id)) << "stored as unlocked: " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RewardWays,
    ::testing::Values(ClaimCase{"ByAdOnAndroid", "tap claimRewardButton", "android", true, true},
                      ClaimCase{"ByAdOnTheDesktop", "tap claimRewardButton", "desktop", true, false},
                      ClaimCase{"Plainly", "tap claimRewardBasicButton", "desktop", true, false},
                      ClaimCase{"Declined", "tap declineRewardButton", "desktop", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardScenario, AGameClosedWhileThePanelIsOpenShowsItAgainAfterTheNextSummary) {
    const fs::path script = WinThenReward("quit");
    const std::string resources = ResourcesWithFirstLevel("SmallStore");
    const GameOutcome first = PlayScript(script, "--pref " + AlmostFull + " --resources " + resources);
    ASSERT_EQ(first.code, 0) << first.out;
    EXPECT_EQ(Trace(TracePath()).Events("RewardPanelRequested").size(), 1u);
    EXPECT_EQ(StoredState(first.out)["RewardProgressSavable"], 100) << "nothing was taken at the opening";

    // The next start: the autoplayer wins the next level and claims.
    const GameOutcome second = Run("--bot --levels 1 --print-prefs --resources " + resources);
    ASSERT_EQ(second.code, 0) << second.out;
    const Trace trace(TracePath());
    EXPECT_EQ(trace.Events("RewardPanelRequested").size(), 1u);
    EXPECT_EQ(trace.Events("CollectibleUnlocked").size(), 1u);
    EXPECT_NE(second.out.find("reward: claim by ad"), std::string::npos) << second.out;
    EXPECT_EQ(StoredState(second.out)["RewardProgressSavable"], 0);
}

// The shipped reward curve over the shipped stores: one won level does not
// fill the bar, a few do, and the autoplayer claims what the panel offers.
TEST_F(RewardScenario, AFreshPlayerReachesTheRewardPanelAfterAFewLevels) {
    const GameOutcome outcome = Run("--bot --levels 4 --print-prefs");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());
    const std::vector<std::string> order = trace.Order({"LevelSummaryStarted", "RewardPanelRequested"});
    ASSERT_FALSE(order.empty());
    const auto first = std::find(order.begin(), order.end(), "RewardPanelRequested");
    ASSERT_NE(first, order.end()) << "no reward within four levels";
    const auto summariesBefore = std::count(order.begin(), first, "LevelSummaryStarted");
    EXPECT_GE(summariesBefore, 2) << "one level filled the whole bar";
    EXPECT_LE(summariesBefore, 4);
    EXPECT_EQ(trace.Events("CollectibleUnlocked").size(), trace.Events("RewardPanelRequested").size())
        << "every reward was a collectible, claimed";
}

}  // namespace
