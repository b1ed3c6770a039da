#pragma once

#include "platform/render/RenderTargetHandle.h"
#include "platform/render/RenderTargetIdentifier.h"
#include "platform/render/ScriptableRenderPass.h"

namespace sr {

struct TuningPostprocessingSettings;

// The live-tuned post-processing of one camera's frame. It copies the
// camera's picture; with the blur on, blurs the copy into a half-size target;
// with the bloom on (on screens larger than 64 pixels both ways), keeps what
// is brighter than the threshold in a quarter-size target and spreads it;
// then draws the copy back over the camera's picture through the final pass,
// whose keywords pick the effects. Material passes: 0 the final composite,
// 1 the bloom's bright part, 2 a blur step, 3 a bloom spreading step.
//
// Rebuild points the pass at a settings record and pushes its values into
// the blit material (keywords and properties); it allocates nothing once
// every property has been set once, so rebuilding every frame is cheap.
class TuningPostprocessingRenderPass final : public platform::ScriptableRenderPass {
public:
    static constexpr int FinalPass = 0;
    static constexpr int BrightPass = 1;
    static constexpr int BlurPass = 2;
    static constexpr int SpreadPass = 3;

    TuningPostprocessingRenderPass();

    void Rebuild(const TuningPostprocessingSettings& settings);

    void Execute(platform::ScriptableRenderContext& context, const platform::RenderingData& renderingData) override;
    // Releases the copy and the blur and bloom targets.
    void FrameCleanup(platform::CommandBuffer& commandBuffer) override;

    // How many times Rebuild has run (the feature's rebuild is this one pass, reused).
    int rebuilds() const { return rebuilds_; }

private:
    const TuningPostprocessingSettings* settings_ = nullptr;
    platform::RenderTargetHandle copy_, blurTex_, blurTemp_, bloomTex_, bloomTemp_;
    int rebuilds_ = 0;
};

}  // namespace sr
