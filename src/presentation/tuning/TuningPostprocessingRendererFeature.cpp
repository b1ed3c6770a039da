/*
 * Owns the settings and the single pass, and queues that pass only with a material and an effect
 * switched on. It starts inactive until Create runs.
 */
#include "presentation/tuning/TuningPostprocessingRendererFeature.h"

#include "platform/render/ScriptableRenderer.h"

namespace sr {

TuningPostprocessingRendererFeature* TuningPostprocessingRendererFeature::instance = nullptr;

TuningPostprocessingRendererFeature::TuningPostprocessingRendererFeature() {
    name = "TuningPostprocessing";
    instance = this;
    isActive = false;
}

TuningPostprocessingRendererFeature::~TuningPostprocessingRendererFeature() {
    // If a newer feature has taken over the static pointer, destroying this older one leaves it
    // alone.
    if (instance == this) instance = nullptr;
}

void TuningPostprocessingRendererFeature::Create() {
    pass_.Rebuild(settings);
    isActive = settings.blitMaterial != nullptr && settings.AnyEffect();
}

void TuningPostprocessingRendererFeature::AddRenderPasses(platform::ScriptableRenderer& renderer,
                                                          platform::RenderingData&) {
    // Tested afresh, since settings can be edited after Create.
    if (settings.blitMaterial == nullptr || !settings.AnyEffect()) return;
    renderer.EnqueuePass(&pass_);
}

}  // namespace sr
