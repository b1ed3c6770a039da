#pragma once

#include <glm/vec3.hpp>

namespace platform {

// A half-line in world space: where it starts and the unit direction it goes.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};

    // The point `distance` world units along the ray; the direction is
    // expected to be of unit length, as every ray the engine hands out is.
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
