/*
 * Runs one scene's Box2D world and turns what the solver reports into component callbacks.
 * Colliders and bodies are kept in flat lists; FixedStep pushes their Transforms into Box2D, steps
 * it, lets the bodies write their poses back and only then hands out the contacts that
 * ContactRecorder queued in events_ meanwhile. Events carry ObjectRefs instead of pointers, and
 * delivery looks them up again before use, because an earlier callback may have destroyed either
 * party. Raycast stands apart from this cycle: it only queries the world.
 */
#include "platform/physics/PhysicsWorld.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include <box2d/box2d.h>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace platform {
namespace {
// The fixture's user data holds the Collider's address as an integer, which Rigidbody::ReleaseBody
// reads the same way. A fixture whose user data was left at zero gives null.
Collider* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}
}  // namespace

// Box2D calls it inside Step (and whenever a fixture or body with touching
// contacts is destroyed); it only writes down what happened.
class PhysicsWorld::ContactRecorder final : public b2ContactListener {
public:
    explicit ContactRecorder(PhysicsWorld& world) : world_(world) {}

    void BeginContact(b2Contact* contact) override { Record(*contact, true); }
    void EndContact(b2Contact* contact) override { Record(*contact, false); }

private:
    // Runs while Box2D is in the middle of its own work, so it must only append to events_.
    // Calling a component from here would let a script create or destroy bodies in a locked world.
    void Record(b2Contact& contact, bool begins) {
        b2Fixture* fixtureA = contact.GetFixtureA();
        b2Fixture* fixtureB = contact.GetFixtureB();
        Collider* a = ColliderOf(fixtureA);
        Collider* b = ColliderOf(fixtureB);
        if (a == nullptr || b == nullptr) return;
        // One sensor is enough to make the pair a trigger pair. Box2D computes no contact points
        // for sensors, so velocity and point are left at zero.
        if (fixtureA->IsSensor() || fixtureB->IsSensor()) {
            // The trigger's side is told first.
            if (!fixtureA->IsSensor()) std::swap(a, b);
            world_.events_.push_back({begins ? ContactKind::TriggerEnter : ContactKind::TriggerExit, a->Ref(),
                                      b->Ref(), glm::vec3(0.0f), glm::vec3(0.0f)});
            return;
        }
        // Solid contacts report only their beginning.
        if (!begins) return;
        // The world manifold gives the contact points in plane coordinates. They are averaged into
        // one: (1, 0) and (3, 0) become (2, 0). With no points, the first body's position stands
        // in and the division by zero is avoided.
        b2WorldManifold manifold;
        contact.GetWorldManifold(&manifold);
        const int count = contact.GetManifold()->pointCount;
        b2Vec2 point = fixtureA->GetBody()->GetPosition();
        if (count > 0) {
            point.SetZero();
            for (int i = 0; i < count; ++i) point += manifold.points[i];
            point *= 1.0f / static_cast<float>(count);
        }
        // Second minus first, taken at the contact point so that spin counts as well. A first body
        // moving at (2, 0) into a resting second one gives (-2, 0). Box2D reports the beginning
        // before it resolves this contact, so this is the speed of approach and not of the
        // rebound.
        const b2Vec2 relative = fixtureB->GetBody()->GetLinearVelocityFromWorldPoint(point) -
                                fixtureA->GetBody()->GetLinearVelocityFromWorldPoint(point);
        // Box2D knows no heights, so the point is put midway between the two colliders: heights 0
        // and 1 give 0.5.
        const float height = 0.5f * (a->transform().position().y + b->transform().position().y);
        world_.events_.push_back({ContactKind::CollisionEnter, a->Ref(), b->Ref(),
                                  GroundPlane::DirectionFromPlane(relative), GroundPlane::FromPlane(point, height)});
    }

    PhysicsWorld& world_;
};

// The recorder only stores the reference to this object and first uses it when a contact is
// reported, so it can be built before world_ exists. Gravity is zero because the simulated plane
// is horizontal.
PhysicsWorld::PhysicsWorld(Scene&)
    : recorder_(std::make_unique<ContactRecorder>(*this)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    world_->SetContactListener(recorder_.get());
    // Nothing here applies forces, so clearing them walks every body for
    // nothing (twice a step). Clear them after each step if forces come in.
    world_->SetAutoClearForces(false);
}

// Clearing the back pointers makes a leftover collider or body look as if it had never entered:
// Rigidbody::ReleaseBody, for one, returns at once when body_ is null.
PhysicsWorld::~PhysicsWorld() {
    // Normally every collider and body has left already (the scene destroys
    // its objects first); anything still here must not reach into a dead world.
    for (Collider* collider : colliders_) {
        collider->world_ = nullptr;
        collider->fixture_ = nullptr;
        collider->ownBody_ = nullptr;
        collider->host_ = nullptr;
    }
    for (Rigidbody* body : bodies_) {
        body->world_ = nullptr;
        body->body_ = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_.reset();
}

// True while Box2D is inside Step. Rigidbody checks it before creating or destroying its body,
// which Box2D does not allow then.
bool PhysicsWorld::locked() const { return world_->IsLocked(); }

std::size_t PhysicsWorld::bodyCount() const { return static_cast<std::size_t>(world_->GetBodyCount()); }

// Box2D's list also holds pairs whose bounding boxes overlap while the shapes are still apart, so
// each contact is asked whether it touches.
std::size_t PhysicsWorld::touchingContactCount() const {
    std::size_t count = 0;
    for (const b2Contact* contact = world_->GetContactList(); contact != nullptr; contact = contact->GetNext()) {
        if (contact->IsTouching()) ++count;
    }
    return count;
}

// colliders_ and watches_ are parallel: the same index describes the same collider in both, so
// every change must touch both. ownBody_ has to be set before this call, since it decides whether
// the collider is watched as a static one.
void PhysicsWorld::AddCollider(Collider& collider) {
    collider.registryIndex_ = colliders_.size();
    colliders_.push_back(&collider);
    StaticWatch& watch = watches_.emplace_back();
    if (collider.ownBody_ != nullptr) {
        watch.transform = &collider.transform();
        watch.stamp.Capture(*watch.transform);
    }
}

// Removes in constant time by moving the last entry into the gap: taking B out of [A, B, C] leaves
// [A, C], with C's index now 1. The order of the list is therefore not stable. An index that no
// longer points at this collider makes the call do nothing.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    const std::size_t index = collider.registryIndex_;
    if (index >= colliders_.size() || colliders_[index] != &collider) return;
    colliders_[index] = colliders_.back();
    colliders_[index]->registryIndex_ = index;
    colliders_.pop_back();
    watches_[index] = watches_.back();
    watches_.pop_back();
}

void PhysicsWorld::AddBody(Rigidbody& body) {
    body.registryIndex_ = bodies_.size();
    bodies_.push_back(&body);
}

// Same swap with the last entry as in RemoveCollider, without a parallel list to keep in step.
void PhysicsWorld::RemoveBody(Rigidbody& body) {
    const std::size_t index = body.registryIndex_;
    if (index >= bodies_.size() || bodies_[index] != &body) return;
    bodies_[index] = bodies_.back();
    bodies_[index]->registryIndex_ = index;
    bodies_.pop_back();
}

void PhysicsWorld::FixedStep(Scene&) {
    if (locked()) {
        Log::Error("[Physics] A physics step was requested during a physics step");
        return;
    }
    const float step = Time::fixedDeltaTime();
    SyncStaticColliders();
    // Runs before Step so that teleports and the velocities for pending moves are already in the
    // bodies when the solver reads them.
    for (Rigidbody* body : bodies_) body->BeforeStep(step);
    world_->Step(step, VelocityIterations, PositionIterations);
    // A step of zero only updates the contacts: overlaps reached by this
    // step's motion are reported now rather than one step later.
    world_->Step(0.0f, VelocityIterations, PositionIterations);
    // Poses are written back before any callback runs, so a script reacting to a contact reads
    // this step's positions. Delivery comes last, when the world is unlocked and scripts may
    // create or destroy bodies.
    for (Rigidbody* body : bodies_) body->AfterStep();
    DeliverEvents();
}

void PhysicsWorld::SyncStaticColliders() {
    resync_.clear();
    // Nothing here writes a Transform, so the chain above a run of colliders
    // on one parent is read once for the run.
    const Transform* parent = nullptr;
    std::uint64_t parentLatest = 0;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        StaticWatch& watch = watches_[i];
        // Colliders on a Rigidbody's body have no watched Transform; they move with that body.
        if (watch.transform == nullptr) continue;
        // Ten colliders in a row under one parent read the chain above them once. A root object's
        // null parent equals the starting value, so its chain counts as 0 without a call.
        if (watch.transform->parent() != parent) {
            parent = watch.transform->parent();
            parentLatest = TransformStamp::LatestAlong(parent);
        }
        if (watch.stamp.MatchesBelow(*watch.transform, parentLatest)) continue;
        // A true result asks for a new shape. The collider is only noted here, because Rebuild
        // changes the list being walked.
        if (colliders_[i]->FollowTransform(watch.stamp)) resync_.push_back(colliders_[i]);
    }
    // Rebuilding reorders colliders_, so it waits until the walk is over.
    for (Collider* collider : resync_) collider->Rebuild();
    resync_.clear();
}

// The cast is unchecked, so only refs taken from colliders may be passed in, as Record does.
// Callers must expect null for a collider that is gone.
Collider* PhysicsWorld::FindCollider(ObjectRef ref) { return static_cast<Collider*>(Object::Find(ref)); }

bool PhysicsWorld::BothInWorld(ObjectRef first, ObjectRef second) {
    const Collider* a = FindCollider(first);
    const Collider* b = FindCollider(second);
    return a != nullptr && b != nullptr && a->inWorld() && b->inWorld();
}

void PhysicsWorld::DeliverEvents() {
    // Callbacks may end contacts (disabling, destroying); those are recorded
    // into the emptied events_ and delivered after the next step.
    delivering_.clear();
    // Swapping leaves events_ empty for contacts recorded by the callbacks, so the vector walked
    // below does not grow under the loop.
    delivering_.swap(events_);
    for (const ContactEvent& event : delivering_) {
        switch (event.kind) {
            case ContactKind::TriggerEnter:
                // Judged once for the pair, so both sides of a contact agree.
                if (!BothInWorld(event.first, event.second)) break;
                DeliverTrigger(event.first, event.second, true);
                DeliverTrigger(event.second, event.first, true);
                break;
            // No BothInWorld check here: a collider that was disabled has left the world, yet its
            // partner must still hear the exit. DeliverTrigger decides for each side.
            case ContactKind::TriggerExit:
                DeliverTrigger(event.first, event.second, false);
                DeliverTrigger(event.second, event.first, false);
                break;
            case ContactKind::CollisionEnter:
                if (!BothInWorld(event.first, event.second)) break;
                DeliverCollision(event.first, event.second, event.relativeVelocity, event.point);
                // The sign flips so that each side gets its partner's velocity relative to its
                // own. If the first moves at 2 along x into a resting second, the first receives
                // (-2, 0, 0) and the second (2, 0, 0).
                DeliverCollision(event.second, event.first, -event.relativeVelocity, event.point);
                break;
        }
    }
    delivering_.clear();
}

// The key is directed, receiver first, so the two sides are tracked apart. If only A's object was
// active at the enter, only the pair (A, B) is stored and only A can get the exit.
void PhysicsWorld::DeliverTrigger(ObjectRef receiverRef, ObjectRef partnerRef, bool enter) {
    Collider* receiver = FindCollider(receiverRef);
    const PairKey key{Key(receiverRef), Key(partnerRef)};
    if (enter) {
        if (receiver == nullptr || FindCollider(partnerRef) == nullptr) return;
        const bool heard = NotifySide(
            *receiver, partnerRef, [](Component& component, Collider& other) { component.OnTriggerEnter(other); },
            "OnTriggerEnter");
        if (heard) entered_.insert(key);
        return;
    }
    // Every recorded exit clears its pair, delivered or not, so the set
    // never keeps pairs of colliders that are gone.
    if (entered_.erase(key) == 0) return;
    if (receiver == nullptr || FindCollider(partnerRef) == nullptr) return;
    NotifySide(
        *receiver, partnerRef, [](Component& component, Collider& other) { component.OnTriggerExit(other); },
        "OnTriggerExit");
}

// The Collision is built anew for every component called, so changes one makes to its copy do not
// reach the next.
void PhysicsWorld::DeliverCollision(ObjectRef receiverRef, ObjectRef partnerRef, glm::vec3 relativeVelocity,
                                    glm::vec3 point) {
    Collider* receiver = FindCollider(receiverRef);
    if (receiver == nullptr || FindCollider(partnerRef) == nullptr) return;
    NotifySide(
        *receiver, partnerRef,
        [relativeVelocity, point](Component& component, Collider& other) {
            Collision collision;
            collision.collider = &other;
            collision.gameObject = &other.gameObject();
            collision.rigidbody = other.attachedRigidbody();
            collision.relativeVelocity = relativeVelocity;
            collision.point = point;
            component.OnCollisionEnter(collision);
        },
        "OnCollisionEnter");
}

// Callbacks may destroy the receiver, its body or any component, so everything needed from
// `receiver` is turned into refs before the first call, and each ref is looked up again just
// before use. An active object counts as having heard the event even if none of its components is
// enabled.
template <class F>
bool PhysicsWorld::NotifySide(Collider& receiver, ObjectRef partnerRef, F&& callback, std::string_view phase) {
    // The collider's own object, then the object of its body when that is another.
    ObjectRef objects[2] = {receiver.gameObject().Ref(), ObjectRef{}};
    if (const Rigidbody* host = receiver.attachedRigidbody(); host != nullptr && &host->gameObject() != &receiver.gameObject()) {
        objects[1] = host->gameObject().Ref();
    }
    std::vector<ObjectRef> components;
    bool heard = false;
    for (const ObjectRef objectRef : objects) {
        auto* object = static_cast<GameObject*>(Object::Find(objectRef));
        if (object == nullptr || !object->activeInHierarchy()) continue;
        heard = true;
        components.clear();
        // A copy of the refs, since a callback may add or remove components and so change the list
        // itself.
        for (const auto& component : object->components()) components.push_back(component->Ref());
        for (const ObjectRef componentRef : components) {
            auto* component = static_cast<Component*>(Object::Find(componentRef));
            if (component == nullptr || !component->isActiveAndEnabled()) continue;
            // A callback before this one may have destroyed the partner.
            Collider* partner = FindCollider(partnerRef);
            if (partner == nullptr) return heard;
            Scene::Call(*component, [&](Component& c) { callback(c, *partner); }, phase);
        }
    }
    return heard;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                bool hitTriggers) const {
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    // Written as negated comparisons so that NaN is refused too. A direction of (0, 5, 0) has a
    // horizontal length of 0 and finds nothing.
    if (!(length > 1e-6f) || !(maxDistance > 0.0f) || !std::isfinite(maxDistance)) return std::nullopt;

    // Box2D reports fixtures in no particular order. Returning the fraction shortens the ray to
    // that hit, so whatever is accepted last is the nearest.
    class Closest final : public b2RayCastCallback {
    public:
        explicit Closest(bool triggers) : triggers_(triggers) {}
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
            if (fixture->IsSensor() && !triggers_) return -1.0f;  // look through it
            fixture_ = fixture;
            point_ = point;
            normal_ = normal;
            fraction_ = fraction;
            return fraction;  // only nearer hits from now on
        }
        b2Fixture* fixture_ = nullptr;
        b2Vec2 point_{0.0f, 0.0f};
        b2Vec2 normal_{0.0f, 0.0f};
        float fraction_ = 1.0f;

    private:
        bool triggers_;
    };

    const b2Vec2 from = GroundPlane::ToPlane(origin);
    // Dividing by the horizontal length makes maxDistance a distance on the plane: direction (3,
    // 7, 4) has length 5, so with maxDistance 10 the ray ends (6, 8) away from its start.
    const b2Vec2 to = from + (maxDistance / length) * b2Vec2(direction.x, direction.z);
    Closest closest(hitTriggers);
    world_->RayCast(&closest, from, to);
    if (closest.fixture_ == nullptr) return std::nullopt;
    RaycastHit hit;
    hit.collider = ColliderOf(closest.fixture_);
    hit.point = GroundPlane::FromPlane(closest.point_, origin.y);
    hit.normal = GroundPlane::DirectionFromPlane(closest.normal_);
    // The fraction is the share of the whole ray: 0.25 of a maxDistance of 10 is 2.5.
    hit.distance = closest.fraction_ * maxDistance;
    return hit;
}

}  // namespace platform
