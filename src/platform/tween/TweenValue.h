#pragma once

#include <variant>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform {

// A value of one of the kinds a value tween can animate: float, int
// (rounded to the nearest integer on every step), 2D, 3D and 4D vectors
// (positions, scales, colours) and rotations (interpolated along the
// shortest arc).
using TweenValue = std::variant<float, int, glm::vec2, glm::vec3, glm::vec4, glm::quat>;

}  // namespace platform
