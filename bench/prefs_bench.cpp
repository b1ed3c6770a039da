// Cost of the preference store's two hot paths against a real file in a
// temporary folder (same disk as the build, so the journal really is written):
//
//   BM_SaveAfterOneStringChange/N   SetString of an N-byte text, then Save():
//                                   one transaction, one upsert, WAL append
//                                   without fsync; automatic checkpoints of the
//                                   journal land inside the loop, so their cost
//                                   is included, amortised.
//   BM_SaveThenCheckpoint           the same with a TRUNCATE checkpoint after
//                                   each Save: what a pause costs.
//   BM_GetString/N                  reading an N-byte text from memory (the copy
//                                   into the returned string included).
//   BM_GetInt                       reading a small value from memory.
//   BM_Open                         opening a store shaped like the game's
//                                   (integrity check and load of every row).
//
// The store is filled like the game's: the two savable sets' JSON texts next to
// a few dozen small keys.

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using platform::PreferenceStore;

class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "storerun-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Opens the store in `folder` and fills it like the game's; false when the
// file could not be opened (the benchmark then reports an error).
bool OpenGameShapedStore(const fs::path& folder) {
    if (folder.empty() || !PreferenceStore::Open(folder)) return false;
    PreferenceStore& store = PreferenceStore::Current();
    store.SetString("DefaultGameState", std::string(2048, 'g'));
    store.SetString("DefaultSettings", std::string(512, 's'));
    for (int i = 0; i < 40; ++i) store.SetInt("key." + std::to_string(i), i);
    store.SetFloat("volume", 0.8f);
    store.SetString("LastSession", "2024-06-11T10:00:00");
    store.Save();
    return true;
}

// A text that differs from the previous iteration's, so every Save has a real
// change to write.
void Mutate(std::string& text, std::uint32_t& n) {
    text[n % text.size()] = static_cast<char>('a' + n % 26);
    ++n;
}

void BM_SaveAfterOneStringChange(benchmark::State& state) {
    platform::Log::SetEcho(false, false);
    const TempFolder folder;
    if (!OpenGameShapedStore(folder.path())) {
        state.SkipWithError("the store could not be opened");
        return;
    }
    PreferenceStore& store = PreferenceStore::Current();
    std::string text(static_cast<std::size_t>(state.range(0)), 'x');
    std::uint32_t n = 0;
    for (auto _ : state) {
        Mutate(text, n);
        store.SetString("DefaultGameState", text);
        store.Save();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    PreferenceStore::Close();
}
BENCHMARK(BM_SaveAfterOneStringChange)->Arg(64)->Arg(2048)->Arg(16384)->Unit(benchmark::kMicrosecond);

void BM_SaveThenCheckpoint(benchmark::State& state) {
    platform::Log::SetEcho(false, false);
    const TempFolder folder;
    if (!OpenGameShapedStore(folder.path())) {
        state.SkipWithError("the store could not be opened");
        return;
    }
    PreferenceStore& store = PreferenceStore::Current();
    std::string text(2048, 'x');
    std::uint32_t n = 0;
    for (auto _ : state) {
        Mutate(text, n);
        store.SetString("DefaultGameState", text);
        store.Save();
        store.Checkpoint();
    }
    PreferenceStore::Close();
}
BENCHMARK(BM_SaveThenCheckpoint)->Unit(benchmark::kMicrosecond);

void BM_GetString(benchmark::State& state) {
    PreferenceStore::Close();
    PreferenceStore& store = PreferenceStore::Current();
    store.DeleteAll();
    for (int i = 0; i < 40; ++i) store.SetInt("key." + std::to_string(i), i);
    store.SetString("text", std::string(static_cast<std::size_t>(state.range(0)), 't'));
    for (auto _ : state) {
        std::string value = store.GetString("text");
        benchmark::DoNotOptimize(value);
    }
    store.DeleteAll();
}
BENCHMARK(BM_GetString)->Arg(16)->Arg(2048)->Unit(benchmark::kNanosecond);

void BM_GetInt(benchmark::State& state) {
    PreferenceStore::Close();
    PreferenceStore& store = PreferenceStore::Current();
    store.DeleteAll();
    for (int i = 0; i < 40; ++i) store.SetInt("key." + std::to_string(i), i);
    for (auto _ : state) {
        std::int32_t value = store.GetInt("key.17");
        benchmark::DoNotOptimize(value);
    }
    store.DeleteAll();
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kNanosecond);

void BM_Open(benchmark::State& state) {
    platform::Log::SetEcho(false, false);
    const TempFolder folder;
    if (!OpenGameShapedStore(folder.path())) {
        state.SkipWithError("the store could not be opened");
        return;
    }
    PreferenceStore::Close();
    for (auto _ : state) {
        if (!PreferenceStore::Open(folder.path())) state.SkipWithError("the store could not be reopened");
    }
    PreferenceStore::Close();
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
