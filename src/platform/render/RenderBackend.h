#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include <glm/vec4.hpp>

#include "platform/render/Texture2D.h"

namespace platform {

class Camera;
class Material;
class RenderTexture;
class Sprite;

// What draws off-screen: the window's OpenGL renderer, or a recording for
// headless runs and tests. Every call comes on the main thread, at the
// moment the game asks (a camera renders inside the caller's call, not at
// the end of the frame).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // A target was made, or is going away.
    virtual void CreateTarget(const RenderTexture& target) = 0;
    virtual void ReleaseTarget(const RenderTexture& target) = 0;
    // Draws the current scene's world as `camera` sees it into `target`.
    virtual void RenderCamera(const Camera& camera, const RenderTexture& target) = 0;
    // A run-time texture was made, or is going away.
    virtual void CreateTexture(const Texture2D& texture) = 0;
    virtual void ReleaseTexture(const Texture2D& texture) = 0;
    // Copies `source` of `target` into `texture` at `destination`.
    virtual void ReadPixels(const RenderTexture& target, const Texture2D& texture, RectInt source,
                            glm::ivec2 destination) = 0;
    virtual void ApplyTexture(const Texture2D& texture) = 0;
    // `sprite` is now the picture of `name`.
    virtual void CreateSprite(const std::string& name, const Sprite& sprite) = 0;

    // --- a camera's frame in the render pipeline (ScriptableRenderContext) ---
    // Draws `source` over all of `destination` through `material`'s `pass`
    // (-1: its first), reading the global shader properties (Shader) where
    // the material sets none; without a material, a plain scaled copy.
    // `source` and `destination` may be the same target.
    virtual void Blit(const RenderTexture& /*source*/, const RenderTexture& /*destination*/,
                      const Material* /*material*/, int /*pass*/) {}
    // Copies `source`'s pixels into `destination`.
    virtual void CopyTexture(const RenderTexture& /*source*/, const RenderTexture& /*destination*/) {}
    // A temporary target was taken under property `nameId`, or given back.
    virtual void TemporaryTaken(int /*nameId*/, const RenderTexture& /*target*/) {}
    virtual void TemporaryReleased(int /*nameId*/, const RenderTexture& /*target*/) {}
    // A global shader property changed (Shader; ids from Shader::PropertyToID).
    virtual void GlobalFloatSet(int /*nameId*/, float /*value*/) {}
    virtual void GlobalColorSet(int /*nameId*/, glm::vec4 /*value*/) {}
    virtual void GlobalTextureSet(int /*nameId*/, int /*targetId*/) {}
};

// The installed render back end. With none, targets, textures and sprites
// still exist with their sizes and names, and nothing is drawn.
class Graphics {
public:
    static void SetBackend(std::shared_ptr<RenderBackend> backend);
    static RenderBackend* backend();
};

}  // namespace platform
