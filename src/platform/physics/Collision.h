#pragma once

#include <glm/vec3.hpp>

namespace platform {

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionEnter receives: the other side of a contact between two
// solid colliders. Valid only during the call; copy the values, not the
// pointers, to keep them.
struct Collision {
    // The other collider and the object it sits on; never null during the call.
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;
    // The body the other collider belongs to; null when it is static.
    Rigidbody* rigidbody = nullptr;
    // The other side's velocity minus the receiver's, at the contact point,
    // when the contact began (y is 0).
    glm::vec3 relativeVelocity{0.0f};
    // Where the shapes touched on the ground plane; y is halfway between the
    // heights of the two colliders' objects.
    glm::vec3 point{0.0f};
};

}  // namespace platform
