#pragma once

#include <box2d/b2_math.h>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace platform {

// The one place where the scene's 3-D space meets Box2D's plane.
//
//   world x  -> Box2D x
//   world z  -> Box2D y
//   world y  -> dropped (heights are kept by the scene, never simulated)
//
// A yaw of +a degrees (platform::Euler(0, a, 0), a turn about world up that
// takes forward +z towards right +x) is clockwise when the plane is seen with
// Box2D's y pointing up, so it becomes the Box2D angle -radians(a). With this
// sign, a point (lx, lz) of a body's local frame lands where the scene's
// Transform would put (lx, 0, lz).
class GroundPlane {
public:
    // Drops y. Pure; callable anywhere.
    static b2Vec2 ToPlane(glm::vec3 world) { return {world.x, world.z}; }
    // Puts a plane point back at height `y`.
    static glm::vec3 FromPlane(b2Vec2 point, float y) { return {point.x, y, point.y}; }
    // A plane vector back into the scene, with no vertical part.
    static glm::vec3 DirectionFromPlane(b2Vec2 vector) { return {vector.x, 0.0f, vector.y}; }

    // Yaw in degrees to the Box2D body angle in radians, and back.
    static float AngleFromYaw(float yawDegrees);
    static float YawFromAngle(float angleRadians);
    // Angular speeds: positive yaw rate (radians per second) to Box2D's, and back.
    static float AngularSpeedFromYawRate(float yawRate) { return -yawRate; }
    static float YawRateFromAngularSpeed(float angularSpeed) { return -angularSpeed; }

    // The turn about world up of a rotation, in degrees: the heading of its
    // forward axis (of its right axis when forward points straight up or down).
    static float YawOf(const glm::quat& rotation);
    // `rotation` with its heading replaced by `yawDegrees`; its tilt is kept.
    static glm::quat WithYaw(const glm::quat& rotation, float yawDegrees);
};

}  // namespace platform
