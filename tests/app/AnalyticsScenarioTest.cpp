// The analytics file of whole runs: a won, a failed and an abandoned level,
// each checked line by line against the trace of the same run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::StoredState;
using testsupport::Trace;

class AnalyticsScenario : public testsupport::ScenarioTest {
protected:
    std::string AnalyticsPath() const { return (dir / "analytics.jsonl").string(); }
    // The runs start at a fixed local time, so the lines' times are known.
    std::string Options() const { return "--now 2025-03-01T10:00:00 --analytics " + AnalyticsPath(); }

    std::vector<json> Lines() const {
        std::vector<json> lines;
        std::ifstream in(AnalyticsPath());
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }
    // Each line as "<event> key=value ..." without the three global parameters.
    static std::vector<std::string> Events(const std::vector<json>& lines) {
        std::vector<std::string> events;
        for (const json& line : lines) {
            std::string text = line["event"];
            for (const auto& [key, value] : line["parameters"].items()) {
                if (key != "Currency" && key != "UnlockProgress" && !(key == "LevelIndex" && text == "AdLureShown")) {
                    text += " " + key + "=" + value.get<std::string>();
                }
            }
            events.push_back(text);
        }
        return events;
    }
    // Every line: written when its record was dispatched (the trace's time to
    // the millisecond), dated that far from the start, with the three global
    // parameters, the collection of the game being in place.
    static void ExpectTimedWithGlobals(const std::vector<json>& lines, const Trace& trace) {
        std::vector<json> reported;
        for (const json& line : trace.Events("AnalyticsEventInvoked")) reported.push_back(line);
        std::size_t next = 0;
        for (const json& line : lines) {
            // The line of the next reported event the file kept (earlier ones were dropped).
            while (next < reported.size() && reported[next]["fields"]["EventId"] != line["event"]) ++next;
            ASSERT_LT(next, reported.size()) << line.dump();
            const double seconds = testsupport::Time(reported[next]);
            EXPECT_NEAR(line["seconds"].get<double>(), seconds, 0.0006) << line.dump();
            EXPECT_EQ(line["parameters"], reported[next]["fields"]["Parameters"]) << line.dump();
            const long long millis = std::llround(line["seconds"].get<double>() * 1000.0);
            char expected[40];
            std::snprintf(expected, sizeof expected, "2025-03-01T10:%02lld:%02lld.%03lld", millis / 60000,
                          millis / 1000 % 60, millis % 1000);
            EXPECT_EQ(line["time"], expected);
            for (const char* global : {"Currency", "LevelIndex", "UnlockProgress"}) {
                EXPECT_TRUE(line["parameters"].contains(global)) << global << " in " << line.dump();
            }
            ++next;
        }
    }
};

TEST_F(AnalyticsScenario, AWonLevelReportsItsScoreAndTheSummaryAdvancesTheSavedIndex) {
    const GameOutcome outcome =
        Play("collect_sell_win", Options() + " --resources " + ResourcesWithFirstLevel("SmallStore"));
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const std::vector<json> lines = Lines();
    const int earned = StoredState(outcome.out)["CurrencySavable"];
    ASSERT_GT(earned, 0);
    const std::string score = std::to_string(earned);

    EXPECT_EQ(Events(lines), (std::vector<std::string>{
                                 "AdLureShown SourceId=GainCurrency",
                                 "LevelStarted LevelIndex=0",
                                 "LevelFinished LevelIndex=0 LevelResult=Completed TotalScore=" + score,
                                 "AdLureShown SourceId=MultiplyCurrency",
                                 "AdLureShown SourceId=GainCurrency",
                             }));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1]["parameters"]["Currency"], "0");
    EXPECT_EQ(lines[2]["parameters"]["Currency"], score) << "every sale is credited before the win";
    // The summary has stored the next level; the finished record keeps its own.
    EXPECT_EQ(lines[3]["parameters"]["LevelIndex"], "1");
    EXPECT_EQ(lines[2]["parameters"]["UnlockProgress"], "0.00");
    ExpectTimedWithGlobals(lines, Trace(TracePath()));
}

TEST_F(AnalyticsScenario, AFailedLevelReportsScoreHundredAndTheReviveOffer) {
    const GameOutcome outcome = Play("out_of_energy", Options());
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const std::vector<json> lines = Lines();
    EXPECT_EQ(Events(lines), (std::vector<std::string>{
                                 "AdLureShown SourceId=GainCurrency",
                                 "LevelStarted LevelIndex=0",
                                 "LevelFinished LevelIndex=0 LevelResult=Failed TotalScore=100",
                                 "AdLureShown SourceId=Revive",
                             }));
    ExpectTimedWithGlobals(lines, Trace(TracePath()));
}

TEST_F(AnalyticsScenario, AnAbandonedLevelIsReportedAndNothingFromBeforeThePolicyGateIsWritten) {
    const GameOutcome outcome = Play("back_key_exit", Options());
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const std::vector<json> lines = Lines();
    EXPECT_EQ(Events(lines), (std::vector<std::string>{
                                 "AdLureShown SourceId=GainCurrency",
                                 "LevelStarted LevelIndex=0",
                                 "LevelFinished LevelIndex=0 LevelResult=Exited TotalScore=0",
                                 // the reloaded scene's home, and the level played again
                                 "AdLureShown SourceId=GainCurrency",
                                 "LevelStarted LevelIndex=0",
                             }));
    const Trace trace(TracePath());
    ExpectTimedWithGlobals(lines, trace);
    // The start's daily activity was reported while the policy gate was up: raised, not written.
    const auto reported = trace.Events("AnalyticsEventInvoked");
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported[0]["fields"]["EventId"], "DailyActivityDetected");
    EXPECT_LT(testsupport::Time(reported[0]), testsupport::Time(trace.Events("PolicyAccepted").at(0)));
    // The desktop has no analytics key: the SDK is never called.
    EXPECT_TRUE(trace.Calls("StartAnalytics").empty());
    EXPECT_TRUE(trace.Calls("LogEvent").empty());
}

TEST_F(AnalyticsScenario, ASecondRunAppendsToTheFile) {
    ASSERT_EQ(Play("back_key_exit", Options()).code, 0);
    const std::size_t first = Lines().size();
    // The policy is accepted now: this run's start is written from its first event on.
    std::ofstream(dir / "again.txt") << "wait 1\n";
    ASSERT_EQ(PlayScript(dir / "again.txt", Options()).code, 0);
    const std::vector<json> lines = Lines();
    ASSERT_GT(lines.size(), first);
    const auto daily = std::find_if(lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end(),
                                    [](const json& line) { return line["event"] == "DailyActivityDetected"; });
    ASSERT_NE(daily, lines.end()) << "the second start's daily activity is written";
    EXPECT_EQ((*daily)["parameters"]["IsFirstDailySession"], "false") << "the same day as the first run";
    for (std::size_t i = 0; i < first; ++i) EXPECT_NE(lines[i]["event"], "DailyActivityDetected");
}

TEST_F(AnalyticsScenario, AFileThatCannotBeOpenedIsRefusedBeforeAnythingRuns) {
    const std::string missing = (dir / "no-such-folder" / "a.jsonl").string();
    const GameOutcome outcome = Run("--seconds 1 --analytics " + missing);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.out.find("the analytics file '" + missing + "' cannot be opened"), std::string::npos)
        << outcome.out;
    EXPECT_FALSE(std::filesystem::exists(TracePath()) && std::filesystem::file_size(TracePath()) > 0);
}

}  // namespace
