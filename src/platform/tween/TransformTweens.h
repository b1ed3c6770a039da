#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Transform.h"
#include "platform/tween/PathOptions.h"
#include "platform/tween/Tween.h"

namespace platform {

// Tweens of a Transform, the shortcuts game code uses most. Each returns a
// new tween (started in the next frame, see Tween) whose target is the
// transform, so it is dropped silently when the transform's object is
// destroyed; its setter does nothing once the transform is gone. Start values
// are read when the tween starts. Rotations take the shortest arc.

// World position to `end`.
Tween DOMove(Transform& transform, glm::vec3 end, float duration);
// Local position to `end`.
Tween DOLocalMove(Transform& transform, glm::vec3 end, float duration);
// Local scale to `end`.
Tween DOScale(Transform& transform, glm::vec3 end, float duration);
// Local scale to (`end`, `end`, `end`).
Tween DOScale(Transform& transform, float end, float duration);
// World rotation to the Euler angles `eulerDegrees`.
Tween DORotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
// Local rotation to the Euler angles `eulerDegrees`.
Tween DOLocalRotate(Transform& transform, glm::vec3 eulerDegrees, float duration);
// World position along a Catmull-Rom spline from where the transform is when
// the tween starts through every waypoint (world positions).
Tween DOPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathOptions options = {});
// As DOPath, with local positions.
Tween DOLocalPath(Transform& transform, std::vector<glm::vec3> waypoints, float duration, PathOptions options = {});

}  // namespace platform
