#include "platform/desktop/GlRenderBackend.h"

#include "platform/desktop/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform::desktop {

void GlRenderBackend::CreateTarget(const RenderTexture& target) {
    renderer_.CreateTarget(target.id(), target.size(), target.descriptor().depthBufferBits,
                           target.descriptor().filterMode == FilterMode::Bilinear);
}

void GlRenderBackend::ReleaseTarget(const RenderTexture& target) { renderer_.ReleaseTarget(target.id()); }

void GlRenderBackend::RenderCamera(const Camera& camera, const RenderTexture& target) {
    Scene* scene = camera.gameObject().scene();
    if (scene == nullptr) return;
    // A target made before this back end was installed gets its framebuffer now.
    CreateTarget(target);
    renderer_.RenderInto(target.id(), *scene, looks_, camera);
}

void GlRenderBackend::CreateTexture(const Texture2D& texture) {
    renderer_.CreateTexture(texture.id(), {texture.width(), texture.height()},
                            texture.filterMode() == FilterMode::Bilinear);
}

void GlRenderBackend::ReleaseTexture(const Texture2D& texture) { renderer_.ReleaseTexture(texture.id()); }

void GlRenderBackend::ReadPixels(const RenderTexture& target, const Texture2D& texture, RectInt source,
                                 glm::ivec2 destination) {
    CreateTexture(texture);
    renderer_.CopyToTexture(target.id(), texture.id(), source, destination);
}

// A copy made by ReadPixels is on the GPU already; given pixels are uploaded.
void GlRenderBackend::ApplyTexture(const Texture2D& texture) {
    if (texture.pixels().empty()) return;
    CreateTexture(texture);
    renderer_.UploadTexture(texture.id(), texture.pixels().data());
}

// Interface images find the sprite by name and draw its texture.
void GlRenderBackend::CreateSprite(const std::string&, const Sprite&) {}

// Targets made before this back end was installed get their framebuffers first.
void GlRenderBackend::Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material,
                           int pass) {
    CreateTarget(source);
    CreateTarget(destination);
    renderer_.Blit(source.id(), destination.id(), material, pass);
}

void GlRenderBackend::CopyTexture(const RenderTexture& source, const RenderTexture& destination) {
    CreateTarget(source);
    CreateTarget(destination);
    renderer_.CopyTarget(source.id(), destination.id());
}

}  // namespace platform::desktop
