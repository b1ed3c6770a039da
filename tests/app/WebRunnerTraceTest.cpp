// The WebAssembly build's runner under Node against the native runner: the
// same scripts, seed and start time must give the same trace, the same
// printed store and the same exit code. Two web builds are compared: the
// "web" preset's (-O3) and, when it has been built, the size-optimized one
// (-Os: the same preset configured into build/web-small with
// CMAKE_BUILD_TYPE=MinSizeRel), whose code the compiler lays out
// differently enough to have shown faults the other hid. Each is skipped,
// saying so, when absent (scripts/install-web-deps.sh, then the preset).

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first line where two texts differ, with both versions, for the failure message.
std::string FirstDifference(const std::string& native, const std::string& web) {
    std::istringstream a(native), b(web);
    std::string lineA, lineB;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "no difference";
        if (!moreA || !moreB || lineA != lineB) {
            return "line " + std::to_string(line) + "\n  native: " + (moreA ? lineA : "(end)") +
                   "\n  web:    " + (moreB ? lineB : "(end)");
        }
    }
}

struct Played {
    testsupport::GameOutcome outcome;
    std::string trace;
};

// One comparison: which web build runs, with which runner arguments.
struct WebRun {
    std::string runner;     // the web build's storerun.js
    std::string howToMake;  // the commands that build it, for the skip message
    std::string arguments;
};

// How a failing case names its run.
void PrintTo(const WebRun& run, std::ostream* out) { *out << run.runner << " " << run.arguments; }

class WebRunnerTrace : public ::testing::TestWithParam<WebRun> {
protected:
    void SetUp() override {
        if (std::string(STORERUN_NODE).empty()) GTEST_SKIP() << "no node on this machine: the web runner is not compared";
        if (!fs::exists(GetParam().runner)) {
            GTEST_SKIP() << "no web build at " << GetParam().runner << ": run scripts/install-web-deps.sh, "
                         << GetParam().howToMake;
        }
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() / ("storerun-web-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) fs::remove_all(dir);
    }

    // One run of `program` on a store of its own.
    Played Play(const std::string& program, const std::string& name, const std::string& arguments) const {
        const fs::path prefs = dir / (name + "-prefs");
        const fs::path trace = dir / (name + "-trace.jsonl");
        const std::string command = program + " --headless --seed 11 --now 2026-03-02T09:30:00 --prefs " +
                                    prefs.string() + " --trace " + trace.string() + " --print-prefs " + arguments;
        Played run;
        run.outcome = testsupport::RunCommand(command);
        run.trace = ReadAll(trace);
        return run;
    }

    fs::path dir;
};

TEST_P(WebRunnerTrace, TheWebBuildWritesTheNativeTrace) {
    const std::string& arguments = GetParam().arguments;
    const Played native = Play(STORERUN_BINARY, "native", arguments);
    const Played web = Play(std::string(STORERUN_NODE) + " " + GetParam().runner, "web", arguments);
    ASSERT_FALSE(native.trace.empty()) << "the native run wrote no trace:\n" << native.outcome.out;
    EXPECT_EQ(web.outcome.code, native.outcome.code) << web.outcome.out;
    EXPECT_TRUE(web.outcome.out == native.outcome.out)
        << "printed texts differ at " << FirstDifference(native.outcome.out, web.outcome.out);
    EXPECT_TRUE(web.trace == native.trace) << "traces differ at " << FirstDifference(native.trace, web.trace)
                                           << "\n(a web build older than the sources differs too: rebuild the web preset)";
}

// Every shipped scenario script, and the autoplayer through two levels (the
// most physics and timing of any run). Should the autoplayer's trace part
// one day, look first at its std::uniform_int/real/normal_distribution
// draws: their results are each library's own (libstdc++ natively, libc++ on
// the web), unlike platform::Random's, which the game itself uses.
std::vector<WebRun> Runs(const std::string& runner, const std::string& howToMake) {
    std::vector<WebRun> runs;
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(STORERUN_SCENARIOS)) {
        if (entry.path().extension() == ".txt") scripts.push_back(entry.path());
    }
    std::sort(scripts.begin(), scripts.end());
    for (const fs::path& script : scripts) runs.push_back({runner, howToMake, "--script " + script.string()});
    runs.push_back({runner, howToMake, "--bot --levels 2"});
    return runs;
}

std::string RunName(const ::testing::TestParamInfo<WebRun>& info) {
    const std::string& arguments = info.param.arguments;
    std::string name = arguments.starts_with("--script ") ? fs::path(arguments.substr(9)).stem().string() : "bot";
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(
    Scenarios, WebRunnerTrace,
    ::testing::ValuesIn(Runs(STORERUN_WEB_RUNNER, "cmake --preset web and cmake --build --preset web")), RunName);
INSTANTIATE_TEST_SUITE_P(
    SizeOptimized, WebRunnerTrace,
    ::testing::ValuesIn(Runs(STORERUN_WEB_SMALL_RUNNER,
                             "cmake --preset web -B build/web-small -DCMAKE_BUILD_TYPE=MinSizeRel and "
                             "cmake --build build/web-small")),
    RunName);

}  // namespace
