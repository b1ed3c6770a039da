#pragma once

#include "platform/render/RenderTexture.h"

namespace platform {

class Camera;

// What a camera's frame is rendered for.
struct CameraData {
    // The camera rendered; never null while a frame runs.
    const Camera* camera = nullptr;
    // The shape of the camera's colour target: its size in pixels, its depth bits, bilinear filtering.
    RenderTextureDescriptor cameraTargetDescriptor;
    // False only in an editor's edit mode, which this engine does not have.
    bool isPlaying = true;
};

// Handed to every renderer feature and render pass for one camera's frame;
// valid during that frame only.
struct RenderingData {
    CameraData cameraData;
};

}  // namespace platform
