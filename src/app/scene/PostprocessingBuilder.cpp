#include "app/scene/PostprocessingBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/RenderPipeline.h"
#include "platform/render/ScriptableRenderer.h"
#include "presentation/postprocessing/MobilePostprocessingRendererFeature.h"
#include "presentation/postprocessing/MobilePostprocessingSettings.h"

namespace sr::app {
namespace {

// Chosen on screenshots of the stores at 540 x 960, 720 x 1280 and 900 x 700:
// a soft glow on the brightest goods and the checkout's lights, colours a
// little livelier, and a vignette light enough to leave the corners' labels
// readable.
void ShippedLook(MobilePostprocessingSettings& s) {
    s.bloomSettings.enabled = true;
    s.bloomSettings.quality = BloomSettings::BloomQuality::Medium;
    s.bloomSettings.intensity = 0.6f;
    s.bloomSettings.threshold = 0.9f;
    s.bloomSettings.offset = 1.0f;
    s.adjustmentsSettings.enabled = true;
    s.adjustmentsSettings.contrast = 1.05f;
    s.adjustmentsSettings.saturation = 1.12f;
    s.adjustmentsSettings.brightness = 0.02f;
    s.vignetteSettings.enabled = true;
    s.vignetteSettings.intensity = 0.35f;
    s.vignetteSettings.radius = 1.0f;
    s.vignetteSettings.color = {0.10f, 0.08f, 0.16f, 1.0f};
}

}  // namespace

std::shared_ptr<MobilePostprocessingRendererFeature> PostprocessingBuilder::Install() {
    platform::ScriptableRenderer& renderer = platform::RenderPipeline::renderer();
    for (const auto& feature : renderer.features()) {
        if (auto found = std::dynamic_pointer_cast<MobilePostprocessingRendererFeature>(feature)) return found;
    }
    auto feature = std::make_shared<MobilePostprocessingRendererFeature>();
    feature->postprocessMaterial = std::make_shared<platform::Material>("MobilePostprocessing", "postprocess");
    ShippedLook(*feature->settings);
    // For comparing pictures and frame times: "off", or the bloom's "low" or "high" quality.
    if (const char* chosen = std::getenv("STORERUN_POSTPROCESSING"); chosen != nullptr) {
        const std::string_view value(chosen);
        if (value == "off") feature->isActive = false;
        if (value == "low") feature->settings->bloomSettings.quality = BloomSettings::BloomQuality::Low;
        if (value == "high") feature->settings->bloomSettings.quality = BloomSettings::BloomQuality::High;
    }
    renderer.AddFeature(feature);
    return feature;
}

}  // namespace sr::app
