// What one change of CurrencySavable costs the main thread with the game's
// realistic progress set, next to the naive design of rewriting each set's
// text as a file replaced atomically.
//
// The sets: every savable of the catalogue that the game asks for (6 in
// DefaultSettings, 9 in DefaultGameState) and a collection of 50 unlocked
// collectibles. One change = SetValue on the currency, which raises
// SavableChanged; both sets then serialize and write their text. Each
// iteration is timed on its own with steady_clock, and the counters give the
// distribution:
//   p50_us, p99_us, p999_us, max_us, mean_us
//                                     per change, in microseconds (p999: the
//                                     99.9th percentile, 20 of 20,000)
//   cpu_p50_us, cpu_p99_us            this thread's CPU time per change
//   waited_over_1ms                   changes over 1 ms during which this
//                                     thread waited (a voluntary context
//                                     switch: the disk, a lock), apart from
//                                     those only preempted by other processes
//   folds, folds_ahead, fold_unflushed, journal_max, bg_syncs
//                                     the store's PreferenceStore::Journal()
//   over_1ms                          changes that took longer than 1 ms, for
//                                     whatever reason (in the store: a fold
//                                     that had to sync the journal itself)
//   file_p50_us, file_p99_us          per file (naive designs only)
//   bytes                             both texts together
//
// Designs, in one run on the same disk (the system temp folder):
//   SqliteStore        the game: the store's Save() after each set, a
//                      transaction in SQLite's WAL journal (synchronous=NORMAL).
//                      The settings text is unchanged, so its Save commits
//                      nothing; the state's Save commits one row.
//   SerializeOnly      the same change with an in-memory store: the share of
//                      the bus and the two serializations.
//   AtomicFiles        serialization as above, then per set: write the text to
//                      "<key>.tmp", fsync it, close, rename over "<key>.json".
//   AtomicFilesDirSync as AtomicFiles, plus one fsync of the folder after both
//                      renames (what makes the rename itself survive a power cut).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "foundation/events/FoundationRecords.h"
#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/DeveloperModeSavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/FakeAdsSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "foundation/persistence/LastUnlockedCollectibleSavable.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/RewardProgressSavable.h"
#include "foundation/persistence/SpeedSavable.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Collectibles = 50;

fs::path BenchFolder(const char* design) {
    return fs::temp_directory_path() / ("storerun-savable-bench-" + std::to_string(getpid()) + "-" + design);
}

// Fills both sets as a player well into the game has them, and returns the
// currency, read once so that every later change is announced.
sr::CurrencySavable& RealisticSets() {
    sr::Prefs::DeleteAll();
    sr::SavableSet& settings = sr::GameSettings::Default();
    settings.Get<sr::MusicSettingSavable>();
    settings.Get<sr::AudioSettingSavable>();
    settings.Get<sr::VibrationsSettingSavable>();
    settings.Get<sr::DeveloperModeSavable>();
    settings.Get<sr::FakeAdsSavable>();
    settings.Get<sr::PolicyAcceptedSavable>().SetValue(true);
    sr::SavableSet& state = sr::GameState::Default();
    state.Get<sr::LevelIndexSavable>().SetValue(37);
    sr::CurrencySavable& currency = state.Get<sr::CurrencySavable>();
    state.Get<sr::EnergySavable>().SetValue(4);
    state.Get<sr::CapacitySavable>().SetValue(6);
    state.Get<sr::SpeedSavable>().SetValue(3);
    state.Get<sr::RewardProgressSavable>().SetValue(60);
    sr::CollectionSavable& collection = state.Get<sr::CollectionSavable>();
    for (int i = 0; i < Collectibles; ++i) collection.Unlock("Collectible_" + std::to_string(i));
    state.Get<sr::LastUnlockedCollectibleSavable>().SetValue("Collectible_49");
    state.Get<sr::ItemFeaturedSavable>().SetValue("Collectible_12");
    currency.SetValue(12345);
    currency.Value();
    return currency;
}

struct Samples {
    std::vector<double> micros;

    void Add(Clock::duration elapsed) { micros.push_back(std::chrono::duration<double, std::micro>(elapsed).count()); }

    double Percentile(double p) {
        if (micros.empty()) return 0.0;
        std::sort(micros.begin(), micros.end());
        const auto at = static_cast<std::size_t>(p * static_cast<double>(micros.size() - 1) + 0.5);
        return micros[std::min(at, micros.size() - 1)];
    }

    void Report(benchmark::State& state, const std::string& prefix) {
        const double mean = micros.empty() ? 0.0 : std::accumulate(micros.begin(), micros.end(), 0.0) / micros.size();
        state.counters[prefix + "p50_us"] = Percentile(0.50);
        state.counters[prefix + "p99_us"] = Percentile(0.99);
        if (prefix.empty()) {
            state.counters["p999_us"] = Percentile(0.999);
            state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
            state.counters["mean_us"] = mean;
            state.counters["over_1ms"] = static_cast<double>(
                micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
        }
    }
};

// This thread's CPU time: a change whose wall time is far above it waited
// (for the disk, a lock, or a CPU another thread held).
Clock::duration ThreadCpuTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Times this thread gave up its CPU to wait (for the disk, a lock); being
// preempted by another process is counted apart (ru_nivcsw), so a change over
// 1 ms with no voluntary switch was slowed by the machine, not by the store.
long VoluntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

double StoredBytes() {
    return static_cast<double>(sr::Prefs::GetString("DefaultGameState").size() +
                               sr::Prefs::GetString("DefaultSettings").size());
}

void BM_CurrencyChange_SqliteStore(benchmark::State& state) {
    const fs::path folder = BenchFolder("sqlite");
    fs::remove_all(folder);
    if (!platform::PreferenceStore::Open(folder)) {
        state.SkipWithError("the store could not be opened");
        return;
    }
    sr::PrefsChanged::Raise();  // the sets read the store that is open now
    sr::CurrencySavable& currency = RealisticSets();
    int value = currency.Value();
    Samples samples;
    Samples cpu;
    samples.micros.reserve(state.max_iterations);
    cpu.micros.reserve(state.max_iterations);
    int blockedOver1ms = 0;
    int blockedFolding = 0;
    for (auto _ : state) {
        const int foldsBefore = platform::PreferenceStore::Current().Journal().folds;
        const long waitsBefore = VoluntarySwitches();
        const Clock::time_point start = Clock::now();
        const Clock::duration cpuStart = ThreadCpuTime();
        currency.SetValue(++value);
        cpu.Add(ThreadCpuTime() - cpuStart);
        const Clock::duration elapsed = Clock::now() - start;
        samples.Add(elapsed);
        if (elapsed > std::chrono::milliseconds(1) && VoluntarySwitches() != waitsBefore) {
            ++blockedOver1ms;
            if (platform::PreferenceStore::Current().Journal().folds != foldsBefore) ++blockedFolding;
        }
    }
    samples.Report(state, "");
    cpu.Report(state, "cpu_");
    state.counters["waited_over_1ms"] = blockedOver1ms;
    state.counters["of_them_folding"] = blockedFolding;
    state.counters["bytes"] = StoredBytes();
    const platform::PreferenceStore::JournalFigures journal = platform::PreferenceStore::Current().Journal();
    state.counters["folds"] = journal.folds;
    state.counters["folds_ahead"] = journal.foldsAheadOfFlush;
    state.counters["fold_unflushed"] = journal.mostUnflushedAtFold;
    state.counters["journal_max"] = journal.longestJournal;
    state.counters["bg_syncs"] = static_cast<double>(journal.backgroundSyncs);
    platform::PreferenceStore::Close();
    fs::remove_all(folder);
}

void BM_CurrencyChange_SerializeOnly(benchmark::State& state) {
    // Closed: the store keeps to memory and Save() commits nothing.
    platform::PreferenceStore::Close();
    sr::CurrencySavable& currency = RealisticSets();
    int value = currency.Value();
    Samples samples;
    samples.micros.reserve(state.max_iterations);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        currency.SetValue(++value);
        samples.Add(Clock::now() - start);
    }
    samples.Report(state, "");
    state.counters["bytes"] = StoredBytes();
}

bool ReplaceFile(const fs::path& folder, const std::string& name, const std::string& text) {
    const std::string temporary = (folder / (name + ".tmp")).string();
    const std::string target = (folder / (name + ".json")).string();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return written && synced && std::rename(temporary.c_str(), target.c_str()) == 0;
}

void AtomicFiles(benchmark::State& state, bool syncFolder, const char* design) {
    platform::PreferenceStore::Close();
    const fs::path folder = BenchFolder(design);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    sr::CurrencySavable& currency = RealisticSets();
    int value = currency.Value();
    Samples samples;
    Samples files;
    samples.micros.reserve(state.max_iterations);
    files.micros.reserve(2 * state.max_iterations);
    bool failed = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        currency.SetValue(++value);
        for (const char* key : {"DefaultGameState", "DefaultSettings"}) {
            const Clock::time_point fileStart = Clock::now();
            failed |= !ReplaceFile(folder, key, sr::Prefs::GetString(key));
            files.Add(Clock::now() - fileStart);
        }
        if (syncFolder) failed |= ::fsync(folderFd) != 0;
        samples.Add(Clock::now() - start);
    }
    if (failed) state.SkipWithError("a file could not be replaced");
    samples.Report(state, "");
    files.Report(state, "file_");
    state.counters["bytes"] = StoredBytes();
    ::close(folderFd);
    fs::remove_all(folder);
}

void BM_CurrencyChange_AtomicFiles(benchmark::State& state) { AtomicFiles(state, false, "files"); }
void BM_CurrencyChange_AtomicFilesDirSync(benchmark::State& state) { AtomicFiles(state, true, "files-dirsync"); }

BENCHMARK(BM_CurrencyChange_SqliteStore)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrencyChange_SerializeOnly)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrencyChange_AtomicFiles)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CurrencyChange_AtomicFilesDirSync)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    platform::Log::SetEcho(true, false);
    std::fprintf(stderr, "savable_bench: temp folder %s\n", fs::temp_directory_path().c_str());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
