#pragma once

namespace platform {

// When in a camera's frame a render pass runs; passes run in this order
// (equal events in the order they were enqueued).
enum class RenderPassEvent {
    BeforeRendering = 0,
    AfterRenderingOpaques = 300,
    AfterRenderingTransparents = 500,
    BeforeRenderingPostProcessing = 550,
    AfterRendering = 1000,
};

}  // namespace platform
