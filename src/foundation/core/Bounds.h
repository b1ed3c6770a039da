#pragma once

#include <glm/vec3.hpp>

namespace sr {

// An axis-aligned box: its centre and its extents (half its size on each axis).
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
};

}  // namespace sr
