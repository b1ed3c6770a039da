#pragma once

#include <memory>

#include "platform/render/RenderPassEvent.h"
#include "platform/render/ScriptableRendererFeature.h"

namespace platform {
class Material;
}

namespace sr {

class MobilePostprocessingRenderPass;
struct MobilePostprocessingSettings;

// The mobile post-processing as a feature of the render pipeline's
// renderer: it owns the post-processing pass and pushes its settings into
// the material's keywords and the global shader properties (on Create and
// on ReloadMaterialProperties; settings edited in between show only after
// one of them). Without a material every camera's frame logs the error
// "Missing postprocess material" and is left as it is.
class MobilePostprocessingRendererFeature final : public platform::ScriptableRendererFeature {
public:
    // The feature made or created last; null once it is destroyed.
    static MobilePostprocessingRendererFeature* instance;

    std::shared_ptr<platform::Material> postprocessMaterial;
    platform::RenderPassEvent renderPassEvent = platform::RenderPassEvent::AfterRenderingTransparents;
    std::shared_ptr<MobilePostprocessingSettings> settings;
    std::unique_ptr<MobilePostprocessingRenderPass> renderPass;

    MobilePostprocessingRendererFeature();
    ~MobilePostprocessingRendererFeature() override;

    // Makes the pass with the material and settings, and reloads the material's properties.
    void Create() override;
    // Blur, chromatic aberration, bloom, colour adjustments, vignette, grain
    // and outline push their values, in that order.
    void ReloadMaterialProperties();
    // Adopts `newSettings` (null keeps the current ones), hands them to the
    // pass and reloads the material's properties.
    void SetNewPostprocessingValues(std::shared_ptr<MobilePostprocessingSettings> newSettings);
    void AddRenderPasses(platform::ScriptableRenderer& renderer, platform::RenderingData& renderingData) override;
};

}  // namespace sr
