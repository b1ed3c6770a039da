#pragma once

#include <string>

namespace platform {

class ScriptableRenderer;
struct RenderingData;

// A piece the render pipeline's renderer is built from: it makes its passes
// in Create (when added to a renderer, and whenever its owner wants them
// rebuilt) and enqueues them for each camera's frame in AddRenderPasses.
class ScriptableRendererFeature {
public:
    virtual ~ScriptableRendererFeature() = default;

    // A name for logs.
    std::string name;
    // An inactive feature is skipped: AddRenderPasses is not called.
    bool isActive = true;

    // Builds (or rebuilds) the feature's passes.
    virtual void Create() = 0;
    // Called for every camera, every frame: enqueue the passes this frame needs.
    virtual void AddRenderPasses(ScriptableRenderer& renderer, RenderingData& renderingData) = 0;
};

}  // namespace platform
