#pragma once

#include <memory>

namespace platform {

class RenderTexture;

// Names a render target in a command buffer: the camera's colour target of
// the frame being rendered, a temporary target taken under a property id
// (CommandBuffer::GetTemporaryRT), or a given render texture. It is resolved
// only when the buffer is executed, so a buffer can name a temporary before
// it exists. A plain value.
class RenderTargetIdentifier {
public:
    enum class Type { None, CameraTarget, Temporary, Texture };

    RenderTargetIdentifier() = default;
    // The temporary target taken under property id `nameId`.
    static RenderTargetIdentifier Temporary(int nameId) { return {Type::Temporary, nameId, nullptr}; }
    // The camera colour target of the frame.
    static RenderTargetIdentifier CameraTarget() { return {Type::CameraTarget, -1, nullptr}; }
    // A render texture the caller keeps alive until the buffer has run.
    static RenderTargetIdentifier Of(const RenderTexture* texture) { return {Type::Texture, -1, texture}; }

    Type type() const { return type_; }
    int nameId() const { return nameId_; }
    const RenderTexture* texture() const { return texture_; }

    bool operator==(const RenderTargetIdentifier&) const = default;

private:
    RenderTargetIdentifier(Type type, int nameId, const RenderTexture* texture)
        : type_(type), nameId_(nameId), texture_(texture) {}

    Type type_ = Type::None;
    int nameId_ = -1;
    const RenderTexture* texture_ = nullptr;
};

}  // namespace platform
