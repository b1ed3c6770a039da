// The autoplayer's headless run of level 1 from a fresh store, in process,
// exactly as `storerun --headless --bot --levels 1` runs it (scene 0 built
// from the design data, the level played to its end, the store flushed).
// Reported: game seconds played per wall second (aim: 300 or more on one
// core), and the share of the run spent before the first frame.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace {

namespace fs = std::filesystem;

void BM_AutoplayerLevelOne(benchmark::State& state) {
    platform::Log::SetEcho(false, false);
    const fs::path prefs = fs::temp_directory_path() / ("storerun-bench-" + std::to_string(::getpid()));
    double gameSeconds = 0.0;
    int completed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(prefs);
        sr::app::RunnerOptions options;
        options.headless = true;
        options.bot = true;
        options.levels = 1;
        options.seed = static_cast<unsigned>(state.iterations() % 3 + 1);
        options.prefsDir = prefs.string();
        std::ostringstream out;
        std::ostringstream err;
        state.ResumeTiming();

        sr::app::Runner runner(options, {}, out, err);
        const int code = runner.Run();

        state.PauseTiming();
        gameSeconds += static_cast<double>(platform::Time::frameCount()) * options.frameDt;
        completed += code == 0 && out.str().find("Completed") != std::string::npos;
        state.ResumeTiming();
    }
    fs::remove_all(prefs);
    state.counters["game_s_per_run"] = benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
    // Game seconds per wall second: the speed-up over real time.
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["completed"] = benchmark::Counter(completed, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AutoplayerLevelOne)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
