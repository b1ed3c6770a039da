#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/GlPrograms.h"
#include "platform/desktop/LookTable.h"
#include "platform/desktop/MeshInstance.h"
#include "platform/desktop/ParticleSimulator.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/WorldBatch.h"

namespace platform {
class Scene;
}

namespace platform::desktop {

// Draws a scene with OpenGL 3.3 core (shaders also valid as GLSL ES 3.00):
// the main camera's view of every mesh renderer (instanced, one draw call per
// shape), the striped progress displays, particle bursts, world labels, then
// the interface in its draw order, texts through TextCache, and the
// joystick while it is dragged. What the world holds is gathered by
// WorldBatch and ParticleSimulator; this class only uploads and draws it.
// Needs a current GL context; main thread only.
class GlRenderer {
public:
    // What one frame took; valid after Render until the next.
    struct FrameFigures {
        int drawCalls = 0;
        int meshInstances = 0;
        int interfaceItems = 0;
        int texts = 0;
    };

    // Builds the programs from the shader files in `shaderFolder` and uploads
    // the shapes. False, with the reason in error(), when a file is missing
    // or unreadable or the context cannot run the shaders. `es` selects the
    // GLSL ES 3.00 header.
    bool Init(const std::filesystem::path& shaderFolder, bool es);
    // Releases what Init made; needs Init's context.
    void Shutdown();
    // Why the last Init failed.
    const std::string& error() const { return programs_.error(); }

    // Draws `scene` into the current framebuffer of `pixels` size.
    void Render(Scene& scene, const LookTable& looks, TextCache& texts, glm::ivec2 pixels, float seconds);

    const FrameFigures& figures() const { return figures_; }

    // The light a surface facing `normal` receives (ambient plus sun), 0...1:
    // a lit colour is the surface colour times this.
    static float LightFactor(glm::vec3 normal);

private:
    struct UiInstance {
        glm::vec4 rect;    // centre x, y and size w, h in pixels
        glm::vec4 color;
        glm::vec4 params;  // shape code, rotation (radians), unused, unused
    };
    struct MeshBuffers {
        unsigned vao = 0, vertices = 0, indices = 0, instances = 0;
        int indexCount = 0;
    };

    void UploadShapes();
    void UploadQuads();
    void SetFixedUniforms() const;
    void DrawInstances(Shape shape, const std::vector<MeshInstance>& instances);
    void DrawWorld(const glm::mat4& viewProjection, float seconds);
    void DrawSolids(const glm::mat4& viewProjection);
    void DrawStripes(const glm::mat4& viewProjection, float seconds);
    void DrawParticles();
    void SetScreenSize(glm::ivec2 pixels) const;
    void FlushUi();
    void DrawTexture(const TextCache::Texture& texture, glm::vec2 centre, glm::vec2 size, glm::vec4 color);
    void DrawWorldTexts(Scene& scene, TextCache& texts, glm::ivec2 pixels);
    void DrawInterface(Scene& scene, const LookTable& looks, TextCache& texts);

    GlPrograms programs_;
    WorldBatch world_;
    ParticleSimulator particles_;
    std::array<MeshBuffers, static_cast<int>(Shape::Count)> meshes_{};
    unsigned uiVao_ = 0, uiQuad_ = 0, uiInstances_ = 0;
    unsigned textVao_ = 0, textVertices_ = 0;
    std::vector<UiInstance> ui_;
    FrameFigures figures_;
};

}  // namespace platform::desktop
