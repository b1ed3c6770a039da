#pragma once

#include "platform/render/RenderPassEvent.h"
#include "platform/render/RenderTexture.h"

namespace platform {

class CommandBuffer;
class ScriptableRenderContext;
struct RenderingData;

// One step of a camera's frame, enqueued by a renderer feature
// (ScriptableRenderer::EnqueuePass) for that frame only. For each camera the
// renderer calls Configure, then Execute, of every enqueued pass in the
// order of their events, then FrameCleanup of each, with a buffer it
// executes at once.
class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;

    // When the pass runs.
    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    // Before Execute, with the camera target's shape.
    virtual void Configure(CommandBuffer&, const RenderTextureDescriptor&) {}
    // Records and executes the pass's work through `context`.
    virtual void Execute(ScriptableRenderContext& context, const RenderingData& renderingData) = 0;
    // After every pass of the camera's frame has run: release what the frame took.
    virtual void FrameCleanup(CommandBuffer&) {}
};

}  // namespace platform
