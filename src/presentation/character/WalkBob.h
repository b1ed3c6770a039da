#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace sr {

// Gives a walking figure some life: on the figure's drawn body (a child of
// the object that moves), a bounce of a step's rhythm and a slight rock
// from side to side while its parent moves over the ground, settling back
// to rest when it stops. The steps follow the distance walked, so a faster
// walker steps faster. Only the body's local pose changes; the moving
// object, its collider and whatever hangs on it keep their places.
class WalkBob final : public platform::Cloneable<WalkBob> {
public:
    // Height of a step's bounce, units.
    float height = 0.08f;
    // Ground covered by one step, units.
    float stride = 0.9f;
    // Greatest rock to either side, degrees.
    float rock = 5.0f;
    // Ground speed below which the figure counts as standing, units a second.
    float restSpeed = 0.2f;
    // How fast the bounce comes and goes, per second (1 / time constant).
    float blend = 10.0f;

    void Start() override;
    void Update() override;

    // How much of the bounce shows now, 0 (at rest) ... 1 (walking).
    float walking() const { return walking_; }

private:
    void Step(float seconds);

    glm::vec3 restPosition_{0.0f};
    glm::vec3 lastParentPosition_{0.0f};
    bool started_ = false;
    float phase_ = 0.0f;
    float walking_ = 0.0f;
};

}  // namespace sr
