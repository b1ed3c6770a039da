#pragma once

#include "platform/physics/Collider.h"

namespace platform {

// A circle on the ground plane: the sphere's cut through its centre. Its
// radius is scaled by the larger of the Transform's |x| and |z| lossy scale.
class SphereCollider final : public Cloneable<SphereCollider, Collider> {
public:
    // Radius 0.5, solid, centred on the object.
    SphereCollider() = default;

    // In the object's local space, before scaling.
    float radius() const { return radius_; }
    // Any time; a radius below Box2D's slop is raised to it with a warning.
    void SetRadius(float radius);

private:
    b2Fixture* CreateShape(b2Body& body, const ShapePlacement& placement, b2FixtureDef& definition) const override;

    float radius_ = 0.5f;
};

}  // namespace platform
