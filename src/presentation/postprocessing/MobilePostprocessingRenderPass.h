#pragma once

#include <memory>

#include "platform/render/RenderTargetHandle.h"
#include "platform/render/RenderTargetIdentifier.h"
#include "platform/render/ScriptableRenderPass.h"

namespace platform {
class Material;
}

namespace sr {

struct MobilePostprocessingSettings;

// The mobile post-processing of one camera's frame: copies the camera's
// picture, blurs the copy in place, builds the bloom texture in a chain of
// small targets, and draws the copy back over the camera's picture through
// the post-processing material's final pass (pass 0), whose keywords pick
// the effects. A camera not tagged "MainCamera" only gets its picture drawn
// back onto itself. Material passes: 0 the final composite, 1 each later
// bloom step, 2 the first bloom step from the full picture, 3 the blur.
class MobilePostprocessingRenderPass final : public platform::ScriptableRenderPass {
public:
    // The camera colour target to process, and the camera target; set every frame.
    platform::RenderTargetIdentifier Source;
    platform::RenderTargetHandle Destination;

    std::shared_ptr<platform::Material> postprocessMaterial;
    std::shared_ptr<MobilePostprocessingSettings> settings;

    MobilePostprocessingRenderPass(std::shared_ptr<platform::Material> material,
                                   std::shared_ptr<MobilePostprocessingSettings> settings);

    void Setup(platform::RenderTargetIdentifier source, platform::RenderTargetHandle destination);
    void Configure(platform::CommandBuffer& commandBuffer,
                   const platform::RenderTextureDescriptor& cameraTextureDescriptor) override;
    void Execute(platform::ScriptableRenderContext& context, const platform::RenderingData& renderingData) override;
    // Releases the copy and the four bloom and blur targets.
    void FrameCleanup(platform::CommandBuffer& commandBuffer) override;

private:
    // Property ids of "_BloomTex", "_TempRT1", "_BloomTemp2", "_BloomTemp3".
    static int bloomTexID();
    static int tempRT1ID();
    static int tempRT2ID();
    static int tempRT3ID();

    void RecordBlur(platform::CommandBuffer& buffer, const platform::RenderTextureDescriptor& camera);
    void RecordBloom(platform::CommandBuffer& buffer, const platform::RenderTextureDescriptor& camera);

    platform::RenderTargetHandle sourceCopy;
    platform::RenderTargetIdentifier bloomTex, tempRT1, tempRT2, tempRT3;
    // A downsample below 1 has been refused (and said so) since it was last valid.
    bool downsampleRefused_ = false;
};

}  // namespace sr
