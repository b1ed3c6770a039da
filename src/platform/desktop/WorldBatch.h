#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/desktop/LookTable.h"
#include "platform/desktop/MeshInstance.h"

namespace platform {
class Scene;
class Material;
}

namespace platform::desktop {

// The scene's solid meshes, sorted for drawing: every enabled mesh renderer
// becomes instances of the window's shapes (the parts of its look in the
// look table, or its own mesh), one list per shape, and every renderer whose
// material uses the "Stripes" shader becomes a striped quad instead. CPU
// only: it touches no GL, so it runs (and is tested) without a context.
class WorldBatch {
public:
    // A progress display: drawn one by one with the stripes program.
    struct Striped {
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
        glm::vec4 stripes{0.0f};  // the material's "_StripesDirection"
    };

    // Replaces the lists with what `scene` holds now, in the scene's object
    // order. The lists are valid until the next Gather.
    void Gather(Scene& scene, const LookTable& looks);

    // The instances of `shape` gathered last.
    const std::vector<MeshInstance>& instances(Shape shape) const { return shapes_[static_cast<int>(shape)]; }
    // The progress displays gathered last.
    const std::vector<Striped>& striped() const { return striped_; }

    // The colour a renderer's material asks for: its main colour, else its
    // "_Color", else `fallback`.
    static glm::vec4 SurfaceColor(const Material* material, glm::vec4 fallback);

private:
    // Kept between frames so a steady scene allocates nothing.
    std::array<std::vector<MeshInstance>, static_cast<int>(Shape::Count)> shapes_;
    std::vector<Striped> striped_;
};

}  // namespace platform::desktop
