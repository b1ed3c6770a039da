/*
 * Turns the radius and a placement's scale into a Box2D circle fixture; a changed radius goes
 * through Rebuild.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <string>

#include <box2d/box2d.h>

#include "platform/log/Log.h"

namespace platform {

void SphereCollider::SetRadius(float radius) {
    if (radius == radius_) return;
    radius_ = radius;
    Rebuild();
}

b2Fixture* SphereCollider::CreateShape(b2Body& body, const ShapePlacement& placement,
                                       b2FixtureDef& definition) const {
    // Radius 0.5 under scale (2, 3) gives 1.5.
    float radius = radius_ * std::max(placement.scale.x, placement.scale.y);
    // Negated so that a NaN radius, which fails every comparison, is also raised to the slop.
    if (!(radius >= b2_linearSlop)) {
        Log::Warning("[Physics] Sphere collider of '" + std::string(GetName()) + "' has radius " +
                     std::to_string(radius) + "; using " + std::to_string(b2_linearSlop));
        radius = b2_linearSlop;
    }
    b2CircleShape shape;
    shape.m_p.Set(placement.center.x, placement.center.y);
    shape.m_radius = radius;
    // CreateFixture clones the shape, so a local one is enough.
    definition.shape = &shape;
    return body.CreateFixture(&definition);
}

}  // namespace platform
