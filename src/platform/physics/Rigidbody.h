#pragma once

#include <cstddef>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

class b2Body;

namespace platform {

class PhysicsWorld;

// A body on the ground plane that the physics moves: dynamic (pushed by
// contacts, stopped by walls) or kinematic (moved only by its velocity and by
// scripts). Its colliders are those on its object and its children that have
// no nearer Rigidbody. The body exists while the component is enabled on an
// active scene object; every setting may be changed at any time and is kept
// while there is no body. Velocities are in world units per second on the
// ground plane: the y of a velocity is ignored and reads as 0.
class Rigidbody final : public Cloneable<Rigidbody> {
public:
    // Dynamic, mass 1, no drag, at rest; the body is made when enabled.
    Rigidbody() = default;
    // Copies the settings and the current velocities; the copy gets a body
    // of its own when it is enabled.
    Rigidbody(const Rigidbody& other);
    // Leaves the world if it is still in it, taking its colliders' shapes along.
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    // Switching ends the body's contacts; they begin again at the next step.
    void SetIsKinematic(bool isKinematic);
    // A frozen body keeps its yaw against contacts and angular velocity;
    // SetRotation still turns it.
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Total mass of a dynamic body, whatever its shapes (default 1).
    float mass() const { return mass_; }
    void SetMass(float mass);
    // Linear and angular damping per second (default 0: no slowing down).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    glm::vec3 velocity() const;
    // Takes effect for the next step and stays until changed (or damped).
    // Box2D moves a body at most 2 units a step (100 per second at 0.02 s).
    void SetVelocity(glm::vec3 velocity);
    // Yaw rate in radians per second; positive turns forward towards right.
    float angularVelocity() const;
    void SetAngularVelocity(float yawRate);

    // The body's pose: x and z (and yaw) from the body, y (and tilt) from
    // the Transform. Without a body, the Transform's.
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Teleports the body and its Transform now; y and tilt go to the Transform.
    void SetPosition(glm::vec3 position);
    void SetRotation(glm::quat rotation);
    // The body travels to `position` (turns to `rotation`) during the next
    // step, meeting what lies on its way, and its velocity is restored after
    // it: a kinematic body arrives exactly, a dynamic one may be stopped.
    // Without a body, the Transform is set at once.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    // Whether the body exists in the physics world now.
    bool inWorld() const { return body_ != nullptr; }

private:
    friend class Collider;
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;

    void CreateBody();
    // Destroys the body; with `rehost`, its colliders that stay enabled move
    // to their next body at once.
    void ReleaseBody(bool rehost);
    // Gives the body the configured mass after its shapes changed.
    void ApplyMass();
    // Step phases, called by PhysicsWorld.
    void BeforeStep(float step);
    void AfterStep();
    void RememberTransform();

    bool isKinematic_ = false;
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.0f;
    glm::vec3 velocity_{0.0f};  // kept while there is no body
    float angularVelocity_ = 0.0f;

    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    std::size_t registryIndex_ = 0;
    // The Transform as the physics last left it, to tell a script's move.
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float syncedAngle_ = 0.0f;
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    bool moving_ = false;  // a move's velocity is in place for the running step
    glm::vec3 velocityBeforeMove_{0.0f};
    float angularVelocityBeforeMove_ = 0.0f;
};

}  // namespace platform
