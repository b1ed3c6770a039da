#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Collider.h"

namespace platform {

// A rectangle on the ground plane: the box's footprint, size.x along the
// object's right axis and size.z along its forward axis (size.y is ignored),
// each scaled by the Transform's lossy scale on that axis.
class BoxCollider final : public Cloneable<BoxCollider, Collider> {
public:
    // A unit cube, solid, centred on the object.
    BoxCollider() = default;

    // Edge lengths in the object's local space.
    glm::vec3 size() const { return size_; }
    // Any time; an extent below Box2D's slop is raised to it with a warning.
    void SetSize(glm::vec3 size);

private:
    b2Fixture* CreateShape(b2Body& body, const ShapePlacement& placement, b2FixtureDef& definition) const override;

    glm::vec3 size_{1.0f};
};

}  // namespace platform
