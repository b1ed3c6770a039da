#pragma once

#include <string_view>

#include "platform/render/RenderTargetIdentifier.h"
#include "platform/render/Shader.h"

namespace platform {

// A render pass's name for a temporary target: a property id fixed by Init,
// or the camera target (CameraTarget). A plain value.
struct RenderTargetHandle {
    // The property id; -1 stands for the camera target.
    int id = -1;

    // Names the handle after shader property `name`.
    void Init(std::string_view name) { id = Shader::PropertyToID(name); }
    static RenderTargetHandle CameraTarget() { return {}; }
    RenderTargetIdentifier Identifier() const {
        return id < 0 ? RenderTargetIdentifier::CameraTarget() : RenderTargetIdentifier::Temporary(id);
    }
};

}  // namespace platform
