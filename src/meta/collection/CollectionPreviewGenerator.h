#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Camera;
class RenderTexture;
class Transform;
}  // namespace platform

namespace sr {

// Renders a picture of every collectible once, when it starts: each item's
// template is copied under `content`, in front of `renderCamera`, drawn into
// an off-screen target as wide as the screen and 1/aspectRatio as high, read
// back into a texture and kept as the item's runtime preview (a sprite named
// PreviewSpriteName(id), pivot at its centre); the copy goes at once. Then
// the generator deactivates its object. Without a collection it does nothing.
class CollectionPreviewGenerator final : public platform::Cloneable<CollectionPreviewGenerator> {
public:
    // Editor-set: where item copies are placed, and the camera that sees them.
    platform::Handle<platform::Transform> content;
    platform::Handle<platform::Camera> renderCamera;
    // Width over height of the previews.
    float aspectRatio = 1.5f;
    // The camera's off-screen target, made at start (a temporary target,
    // given back when the generator goes, so the next scene reuses it).
    std::shared_ptr<platform::RenderTexture> renderTexture;

    // The sprite name a rendered preview is registered under.
    static std::string PreviewSpriteName(std::string_view uniqueId);

    void Start() override;
    void OnDestroy() override;
};

}  // namespace sr
