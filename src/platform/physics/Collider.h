#pragma once

#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/physics/TransformStamp.h"
#include "platform/scene/Component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace platform {

class PhysicsWorld;
class Rigidbody;

// A shape on the ground plane: solid, or a trigger volume (a Box2D sensor)
// that reports what enters and leaves it. The shape is in the world while the
// component is enabled on an active scene object (see PhysicsWorld for when
// it is placed and which body it belongs to). Setting a property of a collider
// in the world re-creates its shape, which ends its current contacts.
class Collider : public Component {
public:
    // Leaves the world if it is still in it (its contacts end unreported to it).
    ~Collider() override;

    // Whether the shape is a trigger volume rather than a solid.
    bool isTrigger() const { return isTrigger_; }
    // Any time; takes effect at once.
    void SetIsTrigger(bool isTrigger);

    // The shape's centre in the object's local space (y is ignored).
    glm::vec3 center() const { return center_; }
    // Any time; takes effect at once.
    void SetCenter(glm::vec3 center);

    // The body this collider moves with; null when it is static or not in the world.
    Rigidbody* attachedRigidbody() const { return host_; }
    // Whether its shape is in the physics world now.
    bool inWorld() const { return fixture_ != nullptr; }

protected:
    Collider() = default;
    // Copies the settings; the copy enters the world when it is enabled.
    Collider(const Collider& other);

    // Where the shape goes in its body's frame.
    struct ShapePlacement {
        glm::vec2 center{0.0f};  // Box2D body-local coordinates
        float angle = 0.0f;      // Box2D radians relative to the body
        glm::vec2 scale{1.0f};   // |x| and |z| of the lossy scale
    };
    // Adds the shape to `body` with `definition` (sensor flag, density,
    // friction and user data already set); returns the fixture or null.
    virtual b2Fixture* CreateShape(b2Body& body, const ShapePlacement& placement, b2FixtureDef& definition) const = 0;
    // Re-creates the shape after a setting changed; nothing when not in the world.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    void OnEnable() override;
    void OnDisable() override;

    // Creates the shape on its body (making a static body when it has none).
    void Attach();
    // Removes the shape and its own static body; its contacts end.
    void Detach();
    // The nearest Rigidbody with a body on this object or its parents.
    Rigidbody* FindHost() const;
    // Moves its own static body to where its Transform now is, once `placed`
    // (its chain when last placed) no longer matches; renews `placed`. Returns
    // true when the Transform was scaled instead, which only a rebuild can follow.
    bool FollowTransform(TransformStamp& placed);

    bool isTrigger_ = false;
    glm::vec3 center_{0.0f};

    PhysicsWorld* world_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody
    Rigidbody* host_ = nullptr;
    std::size_t registryIndex_ = 0;
    glm::vec3 placedPosition_{0.0f};
    glm::quat placedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 placedScale_{1.0f};
};

}  // namespace platform
