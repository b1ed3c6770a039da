/*
 * Runs a camera's frame through one renderer, built on first use and shared by the process, and
 * skips it when nothing would come of it.
 */
#include "platform/render/RenderPipeline.h"

#include "platform/render/RenderBackend.h"
#include "platform/render/ScriptableRenderer.h"
#include "platform/render/Volume.h"

namespace platform {

ScriptableRenderer& RenderPipeline::renderer() {
    static ScriptableRenderer r;
    return r;
}

// The back end is tested first, so without one no volumes are blended.
bool RenderPipeline::NeedsCameraFrame() {
    return Graphics::backend() != nullptr && (renderer().HasActiveFeature() || Volume::Blend().a > 0.0f);
}

void RenderPipeline::RenderCamera(const Camera& camera, const RenderTexture& colorTarget) {
    if (NeedsCameraFrame()) renderer().RenderCamera(camera, colorTarget);
}

}  // namespace platform
