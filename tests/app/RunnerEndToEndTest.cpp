/*
 * Starts the built game as a separate process with command lines and scripts, and judges it by its
 * exit code, its output and the files it leaves on disk. Each test has a scratch folder, into
 * which Write puts scripts and where Prefs names a store folder that only a run creates, so a
 * missing folder shows that a refused run got nowhere. Where something must have been saved, a
 * second run with --print-prefs reads it back as JSON. Throughout, code 0 is a finished run, 2 a
 * refused option or script, and 3 a run stopped part way.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RunnerOptions.h"
#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using Outcome = testsupport::GameOutcome;
using testsupport::RunGame;

class RunnerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart, and the test name does
        // the same for tests within one program.
        dir = fs::temp_directory_path() / ("storerun-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again. A prefs folder left by a killed run would break the checks
        // that no store was created.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path path = dir / name;
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a game process can open it. A std::string is written by its length, so a
        // NUL byte inside it reaches the file.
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
    // The whole output is compared: the refusal first, then the usage, and nothing else. The usage
    // comes from RunnerUsage, so a new option does not break this test.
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
    // Nothing here starts a level, so the half second runs out. The record name must be a known
    // one, or the script would be refused with code 2 instead.
    const std::string script = Write("until.txt", "until LevelCleared 0.5\n");
    const Outcome outcome =
        RunGame("--headless --prefs " + Prefs() + " --pref kept=int:5 --script " + script);
    EXPECT_EQ(outcome.code, 3) << outcome.out;
    EXPECT_NE(outcome.out.find("line 1"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("LevelCleared"), std::string::npos) << outcome.out;

    // A new process can only see what the first one put on disk, so finding 5 proves the flush
    // happened although that run failed.
    const Outcome printed = RunGame("--prefs " + Prefs() + " --print-prefs");
    EXPECT_EQ(printed.code, 0);
    const auto json = nlohmann::json::parse(printed.out);
    EXPECT_EQ(json["kept"]["type"], "int");
    EXPECT_EQ(json["kept"]["value"], 5);
}

TEST_F(RunnerEndToEnd, TapOnAMissingElementNamesIt) {
    // An element name is not checked when the script is parsed, so the failure comes during the
    // run, with code 3 rather than 2.
    const std::string script = Write("tap.txt", "wait 0.1\ntap nowhereButton\n");
    const Outcome outcome = RunGame("--headless --prefs " + Prefs() + " --script " + script);
    EXPECT_EQ(outcome.code, 3);
    EXPECT_NE(outcome.out.find("nowhereButton"), std::string::npos) << outcome.out;
}

TEST_F(RunnerEndToEnd, TraceHasOneJsonLinePerRecordWithFrameAndTime) {
    // With the default frame of 1/60 s, waiting 0.5 s takes 30 frames; the frame and time expected
    // of LevelStartRequested below follow from that.
    const std::string script = Write("start.txt", "wait 0.5\nstart\nframes 2\nquit\nwait 5\n");
    const std::string trace = (dir / "trace.jsonl").string();
    const Outcome outcome = RunGame("--headless --prefs " + Prefs() + " --script " + script + " --trace " + trace);
    ASSERT_EQ(outcome.code, 0) << outcome.out;
    std::ifstream in(trace);
    std::vector<nlohmann::json> lines;
    // parse throws on a line that is not one whole JSON value, which fails the test.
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
    // The event name must be tested first: on a const json, operator[] needs the key to be
    // present, and other records may have no InnerEvent. The search begins at start, so an earlier
    // record is not taken for this one.
    const auto processed = std::find_if(start, lines.end(), [](const auto& l) {
        return l.value("event", "") == "EventProcessed" && l["fields"]["InnerEvent"] == "LevelStartRequested";
    });
    ASSERT_NE(started, lines.end());
    ASSERT_NE(processed, lines.end());
    EXPECT_LT(started - lines.begin(), processed - lines.begin());
}

TEST_F(RunnerEndToEnd, AScriptThatIsNoReadableFileIsRefusedSayingWhy) {
    fs::create_directories(dir / "scripts");
    // The s suffix keeps the text after the NUL; as a plain C string it would end at "wait". The
    // NUL is the fifth byte, hence column 5 in the message.
    const std::string text = "wait\0 1\n"s;
    const std::string withNul = Write("nul.txt", text);
    const struct {
        const char* name;
        std::string script;
        std::string says;
    } cases[] = {
        {"a folder", (dir / "scripts").string(), "storerun: option --script: '" + (dir / "scripts").string() +
                                                      "' is a folder, not a script file\n"},
        {"a missing file", (dir / "none.txt").string(),
         "storerun: option --script: '" + (dir / "none.txt").string() + "' cannot be read (No such file or directory)\n"},
        {"a NUL byte", withNul,
         "storerun: script " + withNul + " line 1, column 5: a NUL byte (\\x00); a script is text, one command a line\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunGame("--headless --prefs " + Prefs() + " --script " + c.script);
        EXPECT_EQ(outcome.code, 2);
        // An exact match, so these refusals carry no usage text, unlike a malformed option.
        EXPECT_EQ(outcome.out, c.says);
        EXPECT_FALSE(fs::exists(dir / "prefs")) << "nothing ran, so no store was created";
    }
}

TEST_F(RunnerEndToEnd, ATraceOrAnalyticsFileOverTheSaveOrTheScriptIsRefusedBeforeAnythingRuns) {
    const std::string script = Write("run.txt", "wait 0.2\n");
    // Gives the store a value to lose, so the end of the test can show that 5 survived the refused
    // runs.
    ASSERT_EQ(RunGame("--headless --prefs " + Prefs() + " --pref kept=int:5 --script " + script).code, 0);
    const std::string save = (dir / "prefs" / "prefs.sqlite").string();
    const std::uintmax_t saveSize = fs::file_size(save);
    // The second row reaches the save through "prefs/..", so comparing path strings is not enough
    // to catch it. The journal row names the save's SQLite write-ahead log, which belongs to the
    // store as well.
    const struct {
        const char* name;
        std::string option;
        std::string says;
    } cases[] = {
        {"the trace on the save", "--trace " + save, "' is the save file "},
        {"the trace on the save by another way", "--trace " + (dir / "prefs" / ".." / "prefs" / "prefs.sqlite").string(),
         "' is the save file "},
        {"the trace on the journal", "--trace " + save + "-wal", "' is the save file "},
        {"the analytics on the save", "--analytics " + save, "' is the save file "},
        {"the trace on the script", "--trace " + script, "' is the script being run"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunGame("--headless --prefs " + Prefs() + " --script " + script + " " + c.option);
        EXPECT_EQ(outcome.code, 2);
        EXPECT_EQ(outcome.out.rfind("storerun: option --", 0), 0u) << outcome.out;
        EXPECT_NE(outcome.out.find(c.says), std::string::npos) << outcome.out;
        EXPECT_EQ(outcome.out.find('\n'), outcome.out.size() - 1) << "one line: " << outcome.out;
    }
    EXPECT_EQ(fs::file_size(save), saveSize);
    EXPECT_FALSE(fs::exists(save + "-wal")) << "nothing was written beside the store either";
    std::ifstream in(script);
    // Opening the script for writing would have emptied it, so its full text is compared.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "wait 0.2\n");
    const Outcome printed = RunGame("--prefs " + Prefs() + " --print-prefs");
    ASSERT_EQ(printed.code, 0) << printed.out;
    EXPECT_EQ(nlohmann::json::parse(printed.out)["kept"]["value"], 5) << "the progress is still there";
}

TEST_F(RunnerEndToEnd, ATraceThatCannotBeWrittenStopsTheRunWithTheSystemsReasonAndCodeThree) {
    // /dev/full can be opened, but writes to it fail with "No space left on device". The long wait
    // leaves the script far from its end when that happens.
    const std::string script = Write("long.txt", "wait 600\n");
    const Outcome outcome =
        RunGame("--headless --prefs " + Prefs() + " --pref kept=int:7 --script " + script + " --trace /dev/full");
    EXPECT_EQ(outcome.code, 3);
    EXPECT_EQ(outcome.out,
              "storerun: the trace could not be written to '/dev/full' (No space left on device); it is incomplete, "
              "and the run was stopped there\n");
    const Outcome printed = RunGame("--prefs " + Prefs() + " --print-prefs");
    ASSERT_EQ(printed.code, 0) << printed.out;
    EXPECT_EQ(nlohmann::json::parse(printed.out)["kept"]["value"], 7) << "the store was flushed as usual";
}

TEST_F(RunnerEndToEnd, TheDemoWithoutADisplayRemovesTheStoreItPlayedOn) {
    // The demo's folder is made under TMPDIR; this test's own folder stands in.
    const fs::path temporary = dir / "tmp";
    fs::create_directories(temporary);
    struct Variable {
        const char* name;
        // Empty and unset are different states, so a variable that was unset must be removed
        // again, not set to "".
        std::optional<std::string> value;
    };
    std::vector<Variable> saved;
    for (const char* name : {"TMPDIR", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        // The value is copied because setenv and unsetenv may invalidate the pointer getenv
        // returned.
        saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    ::setenv("TMPDIR", temporary.c_str(), 1);
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    const Outcome outcome = RunGame("");
    // Restored before the first ASSERT, which returns from the test on failure and would leave
    // later tests with the changed environment.
    for (const Variable& variable : saved) {
        if (variable.value) {
            ::setenv(variable.name, variable.value->c_str(), 1);
        } else {
            ::unsetenv(variable.name);
        }
    }
    ASSERT_EQ(outcome.code, 0) << outcome.out.substr(0, 2000);
    ASSERT_NE(outcome.out.find("running a headless demo"), std::string::npos);
    ASSERT_NE(outcome.out.find("LevelFinished"), std::string::npos) << "the autoplayer played its level";
    EXPECT_TRUE(fs::is_empty(temporary)) << "the demo's store is gone";
}

TEST_F(RunnerEndToEnd, PrintPrefsAloneShowsStoredValuesSortedByKey) {
    const std::string script = Write("empty.txt", "frames 1\n");
    // b is given before a, so output in the order of the options would not come out sorted.
    ASSERT_EQ(RunGame("--headless --prefs " + Prefs() + " --pref b=string:two --pref a=float:0.1 --script " + script)
                  .code,
              0);
    const Outcome printed = RunGame("--headless --prefs " + Prefs() + " --print-prefs");
    ASSERT_EQ(printed.code, 0) << printed.out;
    // ordered_json keeps the keys as printed. Plain json sorts them itself, and the order check
    // below could then never fail.
    const auto json = nlohmann::ordered_json::parse(printed.out);
    std::vector<std::string> keys;
    for (const auto& item : json.items()) keys.push_back(item.key());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(json["a"]["type"], "float");
    EXPECT_DOUBLE_EQ(json["a"]["value"].get<double>(), 0.1);
    EXPECT_EQ(json["b"]["value"], "two");
}

}  // namespace
