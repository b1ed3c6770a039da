#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Object.h"
#include "platform/physics/TransformStamp.h"
#include "platform/scene/SceneSystem.h"

class b2World;

namespace platform {

class Collider;
class Rigidbody;
class Scene;
class Transform;

// The first collider a ray meets. Valid until the scene changes the world
// (a collider disabled, an object destroyed).
struct RaycastHit {
    Collider* collider = nullptr;
    // On the ground plane, at the height of the ray's origin.
    glm::vec3 point{0.0f};
    // The surface normal there, with no vertical part.
    glm::vec3 normal{0.0f};
    // Along the ground plane from the origin.
    float distance = 0.0f;
};

// The physics of one scene: a Box2D world on the ground plane, with no
// gravity. Obtained with scene.System<PhysicsWorld>(); created by the first
// Rigidbody or Collider that enters it, destroyed with the scene after every
// object is gone.
//
// Coordinates (see GroundPlane). World x and z are Box2D's x and y; heights
// are never simulated: a body's y stays whatever its Transform says. A yaw of
// a degrees (platform::Euler(0, a, 0)) is the Box2D angle -radians(a), so a
// body turned by the scene and one turned by Box2D agree on where forward is.
//
// Bodies.
//   - A Rigidbody is a dynamic body (a kinematic one when isKinematic),
//     created when the component is enabled on an active object (after its
//     Awake) and destroyed when it is disabled, deactivated or destroyed.
//     Bodies never sleep, so a trigger moved onto a body at rest finds it.
//   - A Collider is one Box2D fixture (a sensor when isTrigger), created and
//     removed on the same moments. It belongs to the nearest enabled
//     Rigidbody on its own object or its parents (one compound body), or else
//     to a static body of its own. When a Rigidbody appears or goes, the
//     colliders below it move to their new body at once.
//   - A shape is placed from its Transform's world position, yaw and the x
//     and z of its lossy scale when it is created. Static colliders follow
//     their Transform (pose and scale) before every step; the colliders of a
//     compound body keep their place in the body until they are re-created.
//     A collider reparented under another body (or out of one) moves to it
//     when it is re-created: disable and enable it.
//   - Box2D creates contacts only when at least one body is dynamic: a
//     kinematic body never touches static colliders, triggers included.
//
// Every FixedStep, in this order:
//   1. static colliders whose Transform moved or scaled are re-placed;
//   2. bodies whose Transform was moved by a script are teleported there;
//      pending MovePosition / MoveRotation become this step's velocity;
//   3. Box2D steps by Time::fixedDeltaTime() (8 velocity, 3 position
//      iterations), then refreshes its contacts at the new positions, so the
//      events of this step describe the poses after it;
//   4. each body's x, z and yaw go back into its Transform (y and the tilt
//      are kept);
//   5. contact events are delivered, in the order Box2D reported them.
//
// Events. Box2D's callbacks only record; nothing is created or destroyed
// while the world is locked. Contacts that end outside a step (a collider
// disabled, a body destroyed) are recorded too and delivered after the next
// step. One event per pair of colliders:
//   - trigger enter / exit: OnTriggerEnter / OnTriggerExit on both sides,
//     the trigger's side first (Box2D's first fixture when both are
//     triggers); each side receives the other collider;
//   - solid contact begins: OnCollisionEnter on both sides (Box2D's first
//     fixture first), each with a Collision describing the other side.
// A side is the collider's object, and also the object of the Rigidbody it
// belongs to when that is another object. Every active and enabled component
// of that object is called, in component order, through Scene::Call (an
// exception is logged and the others still run).
// Delivery rules:
//   - an enter (trigger or collision) is delivered only if, when its turn
//     comes, both colliders are still in the world: a collider disabled or
//     destroyed by the callback of an earlier event gets no further enters.
//     Both sides then hear it, each while its object is still there and
//     active (the first side's callback may destroy the second);
//   - an exit reaches a side only after its enter did, and only while both
//     colliders still exist and the side's object is active. So a destroyed
//     object gets nothing more and its partner no exit for it; a deactivated
//     or disabled partner gives the surviving side its exit;
//   - re-creating a shape (a changed setting, a body appearing) ends its
//     contacts: an exit, then a new enter if the shapes still overlap.
class PhysicsWorld final : public SceneSystem {
public:
    static constexpr int VelocityIterations = 8;
    static constexpr int PositionIterations = 3;

    // Built by Scene::System; `scene` owns this world.
    explicit PhysicsWorld(Scene& scene);
    // After the scene's objects are gone; recorded events are dropped.
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step, as listed above. Called by the frame loop once per
    // fixed step, after every FixedUpdate; never from a contact callback.
    void FixedStep(Scene& scene) override;

    // The first collider met by a ray along the ground plane from `origin`
    // (its y is ignored) in the horizontal part of `direction`, within
    // `maxDistance`. Triggers are skipped unless `hitTriggers`; a shape that
    // contains the origin is not met. None for a vertical or zero direction.
    std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      bool hitTriggers = false) const;

    // Box2D bodies (static ones of lone colliders included) and touching
    // contacts, for tests and benchmarks.
    std::size_t bodyCount() const;
    std::size_t touchingContactCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    class ContactRecorder;

    enum class ContactKind : std::uint8_t { TriggerEnter, TriggerExit, CollisionEnter };
    struct ContactEvent {
        ContactKind kind;
        ObjectRef first;   // colliders
        ObjectRef second;
        glm::vec3 relativeVelocity;  // second's velocity minus first's
        glm::vec3 point;
    };
    using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // (receiving collider, partner)

    b2World& world() { return *world_; }
    bool locked() const;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    void SyncStaticColliders();
    void DeliverEvents();
    void DeliverTrigger(ObjectRef receiver, ObjectRef partner, bool enter);
    void DeliverCollision(ObjectRef receiver, ObjectRef partner, glm::vec3 relativeVelocity, glm::vec3 point);
    // Calls `callback` on every active, enabled component of the receiving
    // side while `partner` still exists; false when no object of the side
    // was there to hear it.
    template <class F>
    bool NotifySide(Collider& receiver, ObjectRef partner, F&& callback, std::string_view phase);
    static bool BothInWorld(ObjectRef first, ObjectRef second);

    static std::uint64_t Key(ObjectRef ref) { return (std::uint64_t{ref.slot} << 32) | ref.generation; }
    static Collider* FindCollider(ObjectRef ref);

    std::unique_ptr<ContactRecorder> recorder_;  // outlives world_, which points at it
    std::unique_ptr<b2World> world_;
    std::vector<Collider*> colliders_;  // every collider with a shape in the world
    // Beside each entry of colliders_: the Transform of a collider with a
    // static body of its own (null for one on a Rigidbody's body) and its
    // chain when last placed, so the walk before a step reads no collider
    // whose Transform was left alone.
    struct StaticWatch {
        const Transform* transform = nullptr;
        TransformStamp stamp;
    };
    std::vector<StaticWatch> watches_;
    std::vector<Rigidbody*> bodies_;    // every Rigidbody with a body
    std::vector<ContactEvent> events_;  // recorded since the last delivery
    std::vector<ContactEvent> delivering_;
    std::vector<Collider*> resync_;
    std::set<PairKey> entered_;         // trigger enters delivered and not yet exited
};

}  // namespace platform
