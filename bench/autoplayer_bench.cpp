// The autoplayer's headless run of level 1 from a fresh store, in process,
// exactly as `storerun --headless --bot --levels 1` runs it (scene 0 built
// from the design data, the level played to its end, the store flushed).
// Reported: game seconds played per wall second (aim: 300 or more on one
// core), the same per second of this thread's CPU time (what the run costs
// when the disk and the other processes are left out), and the share of the
// run spent before the first frame.
//
// Design data read from disk is cached by the process, so runs after the
// first skip reading it; a fresh process pays that on top (see README.md).

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <unistd.h>

#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "foundation/persistence/Prefs.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace {

namespace fs = std::filesystem;

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_AutoplayerLevelOne(benchmark::State& state) {
    platform::Log::SetEcho(false, false);
    const fs::path prefs = fs::temp_directory_path() / ("storerun-bench-" + std::to_string(::getpid()));
    double gameSeconds = 0.0;
    double cpuSeconds = 0.0;
    double beforeFirstFrame = 0.0;
    double runSeconds = 0.0;
    double firstFrameAt = -1.0;
    // The first frame's start: the scene is built and the run is about to play.
    platform::Engine::SetHook(platform::Engine::Hook::Input, [&firstFrameAt] {
        if (firstFrameAt < 0.0) firstFrameAt = WallSeconds();
    });
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(prefs);
        // The savable sets keep what the last run left in them; emptying the
        // store in memory makes them read it afresh, as a new process would.
        sr::Prefs::DeleteAll();
        sr::app::RunnerOptions options;
        options.headless = true;
        options.bot = true;
        options.levels = 1;
        options.seed = static_cast<unsigned>(state.iterations() % 3 + 1);
        options.prefsDir = prefs.string();
        std::ostringstream out;
        std::ostringstream err;
        firstFrameAt = -1.0;
        state.ResumeTiming();

        const double cpuStart = ThreadCpuSeconds();
        const double wallStart = WallSeconds();
        sr::app::Runner runner(options, {}, out, err);
        const int code = runner.Run();
        const double wallEnd = WallSeconds();
        const double cpuEnd = ThreadCpuSeconds();

        state.PauseTiming();
        if (code != 0 || out.str().find("level 1: Completed") == std::string::npos) {
            state.SkipWithError("the run did not complete level 1");
            break;
        }
        gameSeconds += static_cast<double>(platform::Time::frameCount()) * options.frameDt;
        cpuSeconds += cpuEnd - cpuStart;
        runSeconds += wallEnd - wallStart;
        if (firstFrameAt >= 0.0) beforeFirstFrame += firstFrameAt - wallStart;
        state.ResumeTiming();
    }
    platform::Engine::SetHook(platform::Engine::Hook::Input, nullptr);
    fs::remove_all(prefs);
    sr::Prefs::DeleteAll();
    if (gameSeconds <= 0.0) return;
    state.counters["game_s_per_run"] = benchmark::Counter(gameSeconds / static_cast<double>(state.iterations()));
    // Game seconds per wall second: the speed-up over real time.
    state.counters["x_real_time"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["x_cpu_time"] = gameSeconds / cpuSeconds;
    state.counters["setup_share"] = beforeFirstFrame / runSeconds;
}
BENCHMARK(BM_AutoplayerLevelOne)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
