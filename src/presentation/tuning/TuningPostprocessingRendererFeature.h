#pragma once

#include "platform/render/ScriptableRendererFeature.h"
#include "presentation/tuning/TuningPostprocessingRenderPass.h"
#include "presentation/tuning/TuningPostprocessingSettings.h"

namespace sr {

// The post-processing a designer tunes while the game runs (EditValues and
// its overlay in developer mode). Separate from the shipped look, it runs
// after it. Its settings record is edited in place; Create re-creates the
// pass from it (the one pass object, reused, so a rebuild every frame
// allocates nothing) and leaves the feature active exactly while some
// effect is switched on, so that with nothing tuned the camera's frame
// costs nothing extra.
class TuningPostprocessingRendererFeature final : public platform::ScriptableRendererFeature {
public:
    // The feature made last; null once it is destroyed.
    static TuningPostprocessingRendererFeature* instance;

    TuningPostprocessingSettings settings;

    TuningPostprocessingRendererFeature();
    ~TuningPostprocessingRendererFeature() override;
    TuningPostprocessingRendererFeature(const TuningPostprocessingRendererFeature&) = delete;
    TuningPostprocessingRendererFeature& operator=(const TuningPostprocessingRendererFeature&) = delete;

    void Create() override;
    void AddRenderPasses(platform::ScriptableRenderer& renderer, platform::RenderingData& renderingData) override;

    const TuningPostprocessingRenderPass& renderPass() const { return pass_; }

private:
    TuningPostprocessingRenderPass pass_;
};

}  // namespace sr
