// Ads as the built game serves them: the summary's multiply offer on the
// desktop (no ad network: answered at once) and on a phone platform (the
// SDK path, with the ad units of the key asset), and simulated ads that only
// the tester's button answers.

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

using AdsScenario = testsupport::ScenarioTest;

// One run of the multiply test. throughTheSdk picks which expectations apply: a recorded SDK show
// with two answers, or no show at all.
struct PlatformCase {
    const char* platform;
    bool throughTheSdk;
};

class AdsOnPlatform : public AdsScenario, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(AdsOnPlatform, AWatchedMultiplyAdCreditsTheShownAmountOnceAndMovesOn) {
    const PlatformCase& c = GetParam();
    // The small level 1 won by the collect-and-sell route, leaving the summary
    // through the multiply offer instead of the next-level button.
    const fs::path script = Variant("collect_sell_win", "tap nextLevelButtonBasic", "tap multiplyCurrencyButton");
    const GameOutcome outcome = PlayScript(
        script, std::string("--platform ") + c.platform + " --resources " + ResourcesWithFirstLevel("SmallStore"));
    // Fatal on purpose: after a failed run the trace checks below would only bury the real error,
    // which the printed output shows.
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    const auto requested = trace.Events("AdRequested");
    // Must be an ASSERT, since the next line indexes the first element.
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0]["fields"]["SourceId"], "MultiplyCurrency");
    // Kept in trace order, so the comparison below checks the sequence of the answers as well as
    // their number.
    std::vector<std::string> answers;
    for (const json& finished : trace.Events("AdFinished")) {
        EXPECT_EQ(finished["fields"]["SourceId"], "MultiplyCurrency");
        answers.push_back(finished["fields"]["AdResult"]);
    }
    const auto shows = trace.Calls("ShowRewardedAd");
    if (c.throughTheSdk) {
        ASSERT_EQ(shows.size(), 1u);
        EXPECT_EQ(shows[0]["args"]["placement"], "MultiplyCurrency");
        EXPECT_FALSE(shows[0]["args"]["adUnitId"].get<std::string>().empty()) << "the unit comes from the key asset";
        // One show gives two AdFinished records on this path, the reward and then the closing, so
        // the reward must not be paid out for each of them.
        EXPECT_EQ(answers, (std::vector<std::string>{"Watched", "Skipped"})) << "rewarded, then closed";
    } else {
        EXPECT_TRUE(shows.empty()) << "the desktop has no ad units";
        EXPECT_EQ(answers.front(), "Watched");
    }
    // The trace may show that the key was set, but the recorded call must not carry an sdkKey
    // argument.
    for (const json& call : trace.Calls("SetSdkKey")) EXPECT_FALSE(call["args"].contains("sdkKey")) << call.dump();

    const int score = trace.Events("LevelFinished").at(0)["fields"]["TotalScore"];
    // With a score of 120 the sales have already stored 120 and the offer adds 120, making 240.
    // Crediting the second answer as well would give 360 and fail.
    EXPECT_EQ(StoredState(outcome.out)["CurrencySavable"], 2 * score) << "the sales, plus the shown amount once";
    // Also guards against the two answers each moving the game on, which would start a second
    // transition.
    EXPECT_EQ(trace.Events("LevelTransitionStarted").size(), 1u);
    EXPECT_EQ(trace.Events("LevelTransitionFinished").size(), 1u);
}

// The lambda ends each test's name with its platform instead of an index. GoogleTest accepts only
// letters, digits and underscores there, so a new platform string has to keep to them.
INSTANTIATE_TEST_SUITE_P(Platforms, AdsOnPlatform,
                         ::testing::Values(PlatformCase{"desktop", false}, PlatformCase{"android", true}),
                         [](const auto& info) { return std::string(info.param.platform); });

TEST_F(AdsScenario, ASimulatedAdWaitsForTheTestersAnswer) {
    // The two raw literals join into a single option value. The single quotes around it hold the
    // JSON's spaces and double quotes together on the command line.
    const std::string settings =
        R"('DefaultSettings=string:[{"$type":"PolicyAcceptedSavable, StoreRun","Value":true},)"
        R"({"$type":"FakeAdsSavable, StoreRun","Value":true}]')";
    const GameOutcome outcome = Play("simulated_ad", "--pref " + settings);
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    const auto requested = trace.Events("AdRequested");
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0]["fields"]["SourceId"], "GainCurrency");
    const auto finished = trace.Events("AdFinished");
    ASSERT_EQ(finished.size(), 1u) << "one answer, from the tapped button";
    EXPECT_EQ(finished[0]["fields"]["AdResult"], "Watched");
    // Measured between the two trace records: a request at 5.0 answered at 6.5 would mean that
    // something other than the tester's tap had answered.
    EXPECT_GE(Time(finished[0]) - Time(requested[0]), 2.0) << "nothing answered while the tester waited";
    EXPECT_TRUE(trace.Calls("ShowRewardedAd").empty()) << "simulated ads never reach the SDK";
    EXPECT_EQ(StoredState(outcome.out)["CurrencySavable"], 100);
}

TEST_F(AdsScenario, InterstitialsComeBetweenLevelsFromTheFifthOnAndAMinuteApart) {
    const GameOutcome outcome = Run("--bot --levels 8 --platform android");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());

    // The level index saved when each transition finished: 1 after the first level, and so on.
    const auto transitions = trace.Events("LevelTransitionFinished");
    // The exact count also makes the access to transitions[3] below valid.
    ASSERT_EQ(transitions.size(), 8u);
    std::vector<double> shown;
    for (const json& request : trace.Events("AdRequested")) {
        // The bot's run may request other kinds of ads too; they don't count towards the spacing.
        if (request["fields"]["AdType"] != "Interstitial") continue;
        EXPECT_EQ(request["fields"]["SourceId"], "LevelTransition");
        shown.push_back(Time(request));
    }
    ASSERT_FALSE(shown.empty()) << "eight levels take long enough for the first interstitial";
    // Index 3 is the fourth transition, after which the saved index is 4. The small tolerance
    // allows a request at the same moment despite rounding.
    EXPECT_GE(shown.front(), Time(transitions[3]) - 1e-6) << "not before the saved index reaches 4";
    // A separate floor on time: if the fourth transition ended at 20 seconds, a request at 25
    // would pass the check above but fail here.
    EXPECT_GE(shown.front(), 30.0);
    // Compares neighbours only: requests at 40, 100 and 165 pass with gaps of 60 and 65, while 40
    // and 95 fail. A single interstitial leaves no gap to check.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], 60.0);
    // Ties the game's requests to the SDK calls: one that never reached the SDK, or was shown
    // twice, would upset the count.
    EXPECT_EQ(trace.Calls("ShowInterstitial").size(), shown.size());
}

}  // namespace
