/*
 * Connects the post-processing pass to the renderer and keeps the shader's values in step with the
 * settings. Create builds the pass, and AddRenderPasses builds it on demand, then hands it the
 * frame's targets and queues it. Feature and pass share one settings object, so the pass sees
 * edits to the blur's and bloom's switches directly, while shader values wait for a reload.
 */
#include "presentation/postprocessing/MobilePostprocessingRendererFeature.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/ScriptableRenderer.h"
#include "presentation/postprocessing/MobilePostprocessingRenderPass.h"
#include "presentation/postprocessing/MobilePostprocessingSettings.h"

namespace sr {

MobilePostprocessingRendererFeature* MobilePostprocessingRendererFeature::instance = nullptr;

MobilePostprocessingRendererFeature::MobilePostprocessingRendererFeature()
    : settings(std::make_shared<MobilePostprocessingSettings>()) {
    name = "MobilePostprocessing";
    instance = this;
}

MobilePostprocessingRendererFeature::~MobilePostprocessingRendererFeature() {
    // A newer feature may have taken over `instance`; destroying an older one must not clear it.
    if (instance == this) instance = nullptr;
}

void MobilePostprocessingRendererFeature::Create() {
    instance = this;
    renderPass = std::make_unique<MobilePostprocessingRenderPass>(postprocessMaterial, settings);
    // The event is copied, so a later change to it takes effect at the next Create.
    renderPass->renderPassEvent = renderPassEvent;
    ReloadMaterialProperties();
}

void MobilePostprocessingRendererFeature::ReloadMaterialProperties() {
    if (postprocessMaterial == nullptr) return;
    platform::Material& material = *postprocessMaterial;
    settings->blurSettings.SetPropertiesToMaterial(material);
    settings->chromaticAbberationSettings.SetPropertiesToMaterial(material);
    settings->bloomSettings.SetPropertiesToMaterial(material);
    settings->adjustmentsSettings.SetPropertiesToMaterial(material);
    settings->vignetteSettings.SetPropertiesToMaterial(material);
    settings->grainSettings.SetPropertiesToMaterial(material);
    settings->outlineSettings.SetPropertiesToMaterial(material);
}

void MobilePostprocessingRendererFeature::SetNewPostprocessingValues(
    std::shared_ptr<MobilePostprocessingSettings> newSettings) {
    if (newSettings != nullptr) settings = std::move(newSettings);
    // The pass holds its own pointer and would otherwise keep using the old settings.
    if (renderPass != nullptr) renderPass->settings = settings;
    ReloadMaterialProperties();
}

void MobilePostprocessingRendererFeature::AddRenderPasses(platform::ScriptableRenderer& renderer,
                                                          platform::RenderingData&) {
    if (postprocessMaterial == nullptr) {
        platform::Log::Error("Missing postprocess material");
        return;
    }
    if (renderPass == nullptr) Create();
    renderPass->Setup(renderer.cameraColorTarget(), renderer.cameraColorTargetHandle());
    // Refreshed for each queued pass, so a material swapped in after Create is used.
    renderPass->postprocessMaterial = postprocessMaterial;
    renderer.EnqueuePass(renderPass.get());
}

}  // namespace sr
