/*
 * Puts a component's shape into the physics world while it is enabled and takes it out again.
 * Attach hangs the fixture on the nearest Rigidbody up the hierarchy, or on a static body it
 * creates for itself, and Detach undoes exactly that. Setting changes go through both in turn, by
 * way of Rebuild. Neither may run during a physics step, when the world is locked.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <cstdint>
#include <string>

#include <box2d/box2d.h>

#include "platform/log/Log.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

// The world, fixture and body pointers keep their null defaults, so the copy never shares the
// original's shape.
Collider::Collider(const Collider& other) : Component(other), isTrigger_(other.isTrigger_), center_(other.center_) {}

Collider::~Collider() { Detach(); }

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger == isTrigger_) return;
    isTrigger_ = isTrigger;
    Rebuild();
}

void Collider::SetCenter(glm::vec3 center) {
    if (center == center_) return;
    center_ = center;
    Rebuild();
}

void Collider::OnEnable() { Attach(); }

void Collider::OnDisable() { Detach(); }

void Collider::Rebuild() {
    // A collider outside the world only stores its new setting; the next Attach reads it.
    if (fixture_ == nullptr) return;
    Detach();
    Attach();
}

// Starts at the collider's own object and walks up through the parents, passing over a Rigidbody
// that is not in the world.
Rigidbody* Collider::FindHost() const {
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        if (auto* body = at->gameObject().GetComponent<Rigidbody>(); body != nullptr && body->inWorld()) return body;
    }
    return nullptr;
}

void Collider::Attach() {
    if (fixture_ != nullptr) return;
    Scene* scene = gameObject().scene();
    if (scene == nullptr) return;  // template objects stay out of every world
    PhysicsWorld& world = scene->System<PhysicsWorld>();
    if (world.locked()) {
        Log::Error("[Physics] The collider of '" + std::string(GetName()) + "' cannot enter the world during a step");
        return;
    }

    const Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const glm::vec3 scale = t.lossyScale();
    const float angle = GroundPlane::AngleFromYaw(GroundPlane::YawOf(rotation));

    Rigidbody* host = FindHost();
    b2Body* body = host != nullptr ? host->body_ : nullptr;
    if (body == nullptr) {
        b2BodyDef definition;
        definition.type = b2_staticBody;
        definition.position = GroundPlane::ToPlane(position);
        definition.angle = angle;
        ownBody_ = world.world().CreateBody(&definition);
        body = ownBody_;
    }

    // Placed through the world pose, so a collider on a child of its body
    // lands where the scene shows it.
    const b2Vec2 local = b2MulT(body->GetTransform(), GroundPlane::ToPlane(t.TransformPoint(center_)));
    ShapePlacement placement;
    placement.center = {local.x, local.y};
    // Relative to the body, so it comes to 0 on a static body just made with the same angle.
    placement.angle = angle - body->GetAngle();
    placement.scale = {std::abs(scale.x), std::abs(scale.z)};

    b2FixtureDef definition;
    definition.isSensor = isTrigger_;
    // Triggers add no mass: a body's mass comes from its solid shapes only.
    definition.density = isTrigger_ ? 0.0f : 1.0f;
    // Bodies driven by velocity slide along walls instead of sticking to them.
    definition.friction = 0.0f;
    definition.restitution = 0.0f;
    // Leads from a Box2D fixture back to its collider.
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixture_ = CreateShape(*body, placement, definition);
    if (fixture_ == nullptr) {
        Log::Warning("[Physics] The collider of '" + std::string(GetName()) + "' could not be created");
        // Without a fixture the static body would stay behind empty, and Detach would not remove
        // it because world_ is still null.
        if (ownBody_ != nullptr) world.world().DestroyBody(ownBody_);
        ownBody_ = nullptr;
        return;
    }
    world_ = &world;
    host_ = ownBody_ == nullptr ? host : nullptr;
    placedPosition_ = position;
    placedRotation_ = rotation;
    placedScale_ = scale;
    world.AddCollider(*this);
    // Comes after the fixture exists, so the body's mass can take the new shape into account.
    if (host_ != nullptr) host_->ApplyMass();
}

void Collider::Detach() {
    if (world_ == nullptr) return;
    PhysicsWorld& world = *world_;
    if (world.locked()) {
        // Box2D would free the fixture under its own feet; nothing of ours runs there.
        Log::Error("[Physics] The collider of '" + std::string(GetName()) + "' cannot leave the world during a step");
        return;
    }
    world.RemoveCollider(*this);
    // Destroying the fixture ends its contacts, which Box2D reports as it goes.
    if (fixture_ != nullptr) fixture_->GetBody()->DestroyFixture(fixture_);
    fixture_ = nullptr;
    if (ownBody_ != nullptr) world.world().DestroyBody(ownBody_);
    ownBody_ = nullptr;
    // Kept in a local because host_ is cleared before the mass is worked out again without this
    // shape.
    Rigidbody* host = host_;
    host_ = nullptr;
    world_ = nullptr;
    if (host != nullptr) host->ApplyMass();
}

// Expects a collider with its own static body, which it moves without re-creating the fixture.
bool Collider::FollowTransform(TransformStamp& placed) {
    const Transform& t = transform();
    // Most static colliders never move: settle those by comparisons alone.
    if (placed.Matches(t)) return false;
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    const glm::vec3 scale = t.lossyScale();
    // Returns before `placed` is renewed, so the change is still seen until a rebuild records the
    // new scale.
    if (scale != placedScale_) return true;
    // Renewed even when the pose turns out equal, so the next call can settle by the stamp alone.
    placed.Capture(t);
    if (position == placedPosition_ && rotation == placedRotation_) return false;
    ownBody_->SetTransform(GroundPlane::ToPlane(position), GroundPlane::AngleFromYaw(GroundPlane::YawOf(rotation)));
    placedPosition_ = position;
    placedRotation_ = rotation;
    return false;
}

}  // namespace platform
