// Frame cost of the heaviest unload, and the scene objects made or destroyed
// per frame once a level is under way.
//
// BM_TopLoadUnload: scene 0 as the game builds it (composition root, a
// preference store on disk, level 1 or level 6 (the largest store) spawned
// and started), the capacity
// upgrade at the top of the shop, the cart filled to its 357 slots the way
// the shelves fill it (one PickupCollectionUpdated per good), then driven
// into the base with the joystick. Every frame from the one in which the
// base is entered to the one of the last pack's sale is timed: one
// Engine::Frame of 1/60 s, fixed steps and every callback included. One
// iteration is one such unload; the scene is rebuilt before each.
//
// BM_AutoplayedLevelOne_Churn: the autoplayer's headless run of level 1 from
// a fresh store, counting the objects made and destroyed in the frames
// between LevelStarted and LevelFinished.
//
// Counters:
//   cpu_p50_us, cpu_p99_us, cpu_max_us   thread CPU time of one frame
//   wall_p99_us                          wall time of one frame
//   frames/unload                        frames timed per unload
//   created/frame, destroyed/frame       objects (any platform::Object)
//   churn_frames/unload, .../level       frames in which anything was made or destroyed
//   max_at_frame                         the slowest frame's place in its unload
//                                        (0: the frame in which the base was entered)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "app/CompositionRoot.h"
#include "app/Runner.h"
#include "app/RunnerOptions.h"
#include "app/SavedLevel.h"
#include "foundation/events/Callback.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/SpeedSavable.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/Cart.h"
#include "gameplay/PickupSpawner.h"
#include "gameplay/PlayerController.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace {

namespace fs = std::filesystem;

constexpr double FrameDt = 1.0 / 60.0;
// The capacity upgrade's top level and the load it gives (7 x 3 slots a layer).
constexpr int TopCapacityLevel = 15;
constexpr int TopLoad = 357;
// An unload of 357 packs takes about 179 frames to hand over and 2 s more to
// sell; one still running after 20 s is broken, not slow.
constexpr int FrameLimit = 1200;
// Driving from the level's start into the base takes well under a second.
constexpr int DriveLimit = 600;

// Counts the records of type T dispatched while it lives.
template <class T>
class RecordCount {
public:
    RecordCount() { T::AddListener(sr::Callback<T>::Of(&listener_)); }
    ~RecordCount() { T::RemoveListener(sr::Callback<T>::Of(&listener_)); }
    RecordCount(const RecordCount&) = delete;
    RecordCount& operator=(const RecordCount&) = delete;

    int count = 0;

private:
    std::function<void(const T&)> listener_ = [this](const T&) { ++count; };
};

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The value at or below which a share `q` of the samples lie (nearest rank).
double Percentile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    return samples[std::min(samples.size() - 1, rank == 0 ? 0 : rank - 1)];
}

std::uint64_t Created() { return platform::Object::CreatedCount(); }
std::uint64_t Destroyed() { return platform::Object::DestroyedCount(); }

// A preference store on disk in a folder of its own, removed afterwards.
class TempStore {
public:
    explicit TempStore(const std::string& name)
        : folder_(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        platform::PreferenceStore::Open(folder_);
    }
    ~TempStore() {
        platform::PreferenceStore::Close();
        fs::remove_all(folder_);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

// What one timed unload measured.
struct Unload {
    std::vector<double> cpu;
    std::vector<double> wall;
    std::uint64_t created = 0;
    std::uint64_t destroyed = 0;
    int churnFrames = 0;
};

class TopLoadSession {
public:
    // Unloads in the level of this index (0: level 1).
    explicit TopLoadSession(int levelIndex) : levelIndex_(levelIndex) {}

    // Builds scene 0, starts the level and fills the cart; an empty string
    // when all of it held, else what did not.
    std::string Prepare() {
        platform::Input::Reset();
        // The win of the last unload moved the saved level on: set it back.
        sr::GameState::Default().Get<sr::LevelIndexSavable>().SetValue(levelIndex_);
        platform::Engine::LoadSceneNow(0);
        RecordCount<sr::LevelStarted> started;
        Frames(10);
        sr::LevelStartRequested::Raise(sr::app::SavedLevelIndex());
        Frames(30);
        if (started.count != 1) return "the level did not start";
        const sr::LevelStarted* const last = sr::LevelStarted::Last();
        if (last == nullptr || last->LevelIndex != levelIndex_) return "the level started is not the one asked for";
        sr::Cart* const cart = sr::Cart::instance.Get();
        if (cart == nullptr || sr::BaseContainer::instance.Get() == nullptr ||
            sr::PlayerController::instance.Get() == nullptr) {
            return "the level has no cart, base or player";
        }
        const sr::PickupSpawner* const spawner = cart->pickupSpawner.Get();
        if (spawner == nullptr || spawner->Capacity() != TopLoad) return "the cart does not have 357 slots";
        // Two kinds of goods (level 1's), alternating as a person driving
        // along two shelves would take them.
        for (int i = 0; i < TopLoad; ++i) {
            const auto type = i % 2 == 0 ? sr::PickupType::SmallShelfItemPack : sr::PickupType::ShelfItemPack;
            sr::PickupCollectionUpdated::Raise(type, platform::Handle<sr::PickupDisplay>());
        }
        // Each pack shows again 850 ms after it lands.
        Frames(60);
        if (static_cast<int>(cart->pickupDisplays.size()) != TopLoad || !cart->isFull) {
            return "the cart holds " + std::to_string(cart->pickupDisplays.size()) + " packs, not a full load of 357";
        }
        return {};
    }

    // Drives into the base and times every frame from the visit to the last
    // sale; an empty string when the unload ran to its end.
    std::string DriveInAndUnload(Unload& unload) {
        RecordCount<sr::BaseVisited> visits;
        RecordCount<sr::GetCurrencyFromPack> sales;
        int driven = 0;
        while (visits.count == 0) {
            if (++driven > DriveLimit) return "the player never reached the base";
            const sr::PlayerController* const player = sr::PlayerController::instance.Get();
            const sr::BaseContainer* const base = sr::BaseContainer::instance.Get();
            if (player == nullptr || base == nullptr) return "the player or the base went away while driving";
            const glm::vec3 to = base->transform().position() - player->transform().position();
            const glm::vec2 ground(to.x, to.z);
            const float length = std::sqrt(ground.x * ground.x + ground.y * ground.y);
            platform::Input::QueueStick(length > 1e-4f ? ground / length : glm::vec2(0.0f));
            TimedFrame(unload);
            // Only the frame in which the base was entered counts.
            if (visits.count == 0) Forget(unload);
        }
        platform::Input::QueueStick(glm::vec2(0.0f));
        int frames = 1;
        while (sales.count < TopLoad) {
            if (++frames > FrameLimit) {
                return "the unload had sold " + std::to_string(sales.count) + " of 357 packs after 20 s";
            }
            TimedFrame(unload);
        }
        const sr::Cart* const cart = sr::Cart::instance.Get();
        if (cart == nullptr || !cart->pickupDisplays.empty()) return "packs are left in the cart after the unload";
        if (visits.count != 1) return "the base was entered more than once";
        return {};
    }

private:
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) platform::Engine::Frame(FrameDt);
    }

    void TimedFrame(Unload& unload) {
        const std::uint64_t created = Created();
        const std::uint64_t destroyed = Destroyed();
        const double wall = WallSeconds();
        const double cpu = ThreadCpuSeconds();
        platform::Engine::Frame(FrameDt);
        unload.cpu.push_back(ThreadCpuSeconds() - cpu);
        unload.wall.push_back(WallSeconds() - wall);
        last_ = {Created() - created, Destroyed() - destroyed};
        unload.created += last_.first;
        unload.destroyed += last_.second;
        if (last_.first + last_.second > 0) ++unload.churnFrames;
    }

    void Forget(Unload& unload) const {
        unload.cpu.pop_back();
        unload.wall.pop_back();
        unload.created -= last_.first;
        unload.destroyed -= last_.second;
        if (last_.first + last_.second > 0) --unload.churnFrames;
    }

    int levelIndex_;
    std::pair<std::uint64_t, std::uint64_t> last_;
};

void BM_TopLoadUnload(benchmark::State& state) {
    platform::Log::SetEcho(false, false);
    platform::Time::Reset();
    platform::Random::Seed(1);
    TempStore store("storerun-unload-bench");
    auto& saved = sr::GameState::Default();
    // Not a first start (which would put the upgrades back to level 1).
    saved.Get<sr::EnergySavable>().SetValue(1);
    saved.Get<sr::SpeedSavable>().SetValue(1);
    saved.Get<sr::CapacitySavable>().SetValue(TopCapacityLevel);
    sr::app::RegisterScenes();

    std::vector<double> cpu;
    std::vector<double> wall;
    std::uint64_t created = 0;
    std::uint64_t destroyed = 0;
    int churnFrames = 0;
    // Where in its unload the slowest frame of all came (0: the visit's own frame).
    double slowest = -1.0;
    std::size_t slowestAt = 0;
    TopLoadSession session(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::string failure = session.Prepare();
        Unload unload;
        if (failure.empty()) failure = session.DriveInAndUnload(unload);
        if (!failure.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
        double seconds = 0.0;
        for (double frame : unload.wall) seconds += frame;
        state.SetIterationTime(seconds);
        for (std::size_t i = 0; i < unload.cpu.size(); ++i) {
            if (unload.cpu[i] > slowest) {
                slowest = unload.cpu[i];
                slowestAt = i;
            }
        }
        cpu.insert(cpu.end(), unload.cpu.begin(), unload.cpu.end());
        wall.insert(wall.end(), unload.wall.begin(), unload.wall.end());
        created += unload.created;
        destroyed += unload.destroyed;
        churnFrames += unload.churnFrames;
    }
    platform::Engine::Shutdown();
    platform::Log::SetEcho(true, false);
    if (cpu.empty()) return;

    const auto frames = static_cast<double>(cpu.size());
    state.counters["cpu_p50_us"] = Percentile(cpu, 0.50) * 1e6;
    state.counters["cpu_p99_us"] = Percentile(cpu, 0.99) * 1e6;
    state.counters["cpu_max_us"] = Percentile(cpu, 1.0) * 1e6;
    state.counters["max_at_frame"] = static_cast<double>(slowestAt);
    state.counters["wall_p99_us"] = Percentile(wall, 0.99) * 1e6;
    state.counters["frames/unload"] = frames / static_cast<double>(state.iterations());
    state.counters["created/frame"] = static_cast<double>(created) / frames;
    state.counters["destroyed/frame"] = static_cast<double>(destroyed) / frames;
    state.counters["churn_frames/unload"] = churnFrames / static_cast<double>(state.iterations());
}
// 20 unloads: about 6,000 frames, so the 99th percentile stands on about 60.
// In level 1 and in level 6, the largest store.
BENCHMARK(BM_TopLoadUnload)
    ->ArgName("level_index")
    ->Arg(0)
    ->Arg(5)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_AutoplayedLevelOne_Churn(benchmark::State& state) {
    platform::Log::SetEcho(false, false);
    const fs::path prefs = fs::temp_directory_path() / ("storerun-churn-bench-" + std::to_string(::getpid()));
    bool playing = false;
    bool finishedSeen = false;
    std::uint64_t atFrameEnd[2] = {0, 0};
    std::uint64_t created = 0;
    std::uint64_t destroyed = 0;
    long long frames = 0;
    int churnFrames = 0;
    int levels = 0;
    std::function<void(const sr::LevelStarted&)> onStarted = [&](const sr::LevelStarted&) {
        playing = true;
        atFrameEnd[0] = Created();
        atFrameEnd[1] = Destroyed();
    };
    std::function<void(const sr::LevelFinished&)> onFinished = [&](const sr::LevelFinished&) {
        finishedSeen = true;
    };
    sr::LevelStarted::AddListener(sr::Callback<sr::LevelStarted>::Of(&onStarted));
    sr::LevelFinished::AddListener(sr::Callback<sr::LevelFinished>::Of(&onFinished));
    // The end of every frame, after the frame's destructions.
    platform::Engine::SetHook(platform::Engine::Hook::EndOfFrame, [&] {
        if (!playing) return;
        const std::uint64_t made = Created() - atFrameEnd[0];
        const std::uint64_t gone = Destroyed() - atFrameEnd[1];
        created += made;
        destroyed += gone;
        churnFrames += made + gone > 0 ? 1 : 0;
        ++frames;
        atFrameEnd[0] = Created();
        atFrameEnd[1] = Destroyed();
        if (finishedSeen) {
            playing = false;
            ++levels;
        }
    });

    for (auto _ : state) {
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
        playing = false;
        finishedSeen = false;
        sr::app::Runner runner(options, {}, out, err);
        if (runner.Run() != 0 || !finishedSeen || out.str().find("level 1: Completed") == std::string::npos) {
            state.SkipWithError("the autoplayer did not complete level 1");
            break;
        }
    }
    platform::Engine::SetHook(platform::Engine::Hook::EndOfFrame, nullptr);
    sr::LevelStarted::RemoveListener(sr::Callback<sr::LevelStarted>::Of(&onStarted));
    sr::LevelFinished::RemoveListener(sr::Callback<sr::LevelFinished>::Of(&onFinished));
    fs::remove_all(prefs);
    sr::Prefs::DeleteAll();
    platform::Log::SetEcho(true, false);
    if (frames == 0) return;
    const auto count = static_cast<double>(frames);
    state.counters["frames/level"] = count / static_cast<double>(std::max(1, levels));
    state.counters["created/frame"] = static_cast<double>(created) / count;
    state.counters["destroyed/frame"] = static_cast<double>(destroyed) / count;
    state.counters["churn_frames/level"] = churnFrames / static_cast<double>(std::max(1, levels));
}
BENCHMARK(BM_AutoplayedLevelOne_Churn)->Iterations(6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
