/*
 * Gives a collider its rectangular Box2D shape, rebuilding it when the size changes.
 */
#include "platform/physics/BoxCollider.h"

#include <string>

#include <box2d/box2d.h>

#include "platform/log/Log.h"

namespace platform {

void BoxCollider::SetSize(glm::vec3 size) {
    // An unchanged size must not reach Rebuild, which would end the current contacts.
    if (size == size_) return;
    size_ = size;
    Rebuild();
}

// Box2D wants half extents: size.x 2 at scale 1.5 gives halfX 1.5. The negated comparisons also
// catch NaN, which fails every comparison.
b2Fixture* BoxCollider::CreateShape(b2Body& body, const ShapePlacement& placement, b2FixtureDef& definition) const {
    float halfX = 0.5f * size_.x * placement.scale.x;
    float halfZ = 0.5f * size_.z * placement.scale.y;
    // Box2D cannot compute the mass of a polygon without area.
    if (!(halfX >= b2_linearSlop) || !(halfZ >= b2_linearSlop)) {
        Log::Warning("[Physics] Box collider of '" + std::string(GetName()) + "' has no area on the ground plane; " +
                     "each extent is at least " + std::to_string(b2_linearSlop));
        if (!(halfX >= b2_linearSlop)) halfX = b2_linearSlop;
        if (!(halfZ >= b2_linearSlop)) halfZ = b2_linearSlop;
    }
    b2PolygonShape shape;
    shape.SetAsBox(halfX, halfZ, b2Vec2(placement.center.x, placement.center.y), placement.angle);
    // A local shape is enough, because CreateFixture makes its own copy.
    definition.shape = &shape;
    return body.CreateFixture(&definition);
}

}  // namespace platform
