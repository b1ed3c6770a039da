// The daily activity as the built game counts it: one store started again and
// again with the clock set by --now, read back on the trace and on the
// printed store.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameTrace.h"
#include "support/ScenarioFixture.h"

namespace {

using nlohmann::json;
using testsupport::GameOutcome;
using testsupport::Trace;

using DailyActivityScenario = testsupport::ScenarioTest;

// The store as --print-prefs shows it: the last JSON object that starts a line.
json PrintedStore(const std::string& output) {
    const std::string out = "\n" + output;
    const std::size_t start = out.rfind("\n{\n");
    if (start == std::string::npos) return json::object();
    return json::parse(out.substr(start + 1), nullptr, false);
}

// What one start showed: its detections as "<first> <count>", the warnings of
// the manager, and the two stored values.
struct Start {
    std::vector<std::string> detections;
    std::vector<std::string> warnings;
    json lastSession;
    json consecutiveDays;
};

class DailyStarts : public DailyActivityScenario {
protected:
    Start StartAt(const std::string& now, const std::string& extra = "") {
        const GameOutcome outcome = Play("daily_start", "--now " + now + " " + extra);
        EXPECT_EQ(outcome.code, 0) << outcome.out;
        Start start;
        const Trace trace(TracePath());
        for (const json& line : trace.Events("DailyActivityDetected")) {
            start.detections.push_back(std::string(line["fields"]["IsFirstDailySession"] ? "true " : "false ") +
                                       std::to_string(line["fields"]["ConsecutiveDaysCount"].get<int>()));
        }
        for (const json& call : trace.Calls("Log")) {
            const std::string text = call["args"]["text"];
            if (text.find("[DailyActivityManager]") != std::string::npos) start.warnings.push_back(text);
        }
        const json store = PrintedStore(outcome.out);
        start.lastSession = store.value("LastSession", json());
        start.consecutiveDays = store.value("ConsecutiveDaysCount", json());
        return start;
    }
};

json StoredText(const std::string& text) { return {{"type", "string"}, {"value", text}}; }
json StoredInt(int value) { return {{"type", "int"}, {"value", value}}; }

struct StartCase {
    const char* now;
    const char* detected;
    const char* stored;
    int streak;
};

TEST_F(DailyStarts, SameDayNextDayAndAGapOnOneStore) {
    const StartCase starts[] = {
        {"2024-06-10T23:59:58", "true 0", "06/10/2024 23:59:58", 0},   // first start ever
        {"2024-06-11T00:00:30", "true 1", "06/11/2024 00:00:30", 1},   // just past midnight
        {"2024-06-11T18:00:00", "false 1", "06/11/2024 18:00:00", 1},  // same day
        {"2024-06-12T07:05:09", "true 2", "06/12/2024 07:05:09", 2},   // next day
        {"2024-06-14T09:00:00", "true 0", "06/14/2024 09:00:00", 0},   // a day missed
        {"2024-06-15T09:00:00", "true 1", "06/15/2024 09:00:00", 1},
    };
    for (const StartCase& c : starts) {
        SCOPED_TRACE(c.now);
        const Start start = StartAt(c.now);
        EXPECT_EQ(start.detections, (std::vector<std::string>{c.detected}));
        EXPECT_TRUE(start.warnings.empty());
        EXPECT_EQ(start.lastSession, StoredText(c.stored));
        EXPECT_EQ(start.consecutiveDays, StoredInt(c.streak));
    }
}

TEST_F(DailyStarts, ABrokenStoredDateCountsAsAFirstStartWithOneWarningAndIsReplaced) {
    const char* const broken[] = {"not-a-date", "13/45/2024 10:00:00", "2024-06-10T10:00:00"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        const Start start = StartAt("2024-06-11T10:00:00", std::string("--pref 'LastSession=string:") + text +
                                                               "' --pref ConsecutiveDaysCount=int:6");
        EXPECT_EQ(start.detections, (std::vector<std::string>{"true 0"}));
        ASSERT_EQ(start.warnings.size(), 1u);
        EXPECT_NE(start.warnings[0].find(text), std::string::npos) << start.warnings[0];
        EXPECT_EQ(start.lastSession, StoredText("06/11/2024 10:00:00"));
        EXPECT_EQ(start.consecutiveDays, StoredInt(0));
    }
    // What replaced it counts on.
    const Start next = StartAt("2024-06-12T10:00:00");
    EXPECT_EQ(next.detections, (std::vector<std::string>{"true 1"}));
    EXPECT_TRUE(next.warnings.empty());
}

TEST_F(DailyActivityScenario, ALevelLeftAndItsSceneRebuiltCountsTheStartOnce) {
    const GameOutcome outcome = Play("back_key_exit", "--now 2024-06-11T23:59:59");
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    const Trace trace(TracePath());
    // The scene is rebuilt two seconds in, on the next day.
    ASSERT_FALSE(trace.Events("LevelTransitionStarted").empty());
    EXPECT_GT(testsupport::Time(trace.Events("LevelTransitionStarted").at(0)), 1.0);
    EXPECT_EQ(trace.Events("DailyActivityDetected").size(), 1u);
    const json store = PrintedStore(outcome.out);
    EXPECT_EQ(store.value("LastSession", json()), StoredText("06/11/2024 23:59:59"))
        << "the scene built past midnight stored nothing";
}

}  // namespace
