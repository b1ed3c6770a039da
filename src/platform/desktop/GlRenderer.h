#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/GlBlitPrograms.h"
#include "platform/desktop/GlPrograms.h"
#include "platform/desktop/LookTable.h"
#include "platform/desktop/MeshInstance.h"
#include "platform/desktop/ParticleSimulator.h"
#include "platform/desktop/TextCache.h"
#include "platform/desktop/WorldBatch.h"

namespace platform {
class Camera;
class Material;
class RenderTexture;
class Scene;
struct RectInt;
}

namespace platform::desktop {

// Draws a scene with OpenGL 3.3 core (shaders also valid as GLSL ES 3.00):
// the main camera's view of every mesh renderer (instanced, one draw call per
// shape), the striped progress displays, particle bursts, world labels, then
// the interface in its draw order, texts through TextCache, and the
// joystick while it is dragged; interface images whose sprite is a run-time
// one (platform Sprite) show its texture. It also draws a camera's view into
// off-screen framebuffers for the render back end. What the world holds is gathered by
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
    // Samples a pixel of the main camera's world; 1 or less: none. Before Init.
    void SetWorldSamples(int samples) { worldSamples_ = samples; }
    // Releases what Init made; needs Init's context.
    void Shutdown();
    // Why the last Init failed.
    const std::string& error() const { return programs_.error().empty() ? blits_.error() : programs_.error(); }

    // Draws `scene` into the current framebuffer of `pixels` size. When the
    // render pipeline has work (RenderPipeline::NeedsCameraFrame), the world
    // is drawn into a camera target of the screen's size (made once per size,
    // from RenderTexture's pool), the pipeline's frame runs over it, and the
    // result is copied to the screen under the volumes' tint; the world
    // labels and the interface are drawn over that, untouched by it.
    void Render(Scene& scene, const LookTable& looks, TextCache& texts, glm::ivec2 pixels, float seconds);

    const FrameFigures& figures() const { return figures_; }

    // --- off-screen drawing, for the render back end (GlRenderBackend); ids
    // are the platform's target and texture ids ---
    // A framebuffer of `size` with a colour texture and, for `depthBits` > 0,
    // a depth renderbuffer. Made once per id; a second call for a known id does nothing.
    void CreateTarget(int id, glm::ivec2 size, int depthBits, bool linear);
    void ReleaseTarget(int id);
    // Draws the world as `camera` sees it into target `id` (its solids and
    // progress displays; no interface), then binds the screen again.
    void RenderInto(int id, Scene& scene, const LookTable& looks, const Camera& camera);
    // A texture the interface can show (RGBA, no content yet).
    void CreateTexture(int id, glm::ivec2 size, bool linear);
    void ReleaseTexture(int id);
    // Replaces all of texture `id`'s pixels (RGBA bytes, bottom row first).
    void UploadTexture(int id, const std::uint8_t* rgba);
    // Copies `source` of target `target` into texture `texture` at `destination`, on the GPU.
    void CopyToTexture(int target, int texture, const RectInt& source, glm::ivec2 destination);
    // Draws target `source` over all of target `destination` with `material`'s
    // `pass`, or copied as it is without a material (a copy onto itself is
    // then nothing to do); see GlBlitPrograms for how uniforms are filled.
    void Blit(int source, int destination, const Material* material, int pass);
    // Copies target `source`'s colour into target `destination`, scaled to it.
    void CopyTarget(int source, int destination);
    // The full-screen programs; for tests.
    GlBlitPrograms& blitPrograms() { return blits_; }
    // Framebuffers made since Init, and those alive now.
    int targetsMade() const { return targetsMade_; }
    int targetsAlive() const { return static_cast<int>(targets_.size()); }
    // The GL name of texture `id`'s texture; 0 when unknown.
    unsigned TextureName(int id) const;

    // The light a surface facing `normal` receives (ambient plus sun), 0...1:
    // a lit colour is the surface colour times this.
    static float LightFactor(glm::vec3 normal);
    // The tiled floor's shade at a point of the ground (x, z), times its lit
    // colour: square tiles of FloorTileSize in two shades (1 and 0.92) with a
    // joint (0.78) FloorJointWidth wide along their edges, as world.frag draws them.
    static float TileShade(glm::vec2 ground);
    // The pixel size a world label of `fontSize` (its line's height, in
    // world units) is set in where a world unit takes `unitPixels`: its
    // size there, but never a line taller than WorldLabelMostScreenShare of
    // the screen's height, in steps of 4 pixels.
    static int WorldLabelPixelSize(float fontSize, float unitPixels, int screenHeight);
    static constexpr float WorldLabelMostScreenShare = 0.12f;
    // The size of the dark backing drawn under a world label whose text
    // takes `text` pixels: a little larger all round.
    static glm::vec2 WorldLabelBacking(glm::vec2 text);
    static constexpr float FloorTileSize = 2.0f;
    static constexpr float FloorJointWidth = 0.06f;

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
    void DrawImage(unsigned texture, glm::vec4 uv, glm::vec2 centre, glm::vec2 size, glm::vec4 color);
    void DrawWorldTexts(Scene& scene, TextCache& texts, glm::ivec2 pixels);
    void DrawInterface(Scene& scene, const LookTable& looks, TextCache& texts);

    // Binds the multisampled framebuffer the camera's world is drawn into
    // (made, or made anew, for `size`); false when the GL has none to give.
    bool BindSmoothTarget(glm::ivec2 size);
    void ReleaseSmoothTarget();

    void DrawFullScreen(const GlBlitPrograms::Program& program, unsigned source, glm::ivec2 sourceSize,
                        const Material* material);
    void PresentCameraTarget(glm::ivec2 pixels);

    GlPrograms programs_;
    GlBlitPrograms blits_;
    WorldBatch world_;
    ParticleSimulator particles_;
    std::array<MeshBuffers, static_cast<int>(Shape::Count)> meshes_{};
    unsigned uiVao_ = 0, uiQuad_ = 0, uiInstances_ = 0;
    unsigned textVao_ = 0, textVertices_ = 0;
    std::vector<UiInstance> ui_;
    struct WorldLabel {
        TextCache::Texture texture;
        glm::vec2 centre{0.0f};
        glm::vec4 color{1.0f};
    };
    std::vector<WorldLabel> worldLabels_;
    FrameFigures figures_;

    // `framebuffer` draws into colour and depth (a depth texture, which the
    // post-processing may read); `colorOnly` into the colour alone, for blits.
    struct Target {
        unsigned framebuffer = 0, colorOnly = 0, color = 0, depth = 0;
        glm::ivec2 size{0};
    };
    struct RuntimeTexture {
        unsigned name = 0;
        glm::ivec2 size{0};
    };
    std::unordered_map<int, Target> targets_;
    std::unordered_map<int, RuntimeTexture> textures_;
    int targetsMade_ = 0;
    // Samples a pixel of the main camera's world takes; it is drawn into a
    // multisampled framebuffer and resolved into the camera target or the screen.
    int worldSamples_ = 4;
    struct SmoothTarget {
        unsigned framebuffer = 0, color = 0, depth = 0;
        glm::ivec2 size{0};
        int samples = 0;
        bool failed = false;
    };
    SmoothTarget smooth_;
    // The main camera's colour target while the pipeline has work.
    std::shared_ptr<RenderTexture> cameraTarget_;
    float seconds_ = 0.0f;
    // Blits onto their own source with a material, said once.
    bool warnedSelfBlit_ = false;
};

}  // namespace platform::desktop
