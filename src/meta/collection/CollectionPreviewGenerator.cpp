/*
 * Makes preview sprites at runtime by picturing the items one after another. Start() sets up a
 * single render target, then takes each item through copy, render, read back, register and destroy
 * in that order, all within one call; SetPreview() links the item to its sprite by name.
 * OnDestroy() takes the target off the camera and gives it back.
 */
#include "meta/collection/CollectionPreviewGenerator.h"

#include "meta/collection/Collectible.h"
#include "meta/collection/Collection.h"
#include "meta/collection/CollectionLookup.h"
#include "meta/collection/Wearable.h"
#include "platform/core/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sr {

// Preview pictures are drawn with a 24-bit depth buffer.
namespace {
constexpr int DepthBits = 24;
}  // namespace

std::string CollectionPreviewGenerator::PreviewSpriteName(std::string_view uniqueId) {
    return "Collection/RuntimePreviews/" + std::string(uniqueId);
}

void CollectionPreviewGenerator::Start() {
    const Collection<>* collection = FindCollection("[CollectionPreviewGenerator]");
    if (collection == nullptr) return;
    platform::Camera* camera = renderCamera.Get();
    platform::Scene* scene = gameObject().scene();
    if (camera == nullptr || scene == nullptr) {
        platform::Log::Warning("[CollectionPreviewGenerator] No render camera is set; no previews are rendered");
        return;
    }

    const int width = platform::Device::ScreenWidth();
    // A width of 1080 and a ratio of 1.5 give 1080 / 1.5 = 720 rows; a ratio of zero or less gives
    // a square instead of a division by zero.
    const int height = aspectRatio > 0.0f ? static_cast<int>(static_cast<float>(width) / aspectRatio) : width;
    platform::RenderTextureDescriptor descriptor;
    descriptor.width = width;
    descriptor.height = height;
    descriptor.depthBufferBits = DepthBits;
    if (renderTexture != nullptr) platform::RenderTexture::ReleaseTemporary(std::move(renderTexture));
    renderTexture = platform::RenderTexture::GetTemporary(descriptor);
    camera->targetTexture = renderTexture;

    platform::Transform* parent = content.Get();
    for (const platform::Handle<Collectible>& entry : collection->Collectibles()) {
        Collectible* item = entry.Get();
        if (item == nullptr) continue;
        platform::GameObject& copy = scene->Instantiate(item->gameObject(), parent);
        if (const Wearable* wearable = copy.GetComponent<Wearable>()) {
            copy.transform().SetLocalScale(glm::vec3(wearable->previewScale));
        }
        camera->Render();
        // ReadPixels() copies from the active target, so the camera's target has to be made active
        // first.
        platform::RenderTexture::SetActive(renderTexture);
        // The render target is drawn over for the next item, so each picture needs a texture of
        // its own.
        auto texture = std::make_shared<platform::Texture2D>(renderTexture->width(), renderTexture->height());
        texture->ReadPixels({0, 0, renderTexture->width(), renderTexture->height()}, {0, 0});
        texture->Apply();
        const glm::vec4 whole(0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height()));
        const std::string name = PreviewSpriteName(item->UniqueId());
        platform::Sprite::Register(name, platform::Sprite::Create(texture, whole, glm::vec2(0.5f, 0.5f)));
        item->SetPreview(name);
        // Destroyed at once rather than at the end of the frame, because the next Render() comes
        // in this same loop and would draw this copy too.
        scene->DestroyImmediate(copy);
    }
    platform::RenderTexture::SetActive(nullptr);
    gameObject().SetActive(false);
}

void CollectionPreviewGenerator::OnDestroy() {
    if (platform::Camera* camera = renderCamera.Get()) {
        // Another target assigned to the camera in the meantime is left alone.
        if (camera->targetTexture == renderTexture) camera->targetTexture.reset();
    }
    platform::RenderTexture::ReleaseTemporary(std::move(renderTexture));
    renderTexture.reset();
}

}  // namespace sr
