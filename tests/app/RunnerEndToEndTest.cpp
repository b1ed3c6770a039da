#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunnerOptions.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

using Outcome = testsupport::GameOutcome;
using testsupport::RunGame;

class RunnerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("storerun-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        std::ofstream(path) << text;
        return path.string();
    }
    std::string Prefs() const { return (dir / "prefs").string(); }

    fs::path dir;
};

TEST_F(RunnerEndToEnd, MalformedScriptIsRefusedBeforeAnythingRuns) {
    const std::string script = Write("bad.txt", "wait 1\nfrobnicate\n");
    const Outcome outcome = RunGame("--headless --prefs " + Prefs() + " --script " + script);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.out.find("line 2"), std::string::npos) << outcome.out;
    EXPECT_FALSE(fs::exists(dir / "prefs")) << "nothing ran, so no store was created";
}

TEST_F(RunnerEndToEnd, MalformedOptionIsRefused) {
    const Outcome outcome = RunGame("--headless --seconds soon");
    EXPECT_EQ(outcome.code, 2);
    EXPECT_NE(outcome.out.find("--seconds"), std::string::npos) << outcome.out;
    EXPECT_EQ(outcome.out, "storerun: option --seconds: 'soon' is not a number\n" + sr::app::RunnerUsage());
}

TEST_F(RunnerEndToEnd, HelpIsPrintedWithoutRunning) {
    for (const char* option : {"--help", "-h"}) {
        const Outcome outcome = RunGame(std::string("--prefs ") + Prefs() + " " + option);
        EXPECT_EQ(outcome.code, 0) << option;
        EXPECT_EQ(outcome.out, sr::app::RunnerHelp()) << option;
    }
    EXPECT_FALSE(fs::exists(dir / "prefs")) << "nothing ran, so no store was created";
}

TEST_F(RunnerEndToEnd, UnmetUntilStopsWithCodeThreeAfterFlushingTheStore) {
    const std::string script = Write("until.txt", "until LevelCleared 0.5\n");
    const Outcome outcome =
        RunGame("--headless --prefs " + Prefs() + " --pref kept=int:5 --script " + script);
    EXPECT_EQ(outcome.code, 3) << outcome.out;
    EXPECT_NE(outcome.out.find("line 1"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("LevelCleared"), std::string::npos) << outcome.out;

    const Outcome printed = RunGame("--prefs " + Prefs() + " --print-prefs");
    EXPECT_EQ(printed.code, 0);
    const auto json = nlohmann::json::parse(printed.out);
    EXPECT_EQ(json["kept"]["type"], "int");
    EXPECT_EQ(json["kept"]["value"], 5);
}

TEST_F(RunnerEndToEnd, TapOnAMissingElementNamesIt) {
    const std::string script = Write("tap.txt", "wait 0.1\ntap nowhereButton\n");
    const Outcome outcome = RunGame("--headless --prefs " + Prefs() + " --script " + script);
    EXPECT_EQ(outcome.code, 3);
    EXPECT_NE(outcome.out.find("nowhereButton"), std::string::npos) << outcome.out;
}

TEST_F(RunnerEndToEnd, TraceHasOneJsonLinePerRecordWithFrameAndTime) {
    const std::string script = Write("start.txt", "wait 0.5\nstart\nframes 2\nquit\nwait 5\n");
    const std::string trace = (dir / "trace.jsonl").string();
    const Outcome outcome = RunGame("--headless --prefs " + Prefs() + " --script " + script + " --trace " + trace);
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    std::ifstream in(trace);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    const auto start = std::find_if(lines.begin(), lines.end(),
                                    [](const auto& l) { return l.value("event", "") == "LevelStartRequested"; });
    ASSERT_NE(start, lines.end());
    EXPECT_TRUE((*start)["fields"].contains("Index"));
    EXPECT_GE((*start)["frame"].get<int>(), 30);
    EXPECT_NEAR((*start)["time"].get<double>(), 0.5, 0.05);
    // Its EventProcessed comes after everything its listeners raised.
    const auto started = std::find_if(start, lines.end(),
                                      [](const auto& l) { return l.value("event", "") == "LevelStarted"; });
    const auto processed = std::find_if(start, lines.end(), [](const auto& l) {
        return l.value("event", "") == "EventProcessed" && l["fields"]["InnerEvent"] == "LevelStartRequested";
    });
    ASSERT_NE(started, lines.end());
    ASSERT_NE(processed, lines.end());
    EXPECT_LT(started - lines.begin(), processed - lines.begin());
}

TEST_F(RunnerEndToEnd, PrintPrefsAloneShowsStoredValuesSortedByKey) {
    const std::string script = Write("empty.txt", "frames 1\n");
    ASSERT_EQ(RunGame("--headless --prefs " + Prefs() + " --pref b=string:two --pref a=float:0.1 --script " + script)
                  .code,
              0);
    const Outcome printed = RunGame("--headless --prefs " + Prefs() + " --print-prefs");
    ASSERT_EQ(printed.code, 0) << printed.out;
    const auto json = nlohmann::ordered_json::parse(printed.out);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(json["a"]["type"], "float");
    EXPECT_DOUBLE_EQ(json["a"]["value"].get<double>(), 0.1);
    EXPECT_EQ(json["b"]["value"], "two");
}

}  // namespace
