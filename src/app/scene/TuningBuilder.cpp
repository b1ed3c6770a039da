#include "app/scene/TuningBuilder.h"

#include "meta/developer/DeveloperModeVisibility.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/ScriptableRenderer.h"
#include "presentation/tuning/EditValues.h"
#include "presentation/tuning/LiveTuningOverlay.h"
#include "presentation/tuning/TuningPostprocessingRendererFeature.h"

namespace sr::app {

std::shared_ptr<TuningPostprocessingRendererFeature> TuningBuilder::Install() {
    platform::ScriptableRenderer& renderer = platform::RenderPipeline::renderer();
    for (const auto& feature : renderer.features()) {
        if (auto found = std::dynamic_pointer_cast<TuningPostprocessingRendererFeature>(feature)) return found;
    }
    auto feature = std::make_shared<TuningPostprocessingRendererFeature>();
    feature->settings.blitMaterial = std::make_shared<platform::Material>("LiveTuning", "tuning");
    renderer.AddFeature(feature);
    return feature;
}

void TuningBuilder::Build(platform::Scene& scene) {
    platform::GameObject& object = scene.CreateObject("Live Tuning");
    // Wired while inactive, so the overlay finds its values when first enabled.
    object.SetActive(false);
    // The overlay comes first, so that the table it picks is copied in the same frame.
    auto& overlay = object.AddComponent<LiveTuningOverlay>();
    overlay.values = &object.AddComponent<EditValues>();
    object.AddComponent<DeveloperModeVisibility>();
    object.SetActive(true);
}

}  // namespace sr::app
