// Cost of one tween step of a counter roll and of a bar slide, and what the
// step allocates. A step is one TweenManager::Update of 1/60 s while the
// roll or slide is under way; each step writes one new text into a label
// (the number, or the bar's percentage), formatted into the formatter's own
// buffer and assigned into the label's own string, so neither should need
// the heap once the first texts have grown them.
//
// Counters:
//   allocs/step   global operator new calls per step (the file replaces every
//                 form of it with a counting one)
//   allocs/start  the same for Set, which builds the roll's sequence
//   texts/step    steps that changed the label's text, per step (the roll
//                 writes every step; a step that shows the same number
//                 again still formats it)

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

#include "meta/counters/Counter.h"
#include "meta/counters/ProgressBar.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

// ---------------------------------------------------------------------------
// Allocation counting. Every form of global operator new goes through here.
// The benchmarks run on the main thread only, so a plain counter is enough.

namespace {
std::size_t g_allocations = 0;

void* CountedAlloc(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    ++g_allocations;
    const auto alignment = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + alignment - 1) / alignment * alignment;
    if (void* p = std::aligned_alloc(alignment, rounded == 0 ? alignment : rounded)) return p;
    throw std::bad_alloc();
}

void* NothrowAlloc(std::size_t size) noexcept {
    try {
        return CountedAlloc(size);
    } catch (...) {
        return nullptr;
    }
}

void* NothrowAlignedAlloc(std::size_t size, std::align_val_t align) noexcept {
    try {
        return CountedAlignedAlloc(size, align);
    } catch (...) {
        return nullptr;
    }
}
}  // namespace

void* operator new(std::size_t size) { return CountedAlloc(size); }
void* operator new[](std::size_t size) { return CountedAlloc(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return NothrowAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return NothrowAlloc(size); }
void* operator new(std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return CountedAlignedAlloc(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NothrowAlignedAlloc(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return NothrowAlignedAlloc(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// ---------------------------------------------------------------------------

namespace {

constexpr float StepSeconds = 1.0f / 60.0f;
// A roll or slide that has not ended after this many steps is broken.
constexpr int StepLimit = 600;

platform::GameObject& Element(platform::Scene& scene, const char* name, platform::GameObject& parent, glm::vec2 size) {
    platform::GameObject& object = scene.CreateObject(name, &parent.transform());
    object.AddComponent<platform::RectTransform>().SetSizeDelta(size);
    return object;
}

platform::GameObject& MakeCanvas(platform::Scene& scene) {
    platform::GameObject& object = scene.CreateObject("Canvas");
    object.AddComponent<platform::Canvas>();
    object.AddComponent<platform::CanvasScaler>().SetReferenceResolution({1080.0f, 1920.0f});
    return object;
}

// What one benchmark watches while it steps its roll or slide.
struct Watch {
    const platform::Text* label = nullptr;
    std::size_t steps = 0;
    std::size_t stepAllocations = 0;
    std::size_t starts = 0;
    std::size_t startAllocations = 0;
    std::size_t textChanges = 0;
};

// One tween step, timed and counted: one benchmark iteration.
void Step(benchmark::State& state, Watch& watch, std::string& shown) {
    const std::size_t before = g_allocations;
    // A new frame, as the engine begins one before its tween update; not timed.
    platform::Time::BeginFrame(StepSeconds);
    const auto start = std::chrono::steady_clock::now();
    platform::TweenManager::Update(StepSeconds, StepSeconds);
    const auto end = std::chrono::steady_clock::now();
    watch.stepAllocations += g_allocations - before;
    ++watch.steps;
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (watch.label->text() != shown) {
        ++watch.textChanges;
        shown = watch.label->text();
    }
}

void Report(benchmark::State& state, const Watch& watch) {
    if (watch.steps == 0) return;
    const auto steps = static_cast<double>(watch.steps);
    state.counters["allocs/step"] = static_cast<double>(watch.stepAllocations) / steps;
    state.counters["allocs/start"] =
        watch.starts > 0 ? static_cast<double>(watch.startAllocations) / static_cast<double>(watch.starts) : 0.0;
    state.counters["texts/step"] = static_cast<double>(watch.textChanges) / steps;
}

void Begin() {
    platform::Log::SetEcho(false, false);
    platform::Time::Reset();
}

void End() {
    platform::Engine::Shutdown();
    platform::Log::SetEcho(true, false);
}

// A counter whose label is authored "Score: {0}", rolling between 0 and
// 987,654 so that every step shows a new number of up to six digits.
void BM_CounterRollStep(benchmark::State& state) {
    Begin();
    sr::Counter* counter = nullptr;
    platform::Text* label = nullptr;
    platform::Engine::RegisterScene(0, [&](platform::Scene& scene) {
        platform::GameObject& canvas = MakeCanvas(scene);
        platform::GameObject& object = Element(scene, "Score", canvas, {300.0f, 100.0f});
        object.SetActive(false);
        label = &Element(scene, "Label", object, {300.0f, 100.0f}).AddComponent<platform::Text>();
        label->SetText("Score: {0}");
        counter = &object.AddComponent<sr::Counter>();
        object.SetActive(true);
    });
    platform::Engine::LoadSceneNow(0);
    counter->Initialize(0);

    Watch watch;
    watch.label = label;
    std::string shown = label->text();
    int target = 0;
    int stepsOfRoll = StepLimit;
    // The roll is over when the number has arrived and the pulse has ended.
    const auto rolled = [&] { return counter->animatedValue == target && label->transform().localScale().x == 1.0f; };
    for (auto _ : state) {
        if (stepsOfRoll >= StepLimit || rolled()) {
            if (stepsOfRoll >= StepLimit && watch.starts > 0) {
                state.SkipWithError("the roll did not reach its target");
                break;
            }
            if (watch.starts > 0 && label->text() != "Score: " + std::to_string(target)) {
                state.SkipWithError("the label does not show the number the roll reached");
                break;
            }
            target = target == 0 ? 987654 : 0;
            const std::size_t before = g_allocations;
            counter->Set(target);
            watch.startAllocations += g_allocations - before;
            ++watch.starts;
            stepsOfRoll = 0;
        }
        Step(state, watch, shown);
        ++stepsOfRoll;
    }
    Report(state, watch);
    End();
}
BENCHMARK(BM_CounterRollStep)->UseManualTime()->Unit(benchmark::kNanosecond);

// A bar with a slider of 0..1 and a percentage label, sliding between 0 and 1.
void BM_ProgressBarSlideStep(benchmark::State& state) {
    Begin();
    sr::ProgressBar* bar = nullptr;
    platform::Text* percent = nullptr;
    platform::Engine::RegisterScene(0, [&](platform::Scene& scene) {
        platform::GameObject& canvas = MakeCanvas(scene);
        platform::GameObject& object = Element(scene, "Bar", canvas, {600.0f, 60.0f});
        object.SetActive(false);
        object.AddComponent<platform::Slider>();
        percent = &Element(scene, "Percent", object, {100.0f, 60.0f}).AddComponent<platform::Text>();
        bar = &object.AddComponent<sr::ProgressBar>();
        bar->labelCompleted = platform::Handle<platform::Text>(percent);
        object.SetActive(true);
    });
    platform::Engine::LoadSceneNow(0);
    bar->Initialize(0.0f);

    Watch watch;
    watch.label = percent;
    std::string shown = percent->text();
    float target = 0.0f;
    int stepsOfSlide = StepLimit;
    for (auto _ : state) {
        if (stepsOfSlide >= StepLimit || bar->animatedValue == target) {
            if (stepsOfSlide >= StepLimit && watch.starts > 0) {
                state.SkipWithError("the slide did not reach its target");
                break;
            }
            if (watch.starts > 0 && percent->text() != (target == 1.0f ? "100%" : "0%")) {
                state.SkipWithError("the percentage does not show the value the slide reached");
                break;
            }
            target = target == 0.0f ? 1.0f : 0.0f;
            const std::size_t before = g_allocations;
            bar->Set(target);
            watch.startAllocations += g_allocations - before;
            ++watch.starts;
            stepsOfSlide = 0;
        }
        Step(state, watch, shown);
        ++stepsOfSlide;
    }
    Report(state, watch);
    End();
}
BENCHMARK(BM_ProgressBarSlideStep)->UseManualTime()->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
