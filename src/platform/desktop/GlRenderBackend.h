#pragma once

#include "platform/render/RenderBackend.h"

namespace platform::desktop {

class GlRenderer;
class LookTable;

// The window's render back end: off-screen targets are framebuffers of the
// window's renderer (made once per target and kept while the target lives,
// so a pooled target is never made again), a camera's render draws the
// current scene's world into its target at once, and a read copies the
// target into a GL texture that interface images naming its sprite show.
// Installed by the window while its GL context lives; main thread only.
class GlRenderBackend final : public RenderBackend {
public:
    GlRenderBackend(GlRenderer& renderer, const LookTable& looks) : renderer_(renderer), looks_(looks) {}

    void CreateTarget(const RenderTexture& target) override;
    void ReleaseTarget(const RenderTexture& target) override;
    void RenderCamera(const Camera& camera, const RenderTexture& target) override;
    void CreateTexture(const Texture2D& texture) override;
    void ReleaseTexture(const Texture2D& texture) override;
    void ReadPixels(const RenderTexture& target, const Texture2D& texture, RectInt source,
                    glm::ivec2 destination) override;
    void ApplyTexture(const Texture2D& texture) override;
    void CreateSprite(const std::string& name, const Sprite& sprite) override;
    void Blit(const RenderTexture& source, const RenderTexture& destination, const Material* material,
              int pass) override;
    void CopyTexture(const RenderTexture& source, const RenderTexture& destination) override;

private:
    GlRenderer& renderer_;
    const LookTable& looks_;
};

}  // namespace platform::desktop
