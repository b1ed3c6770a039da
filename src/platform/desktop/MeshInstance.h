#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace platform::desktop {

// One solid shape to draw: its model matrix and lit colour. The renderer
// uploads arrays of these as they are (per-instance vertex attributes), so
// the layout is part of the world shader's contract.
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
};

}  // namespace platform::desktop
