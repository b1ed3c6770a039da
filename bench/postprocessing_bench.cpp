// CPU of one camera frame of the mobile post-processing: the pass recording
// its command buffer and the renderer carrying it out (targets resolved from
// the pool, globals, cleanup) against a back end that only counts, so the
// figure is the game's and the pipeline's own cost, with no GPU behind it.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/ScriptableRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "presentation/postprocessing/MobilePostprocessingRendererFeature.h"
#include "presentation/postprocessing/MobilePostprocessingSettings.h"
#include "presentation/tuning/TuningPostprocessingRendererFeature.h"

namespace {

// Discards all rendering work, so a frame's time holds none of it. Only Blit leaves a trace, a
// plain increment that costs next to nothing.
class CountingBackend final : public platform::RenderBackend {
public:
    // Runs over all frames of one benchmark call; each call makes a new backend, so it starts from
    // zero.
    long blits = 0;
    void CreateTarget(const platform::RenderTexture&) override {}
    void ReleaseTarget(const platform::RenderTexture&) override {}
    void RenderCamera(const platform::Camera&, const platform::RenderTexture&) override {}
    void CreateTexture(const platform::Texture2D&) override {}
    void ReleaseTexture(const platform::Texture2D&) override {}
    void ReadPixels(const platform::RenderTexture&, const platform::Texture2D&, platform::RectInt,
                    glm::ivec2) override {}
    void ApplyTexture(const platform::Texture2D&) override {}
    void CreateSprite(const std::string&, const platform::Sprite&) override {}
    void Blit(const platform::RenderTexture&, const platform::RenderTexture&, const platform::Material*,
              int) override {
        ++blits;
    }
};

void Frame(benchmark::State& state, sr::BloomSettings::BloomQuality quality, bool blur) {
    // Held here as well as handed to Graphics, so the blit count can still be read after the loop.
    auto backend = std::make_shared<CountingBackend>();
    platform::Graphics::SetBackend(backend);
    platform::Camera* camera = nullptr;
    // The builder captures locals by reference and fills in camera when LoadSceneNow runs it, so
    // it must not be run after this function returns. The pointer is good only until
    // Engine::Shutdown.
    platform::Engine::RegisterScene(0, [&](platform::Scene& scene) {
        platform::GameObject& eye = scene.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<platform::Camera>();
    });
    platform::Engine::LoadSceneNow(0);
    auto feature = std::make_shared<sr::MobilePostprocessingRendererFeature>();
    // The feature gets a material made in code, since no asset is loaded here; the back end
    // ignores it when blitting.
    feature->postprocessMaterial = std::make_shared<platform::Material>("Bench", "postprocess");
    sr::MobilePostprocessingSettings& s = *feature->settings;
    s.bloomSettings.enabled = true;
    s.bloomSettings.quality = quality;
    s.vignetteSettings.enabled = true;
    s.adjustmentsSettings.enabled = true;
    s.blurSettings.enabled = blur;
    // Set in every variant, although only the High benchmark switches blur on.
    s.blurSettings.iterations = 2;
    platform::ScriptableRenderer renderer;
    renderer.AddFeature(feature);
    // One portrait target of 1080 by 2340 is taken before the loop and reused for every frame, so
    // getting it is not timed.
    auto target = platform::RenderTexture::GetTemporary({1080, 2340, 24, platform::FilterMode::Bilinear});
    for (auto _ : state) renderer.RenderCamera(*camera, *target);
    // An average over the timed frames: 300 blits in 100 iterations would show as 3.
    state.counters["blits/frame"] = static_cast<double>(backend->blits) / static_cast<double>(state.iterations());
    // The back end, the scene and the temporary targets are global and outlive this function, so
    // they are undone here before the next benchmark sets up its own. The target goes back first,
    // and the pool is emptied last, once nothing here uses it.
    platform::RenderTexture::ReleaseTemporary(target);
    renderer.RemoveAllFeatures();
    platform::Engine::Shutdown();
    platform::Graphics::SetBackend(nullptr);
    platform::RenderTexture::ReleaseAllTemporary();
}

void BM_PostprocessFrameLow(benchmark::State& state) { Frame(state, sr::BloomSettings::BloomQuality::Low, false); }
void BM_PostprocessFrameMedium(benchmark::State& state) {
    Frame(state, sr::BloomSettings::BloomQuality::Medium, false);
}
// Differs from Medium in two ways, bloom quality and blur, so the gap between their times is not
// the cost of either alone.
void BM_PostprocessFrameHighWithBlur(benchmark::State& state) {
    Frame(state, sr::BloomSettings::BloomQuality::High, true);
}

// The live tuning with every switch but the look-up table on: the rebuild a
// frame (what EditValues asks for after copying its values) and the camera
// frame it records.
void BM_TuningRebuildAndFrame(benchmark::State& state) {
    auto backend = std::make_shared<CountingBackend>();
    platform::Graphics::SetBackend(backend);
    platform::Camera* camera = nullptr;
    platform::Engine::RegisterScene(0, [&](platform::Scene& scene) {
        platform::GameObject& eye = scene.CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        camera = &eye.AddComponent<platform::Camera>();
    });
    platform::Engine::LoadSceneNow(0);
    // Here settings is a plain member of the feature, not a pointer as in the mobile one, so the
    // reference below lives as long as the feature does.
    auto feature = std::make_shared<sr::TuningPostprocessingRendererFeature>();
    feature->settings.blitMaterial = std::make_shared<platform::Material>("Bench", "tuning");
    sr::TuningPostprocessingSettings& s = feature->settings;
    s.Blur = s.Bloom = s.ImageFiltering = s.ChromaticAberration = s.Distortion = s.Vignette = true;
    platform::ScriptableRenderer renderer;
    renderer.AddFeature(feature);
    auto target = platform::RenderTexture::GetTemporary({1080, 2340, 24, platform::FilterMode::Bilinear});
    float amount = 0.0f;
    for (auto _ : state) {
        // A new value each frame keeps the rebuild from working on identical settings. It climbs
        // by 0.001 and, because the test looks at the value just used, one frame gets slightly
        // more than 1 before the next starts again at 0.
        s.VignetteAmount = amount;
        amount = amount > 1.0f ? 0.0f : amount + 0.001f;
        // Must come before RenderCamera so that the frame is recorded with the amount just set.
        // Both calls are inside the timed loop, so the result is their sum.
        feature->Create();
        renderer.RenderCamera(*camera, *target);
    }
    state.counters["blits/frame"] = static_cast<double>(backend->blits) / static_cast<double>(state.iterations());
    platform::RenderTexture::ReleaseTemporary(target);
    renderer.RemoveAllFeatures();
    platform::Engine::Shutdown();
    platform::Graphics::SetBackend(nullptr);
    platform::RenderTexture::ReleaseAllTemporary();
}

}  // namespace

// No unit is given for these four, so times are printed in the library's default, nanoseconds.
BENCHMARK(BM_PostprocessFrameLow);
BENCHMARK(BM_PostprocessFrameMedium);
BENCHMARK(BM_PostprocessFrameHighWithBlur);
BENCHMARK(BM_TuningRebuildAndFrame);
// Defines main, so this source has to be built as its own executable. The usual library flags
// work, such as --benchmark_filter to run a single case.
BENCHMARK_MAIN();
