// Cost of one tween update with many running tweens, and the heap
// allocations an update makes (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {

std::atomic<long> g_allocations{0};

constexpr int TweenCount = 1000;
constexpr float FrameTime = 1.0f / 60.0f;

// Runs the timed frames and reports the allocations made in them.
void RunFrames(benchmark::State& state) {
    // Every tween takes its start values in the first update of the frame
    // after its creation; that is not what is measured.
    platform::Time::BeginFrame(FrameTime);
    platform::TweenManager::Update(FrameTime, FrameTime);
    const long before = g_allocations.load();
    for (auto _ : state) {
        platform::Time::BeginFrame(FrameTime);
        platform::TweenManager::Update(FrameTime, FrameTime);
        benchmark::ClobberMemory();
    }
    const long made = g_allocations.load() - before;
    state.counters["allocs/update"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["tweens"] = static_cast<double>(platform::TweenManager::ActiveCount());
    state.SetItemsProcessed(state.iterations() * TweenCount);
    platform::TweenManager::Clear();
}

void BM_UpdateFloatTweens(benchmark::State& state) {
    platform::TweenManager::Clear();
    std::vector<float> values(TweenCount, 0.0f);
    for (float& value : values) {
        platform::Tween::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(platform::Ease::OutQuad)
            .SetLoops(-1, platform::LoopType::Yoyo);
    }
    RunFrames(state);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_UpdateFloatTweens);

void BM_UpdateTransformMoves(benchmark::State& state) {
    platform::TweenManager::Clear();
    platform::Scene scene(0);
    for (int i = 0; i < TweenCount; ++i) {
        platform::Transform& transform = scene.CreateObject("item").transform();
        platform::DOMove(transform, glm::vec3(1.0f, 2.0f, 3.0f), 1.0f)
            .SetEase(platform::Ease::OutCubic)
            .SetLoops(-1, platform::LoopType::Yoyo);
    }
    RunFrames(state);
}
BENCHMARK(BM_UpdateTransformMoves);

// The panel shape: two tweens and a callback per sequence.
void BM_UpdateSequences(benchmark::State& state) {
    platform::TweenManager::Clear();
    std::vector<float> values(2 * TweenCount, 0.0f);
    int callbacks = 0;
    for (int i = 0; i < TweenCount; ++i) {
        float& opacity = values[2 * i];
        float& scale = values[2 * i + 1];
        platform::Sequence::Create()
            .Insert(0.0f, platform::Tween::To([&opacity] { return opacity; }, [&opacity](float v) { opacity = v; },
                                              1.0f, 0.25f))
            .Insert(0.0f, platform::Tween::To([&scale] { return scale; }, [&scale](float v) { scale = v; }, 1.0f,
                                              0.25f)
                              .SetEase(platform::Ease::OutBack))
            .AppendCallback([&callbacks] { ++callbacks; })
            .SetLoops(-1, platform::LoopType::Restart);
    }
    RunFrames(state);
    benchmark::DoNotOptimize(callbacks);
}
BENCHMARK(BM_UpdateSequences);

}  // namespace

// Counts every allocation of the process, so the benchmark can tell whether
// an update allocates.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

BENCHMARK_MAIN();
