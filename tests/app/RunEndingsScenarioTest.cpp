// How a headless run ends: on design data that cannot be held, with no
// store to play, after a script that handed the game to the autoplayer, and
// on simulated lengths no run could finish.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/ScenarioFixture.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameOutcome;

// The built game under a time limit: a run that hangs is killed and reads
// as code 137 (or 124), so a test of it fails instead of waiting for ever.
GameOutcome RunLimited(int seconds, const std::string& args) {
    const std::string command =
        "timeout -s KILL " + std::to_string(seconds) + " " + std::string(STORERUN_BINARY) + " " + args + " 2>&1";
    GameOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.out.append(buffer, n);
    const int status = pclose(pipe);
    outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : (WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1);
    return outcome;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class RunEndings : public testsupport::ScenarioTest {
protected:
    // A copy of the design data whose first store is the small fixture store
    // with `from` replaced by `to`.
    std::string ResourcesWithBrokenFirstLevel(const std::string& from, const std::string& to) const {
        const std::string root = ResourcesWithFirstLevel("SmallStore");
        const fs::path level = fs::path(root) / "Levels" / "Level01.asset.json";
        std::string text = ReadText(level);
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "the fixture store has no " << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        std::ofstream(level, std::ios::trunc) << text;
        return root;
    }
    std::string Script(const std::string& name, const std::string& lines) const {
        const fs::path path = dir / name;
        std::ofstream(path) << lines;
        return path.string();
    }
    std::string Headless(const std::string& args) const {
        return "--headless --prefs " + PrefsDir() + " " + args;
    }
};

// The level is played a little, past its spawn and its first physics steps.
constexpr const char* kPlayABit = "wait 0.5\ntap acceptButton\nwait 0.4\ntap playButton\nstick 0 1\nwait 2\n";

TEST_F(RunEndings, DesignNumbersTheGameCannotHoldAreRefusedWithOneWarningAndTheStorePlays) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* field;
        const char* limit;
    };
    // Each crashed, aborted or never ended before it was refused.
    const Case cases[] = {
        {"ahundredthousandgoods", "\"count\": 8", "\"count\": 100000", "shelves[0].count", "260"},
        {"pickupfaraway", "\"energyPickups\": [", "\"energyPickups\": [\n    [1e39, -1e39],", "energyPickups[0]",
         "1000"},
        {"startfaraway", "\"playerStart\": [", "\"playerStart\": [1e39, 1e39], \"unused\": [", "playerStart", "1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string resources = ResourcesWithBrokenFirstLevel(c.from, c.to);
        const std::string script = Script(std::string(c.name) + ".txt", kPlayABit);
        const GameOutcome outcome = RunLimited(120, Headless("--resources " + resources + " --script " + script));
        EXPECT_EQ(outcome.code, 0) << outcome.out;
        const std::string warning = "Levels/Level01.asset.json: " + std::string(c.field) + ": ";
        EXPECT_EQ(Count(outcome.out, warning), 1u) << outcome.out;
        if (const std::size_t at = outcome.out.find(warning); at != std::string::npos) {
            const std::string line = outcome.out.substr(at, outcome.out.find('\n', at) - at);
            EXPECT_NE(line.find(std::string("limit of ") + c.limit), std::string::npos) << line;
        }
        fs::remove_all(resources);
        fs::remove_all(PrefsDir());
    }
}

TEST_F(RunEndings, WithNoPlayableLevelTheRunSaysSoAtOnceAndStopsWithCodeThree) {
    const std::string resources = ResourcesWithFirstLevel("SmallStore");
    for (const auto& entry : fs::directory_iterator(fs::path(resources) / "Levels")) {
        std::ofstream(entry.path(), std::ios::trunc) << R"({ "$type": "CustomLevel", "floor": [20, 20] })";
    }
    for (const char* how : {"--bot", "--bot --levels 2", "--seconds 5"}) {
        SCOPED_TRACE(how);
        const GameOutcome outcome = RunLimited(60, Headless("--resources " + resources + " " + how));
        EXPECT_EQ(outcome.code, 3) << outcome.out;
        EXPECT_EQ(Count(outcome.out, "storerun: there is no playable level in "), 1u) << outcome.out;
        EXPECT_NE(outcome.out.find("there is nothing to play"), std::string::npos) << outcome.out;
        EXPECT_EQ(outcome.out.find("1800"), std::string::npos) << "said at once, not after a stall: " << outcome.out;
    }
}

TEST_F(RunEndings, AScriptThatHandsTheGameToTheAutoplayerEndsAfterItsLastLine) {
    // Before, the autoplayer played on level after level and the run never ended.
    const std::string script = Script("handover.txt", "wait 0.5\ntap acceptButton\nwait 0.4\nbot on\nwait 3\n");
    const GameOutcome outcome = RunLimited(60, Headless("--script " + script));
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_EQ(outcome.out.find("level 1:"), std::string::npos) << "3 s are no whole level: " << outcome.out;

    // --levels still asks the autoplayer for more after the script.
    fs::remove_all(PrefsDir());
    const std::string shortScript = Script("short.txt", "wait 1\n");
    const GameOutcome more = RunLimited(240, Headless("--script " + shortScript + " --bot --levels 1"));
    EXPECT_EQ(more.code, 0) << more.out;
    EXPECT_EQ(Count(more.out, "level 1: Completed"), 1u) << more.out;
    EXPECT_EQ(more.out.find("level 2:"), std::string::npos) << more.out;
}

TEST_F(RunEndings, AfterAScriptsStartTheAutoplayerGoesOnThroughTheSummary) {
    // The script starts the level while the privacy-policy gate is still up.
    const std::string script =
        Script("start.txt", "start\nbot on\nuntil LevelFinished 200\nuntil LevelTransitionFinished 30\n");
    const GameOutcome outcome = RunLimited(240, Headless("--script " + script));
    EXPECT_EQ(outcome.code, 0) << outcome.out;
    EXPECT_EQ(Count(outcome.out, "level 1: Completed"), 1u) << outcome.out;
}

TEST_F(RunEndings, AbsurdSimulatedLengthsAreRefusedNamingTheLimit) {
    struct Case {
        std::string args;
        std::string limit;
    };
    const std::string wait = Script("wait.txt", "wait 1e308\n");
    const std::string frames = Script("frames.txt", "frames 1e12\n");
    const std::string until = Script("until.txt", "until LevelStarted 1e308\n");
    const Case cases[] = {
        {"--frame-dt 1e-300 --seconds 1", "limit of 0.0001 seconds"},
        {"--fixed-dt 1e-300 --seconds 1", "limit of 0.0001 seconds"},
        {"--seconds 1e308", "limit of 86400 seconds"},
        {"--script " + wait, "limit of 86400 seconds"},
        {"--script " + frames, "limit of 100000000 frames"},
        {"--script " + until, "limit of 86400 seconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const GameOutcome outcome = RunLimited(30, Headless(c.args));
        EXPECT_EQ(outcome.code, 2) << outcome.out;
        EXPECT_NE(outcome.out.find(c.limit), std::string::npos) << outcome.out;
        EXPECT_FALSE(fs::exists(PrefsDir())) << "refused before anything ran";
    }
}

}  // namespace
