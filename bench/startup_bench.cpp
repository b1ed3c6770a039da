// Start-up and whole-run cost of the headless game, in process.
//
// BM_ColdStartOneFrame: what a headless process does between main() and its
// exit for a one-frame script on a fresh store: the runner creates the
// store, builds scene 0 (design data read from resources/, the pools, the
// first level's store spawned), runs one frame, saves and closes. One
// iteration only, and the first benchmark of the program: the design data
// and the templates are read once per process, so only the first run is cold.
//
// BM_WarmStartOneFrame: the same run again in the same process, on an
// existing store (a second start): the scene and the store are rebuilt, the design data comes from the cache. What a
// reload of scene 0 costs, and the part of the cold start that is not reading.
//
// BM_AutoplayedLevelOne: the autoplayer's run of level 1 from a fresh store
// (--bot --levels 1), start-up included. Counters:
//   game_s          simulated seconds the run took
//   x_real_time     game seconds per second of the run's thread CPU time
//
// Whole-process figures (dynamic loading, exit) are outside these; they are
// taken with the built executable (see docs/architecture.md, Speed notes).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/Script.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/persistence/Prefs.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace {

namespace fs = std::filesystem;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

fs::path PrefsFolder(const char* name) {
    return fs::temp_directory_path() / ("storerun-startup-bench-" + std::string(name) + "-" + std::to_string(::getpid()));
}

// One headless run of `script` (or of the autoplayer when empty) on `prefs`;
// false when it did not end well.
bool RunOnce(const fs::path& prefs, const std::string& script, bool bot, std::string& why) {
    sr::app::RunnerOptions options;
    options.headless = true;
    options.prefsDir = prefs.string();
    if (bot) {
        options.bot = true;
        options.levels = 1;
    }
    const sr::app::ScriptResult parsed = sr::app::ParseScript(script);
    std::ostringstream out;
    std::ostringstream err;
    sr::app::Runner runner(options, parsed.commands, out, err);
    const int code = runner.Run();
    if (code != 0) why = "exit " + std::to_string(code) + ": " + err.str();
    return code == 0;
}

// A store that exists, as a player's second start finds it.
void PrepareStore(const fs::path& prefs) {
    fs::remove_all(prefs);
    sr::Prefs::DeleteAll();
    std::string why;
    RunOnce(prefs, "frames 1\n", false, why);
}

void TimedOneFrameRuns(benchmark::State& state, const char* name) {
    platform::Log::SetEcho(false, false);
    const fs::path prefs = PrefsFolder(name);
    for (auto _ : state) {
        state.PauseTiming();
        PrepareStore(prefs);
        state.ResumeTiming();
        std::string why;
        if (!RunOnce(prefs, "frames 1\n", false, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
    fs::remove_all(prefs);
    sr::Prefs::DeleteAll();
    platform::Log::SetEcho(true, false);
}

void BM_ColdStartOneFrame(benchmark::State& state) {
    // Making a store first would take a run, which warms the caches: the
    // cold run is the first start on a fresh store (it creates the store).
    platform::Log::SetEcho(false, false);
    const fs::path prefs = PrefsFolder("cold");
    fs::remove_all(prefs);
    for (auto _ : state) {
        std::string why;
        if (!RunOnce(prefs, "frames 1\n", false, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
    fs::remove_all(prefs);
    sr::Prefs::DeleteAll();
    platform::Log::SetEcho(true, false);
}
BENCHMARK(BM_ColdStartOneFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WarmStartOneFrame(benchmark::State& state) { TimedOneFrameRuns(state, "warm"); }
BENCHMARK(BM_WarmStartOneFrame)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_AutoplayedLevelOne(benchmark::State& state) {
    platform::Log::SetEcho(false, false);
    const fs::path prefs = PrefsFolder("level1");
    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(prefs);
        sr::Prefs::DeleteAll();
        state.ResumeTiming();
        const double cpuBefore = ThreadCpuSeconds();
        std::string why;
        if (!RunOnce(prefs, "", true, why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        cpuSeconds += ThreadCpuSeconds() - cpuBefore;
        gameSeconds += platform::Time::unscaledTime();
    }
    fs::remove_all(prefs);
    sr::Prefs::DeleteAll();
    platform::Log::SetEcho(true, false);
    const auto runs = static_cast<double>(state.iterations());
    if (runs > 0 && cpuSeconds > 0) {
        state.counters["game_s"] = gameSeconds / runs;
        state.counters["x_real_time"] = gameSeconds / cpuSeconds;
    }
}
BENCHMARK(BM_AutoplayedLevelOne)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
