#include "platform/physics/GroundPlane.h"

#include <cmath>

#include "platform/scene/Transform.h"

namespace platform {

float GroundPlane::AngleFromYaw(float yawDegrees) { return -glm::radians(yawDegrees); }

float GroundPlane::YawFromAngle(float angleRadians) { return -glm::degrees(angleRadians); }

float GroundPlane::YawOf(const glm::quat& rotation) {
    // Euler() applies yaw outermost, so the heading of the forward axis is the
    // yaw whatever the pitch and roll, as long as forward is not vertical.
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    if (forward.x * forward.x + forward.z * forward.z > 1e-8f) return glm::degrees(std::atan2(forward.x, forward.z));
    const glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(-right.z, right.x));
}

glm::quat GroundPlane::WithYaw(const glm::quat& rotation, float yawDegrees) {
    const glm::quat tilt = glm::inverse(Euler(0.0f, YawOf(rotation), 0.0f)) * rotation;
    return glm::normalize(Euler(0.0f, yawDegrees, 0.0f) * tilt);
}

}  // namespace platform
