#pragma once

#include <memory>
#include <vector>

#include "platform/render/RenderTargetHandle.h"
#include "platform/render/RenderTargetIdentifier.h"
#include "platform/render/RenderingData.h"
#include "platform/render/ScriptableRenderContext.h"

namespace platform {

class Camera;
class RenderTexture;
class ScriptableRenderPass;
class ScriptableRendererFeature;

// The render pipeline's renderer: the features it is built from, and the
// frame of one camera after its world has been drawn into its colour target.
// RenderCamera asks every active feature for its passes, runs them in the
// order of their events (Configure, Execute), then lets each clean up
// (FrameCleanup), and finally releases what a pass left taken. Before the
// features it sets the global "_VolumeTint" from the enabled
// post-processing volumes (Volume::Blend). One renderer serves the game
// (RenderPipeline::renderer()); tests may make their own. Main thread.
class ScriptableRenderer {
public:
    ScriptableRenderer();
    ~ScriptableRenderer();
    ScriptableRenderer(const ScriptableRenderer&) = delete;
    ScriptableRenderer& operator=(const ScriptableRenderer&) = delete;

    // Adds `feature` (once) and calls its Create.
    void AddFeature(std::shared_ptr<ScriptableRendererFeature> feature);
    // Takes `feature` out; an unknown one is ignored.
    void RemoveFeature(const ScriptableRendererFeature* feature);
    void RemoveAllFeatures();
    const std::vector<std::shared_ptr<ScriptableRendererFeature>>& features() const { return features_; }
    // Whether any feature is active.
    bool HasActiveFeature() const;

    // Renders the frame of `camera` whose world is in `colorTarget`.
    void RenderCamera(const Camera& camera, const RenderTexture& colorTarget);

    // --- for features, inside AddRenderPasses ---
    // Adds `pass` to the frame being rendered; the feature keeps it alive.
    void EnqueuePass(ScriptableRenderPass* pass);
    // The camera colour target of the frame being rendered.
    RenderTargetIdentifier cameraColorTarget() const { return RenderTargetIdentifier::CameraTarget(); }
    RenderTargetHandle cameraColorTargetHandle() const { return RenderTargetHandle::CameraTarget(); }

    // The context that carries this renderer's command buffers out.
    ScriptableRenderContext& context() { return context_; }

private:
    std::vector<std::shared_ptr<ScriptableRendererFeature>> features_;
    std::vector<ScriptableRenderPass*> passes_;
    ScriptableRenderContext context_;
    bool rendering_ = false;
};

}  // namespace platform
