#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/LookTable.h"
#include "platform/desktop/TextCache.h"

namespace platform {
class Scene;
class Material;
}

namespace platform::desktop {

// Draws a scene with OpenGL 3.3 core (shaders also valid as GLSL ES 3.00):
// the main camera's view of every mesh renderer (instanced, one draw call per
// shape), the striped progress displays, particle bursts, world labels, then
// the interface in its draw order, texts through TextCache, and the
// joystick while it is dragged. Needs a current GL context; main thread only.
class GlRenderer {
public:
    // What one frame took; valid after Render until the next.
    struct FrameFigures {
        int drawCalls = 0;
        int meshInstances = 0;
        int interfaceItems = 0;
        int texts = 0;
    };

    // Compiles the programs and uploads the shapes; false (logged) when the
    // context cannot run them. `es` selects the GLSL ES 3.00 header.
    bool Init(bool es);
    void Shutdown();

    // Draws `scene` into the current framebuffer of `pixels` size.
    void Render(Scene& scene, const LookTable& looks, TextCache& texts, glm::ivec2 pixels, float seconds);

    const FrameFigures& figures() const { return figures_; }

    // The light a surface facing `normal` receives (ambient plus sun), 0...1:
    // a lit colour is the surface colour times this.
    static float LightFactor(glm::vec3 normal);
    // The colour a renderer's material asks for: its main colour, else its
    // "_Color", else `fallback`.
    static glm::vec4 SurfaceColor(const Material* material, glm::vec4 fallback);

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
    };
    struct UiInstance {
        glm::vec4 rect;    // centre x, y and size w, h in pixels
        glm::vec4 color;
        glm::vec4 params;  // shape code, rotation (radians), unused, unused
    };
    struct MeshBuffers {
        unsigned vao = 0, vertices = 0, indices = 0, instances = 0;
        int indexCount = 0;
    };

    void DrawInstances(Shape shape, const std::vector<Instance>& instances);
    void FlushUi(glm::ivec2 pixels);
    void DrawTexture(const TextCache::Texture& texture, glm::vec2 centre, glm::vec2 size, glm::vec4 color,
                     glm::ivec2 pixels);
    void DrawWorld(Scene& scene, const LookTable& looks, float seconds, glm::mat4& viewProjection);
    void DrawWorldTexts(Scene& scene, TextCache& texts, glm::ivec2 pixels);
    void DrawInterface(Scene& scene, const LookTable& looks, TextCache& texts, glm::ivec2 pixels);

    unsigned litProgram_ = 0, stripesProgram_ = 0, uiProgram_ = 0, textProgram_ = 0;
    std::array<MeshBuffers, static_cast<int>(Shape::Count)> meshes_{};
    unsigned uiVao_ = 0, uiQuad_ = 0, uiInstances_ = 0;
    unsigned textVao_ = 0, textVertices_ = 0;
    std::array<std::vector<Instance>, static_cast<int>(Shape::Count)> batches_;
    std::vector<Instance> particles_;
    std::vector<UiInstance> ui_;
    FrameFigures figures_;
};

}  // namespace platform::desktop
