/*
 * Ties a component's Transform to a Box2D body and keeps the two in agreement around each physics
 * step. While a body exists it holds the live velocity and plane pose; without one, the stored
 * fields do, and they seed the next body. BeforeStep carries script moves and pending MovePosition
 * or MoveRotation targets into the body, and AfterStep writes the result back. The synced fields
 * record what both sides last agreed on, so whatever changes the pose on purpose must refresh
 * them.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/GroundPlane.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {
namespace {
// The shortest turn from `from` to `to`, in radians.
float AngleBetween(float from, float to) {
    // The remainder lies between -pi and pi. From 3.0 to -3.0 the plain difference is -6.0, but
    // the result is about 0.28, the short way round.
    float delta = std::remainder(to - from, 2.0f * b2_pi);
    // An infinite or NaN angle means no turn, so that no NaN gets into the body's angular
    // velocity.
    if (!std::isfinite(delta)) delta = 0.0f;
    return delta;
}
}  // namespace

// Takes the settings and the current velocities, read through the accessors so that a source with
// a body gives its live values. The body and pending moves are not copied; the copy makes its own
// body in OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Cloneable<Rigidbody>(other),
      isKinematic_(other.isKinematic_),
      freezeRotation_(other.freezeRotation_),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      velocity_(other.velocity()),
      angularVelocity_(other.angularVelocity()) {}

// The colliders are detached but not attached elsewhere, unlike in OnDisable, where they look for
// another body.
Rigidbody::~Rigidbody() { ReleaseBody(false); }

void Rigidbody::OnEnable() { CreateBody(); }

void Rigidbody::OnDisable() { ReleaseBody(true); }

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic == isKinematic_) return;
    isKinematic_ = isKinematic;
    if (body_ == nullptr) return;
    // Changing the type makes Box2D recompute the mass from the shapes, so the set mass has to be
    // applied again.
    body_->SetType(isKinematic_ ? b2_kinematicBody : b2_dynamicBody);
    ApplyMass();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (freeze) angularVelocity_ = 0.0f;
    if (body_ == nullptr) return;
    // This too resets Box2D's mass data, hence the ApplyMass below.
    body_->SetFixedRotation(freeze);
    if (freeze) body_->SetAngularVelocity(0.0f);
    ApplyMass();
}

void Rigidbody::SetMass(float mass) {
    // The negated comparison refuses NaN along with zero and negative values.
    if (!(mass > 0.0f)) {
        Log::Warning("[Physics] Mass of '" + std::string(GetName()) + "' must be positive; kept " +
                     std::to_string(mass_));
        return;
    }
    mass_ = mass;
    ApplyMass();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(0.0f, drag);
    if (body_ != nullptr) body_->SetLinearDamping(drag_);
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(0.0f, drag);
    if (body_ != nullptr) body_->SetAngularDamping(angularDrag_);
}

// The body is the authority while it exists, since collisions and drag change its velocity without
// touching velocity_.
glm::vec3 Rigidbody::velocity() const {
    if (body_ == nullptr) return {velocity_.x, 0.0f, velocity_.z};
    return GroundPlane::DirectionFromPlane(body_->GetLinearVelocity());
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    velocity_ = {velocity.x, 0.0f, velocity.z};
    if (body_ != nullptr) body_->SetLinearVelocity(GroundPlane::ToPlane(velocity_));
}

float Rigidbody::angularVelocity() const {
    if (body_ == nullptr) return angularVelocity_;
    return GroundPlane::YawRateFromAngularSpeed(body_->GetAngularVelocity());
}

// The field keeps the scene's sign and only the body gets Box2D's: a yaw rate of 2 is stored as 2
// and set as -2. With rotation frozen, the request becomes 0.
void Rigidbody::SetAngularVelocity(float yawRate) {
    angularVelocity_ = freezeRotation_ ? 0.0f : yawRate;
    if (body_ != nullptr) body_->SetAngularVelocity(GroundPlane::AngularSpeedFromYawRate(angularVelocity_));
}

glm::vec3 Rigidbody::position() const {
    const glm::vec3 own = transform().position();
    if (body_ == nullptr) return own;
    return GroundPlane::FromPlane(body_->GetPosition(), own.y);
}

glm::quat Rigidbody::rotation() const {
    const glm::quat own = transform().rotation();
    if (body_ == nullptr) return own;
    return GroundPlane::WithYaw(own, GroundPlane::YawFromAngle(body_->GetAngle()));
}

// Teleports Transform and body together, then remembers the pose so that BeforeStep does not take
// it for a script's move.
void Rigidbody::SetPosition(glm::vec3 position) {
    transform().SetPosition(position);
    if (body_ != nullptr) body_->SetTransform(GroundPlane::ToPlane(position), body_->GetAngle());
    RememberTransform();
}

void Rigidbody::SetRotation(glm::quat rotation) {
    transform().SetRotation(rotation);
    if (body_ != nullptr) {
        body_->SetTransform(body_->GetPosition(), GroundPlane::AngleFromYaw(GroundPlane::YawOf(rotation)));
        // Without this, AfterStep would see a changed angle and rewrite a rotation that was just
        // set.
        syncedAngle_ = body_->GetAngle();
    }
    RememberTransform();
}

// With a body the target only waits for the next step, and a later call before then replaces it.
// Without one there is nothing to step, so the Transform moves at once.
void Rigidbody::MovePosition(glm::vec3 position) {
    if (body_ == nullptr) {
        transform().SetPosition(position);
        return;
    }
    movePosition_ = position;
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    if (body_ == nullptr) {
        transform().SetRotation(rotation);
        return;
    }
    moveRotation_ = rotation;
}

void Rigidbody::CreateBody() {
    if (body_ != nullptr) return;
    Scene* scene = gameObject().scene();
    if (scene == nullptr) return;
    PhysicsWorld& world = scene->System<PhysicsWorld>();
    if (world.locked()) {
        Log::Error("[Physics] The body of '" + std::string(GetName()) + "' cannot enter the world during a step");
        return;
    }
    const Transform& t = transform();
    b2BodyDef definition;
    definition.type = isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
    definition.position = GroundPlane::ToPlane(t.position());
    definition.angle = GroundPlane::AngleFromYaw(GroundPlane::YawOf(t.rotation()));
    // The velocities saved by ReleaseBody, or set while there was no body, carry over into the new
    // one.
    definition.linearVelocity = GroundPlane::ToPlane(velocity_);
    definition.angularVelocity = freezeRotation_ ? 0.0f : GroundPlane::AngularSpeedFromYawRate(angularVelocity_);
    definition.linearDamping = drag_;
    definition.angularDamping = angularDrag_;
    definition.fixedRotation = freezeRotation_;
    // A sleeping body would miss a trigger moved onto it; the game has few bodies.
    definition.allowSleep = false;
    definition.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world.world().CreateBody(&definition);
    world_ = &world;
    world.AddBody(*this);
    syncedAngle_ = body_->GetAngle();
    RememberTransform();
    ApplyMass();

    // Colliders that entered before this body (earlier components, or a
    // body further up) now belong to it.
    for (Collider* collider : gameObject().GetComponentsInChildren<Collider>()) {
        // Only colliders whose nearest body has changed are rebuilt; one below a nearer Rigidbody
        // keeps its place.
        if (collider->inWorld() && collider->host_ != collider->FindHost()) collider->Rebuild();
    }
}

void Rigidbody::ReleaseBody(bool rehost) {
    if (body_ == nullptr) return;
    if (world_->locked()) {
        Log::Error("[Physics] The body of '" + std::string(GetName()) + "' cannot leave the world during a step");
        return;
    }
    // Must come before the body is destroyed: the accessors read from it while body_ is set.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    // Collected first because Detach changes the fixture list, and detached before DestroyBody,
    // which frees the fixtures the colliders still point at.
    std::vector<Collider*> hosted;
    for (b2Fixture* fixture = body_->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        hosted.push_back(reinterpret_cast<Collider*>(fixture->GetUserData().pointer));
    }
    for (Collider* collider : hosted) collider->Detach();
    PhysicsWorld& world = *world_;
    world.RemoveBody(*this);
    world.world().DestroyBody(body_);
    body_ = nullptr;
    world_ = nullptr;
    movePosition_.reset();
    moveRotation_.reset();
    moving_ = false;
    if (!rehost) return;
    // By now body_ is null, so the colliders cannot end up on the old body again. Those that are
    // inactive or disabled stay out of the world.
    for (Collider* collider : hosted) {
        if (collider->isActiveAndEnabled()) collider->Attach();
    }
}

void Rigidbody::ApplyMass() {
    if (body_ == nullptr || body_->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from the shapes' density; scale it to the set total,
    // keeping the shapes' distribution for the rotational inertia.
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    // Without shapes that have mass there is nothing to scale.
    if (data.mass <= 0.0f) return;
    // If the shapes add up to 4 and the set mass is 10, the ratio is 2.5 and an inertia of 2
    // becomes 5. The centre of mass stays where it is.
    const float ratio = mass_ / data.mass;
    data.mass = mass_;
    data.I *= ratio;
    body_->SetMassData(&data);
}

// Reads back what the Transform reports instead of keeping the value written, because BeforeStep
// compares exactly and a rounding difference would pass for a move.
void Rigidbody::RememberTransform() {
    syncedPosition_ = transform().position();
    syncedRotation_ = transform().rotation();
}

// Script teleports are applied first, so that a pending move is measured from the new pose.
// Expects a body and, for pending moves, a step above zero.
void Rigidbody::BeforeStep(float step) {
    const Transform& t = transform();
    const glm::vec3 position = t.position();
    const glm::quat rotation = t.rotation();
    // Exact comparison: the physics wrote these values itself after the last
    // step, so any difference is a script's move.
    if (position != syncedPosition_ || rotation != syncedRotation_) {
        body_->SetTransform(GroundPlane::ToPlane(position), GroundPlane::AngleFromYaw(GroundPlane::YawOf(rotation)));
        syncedAngle_ = body_->GetAngle();
        syncedPosition_ = position;
        syncedRotation_ = rotation;
    }
    if (!movePosition_ && !moveRotation_) return;
    moving_ = true;
    // Kept for AfterStep, since the velocity set below serves this one step only.
    velocityBeforeMove_ = velocity();
    angularVelocityBeforeMove_ = angularVelocity();
    if (movePosition_) {
        const b2Vec2 target = GroundPlane::ToPlane(*movePosition_);
        // The speed that covers the distance in one step: 0.5 units with a step of 0.02 gives 25
        // units per second. A dynamic body can still be stopped by what it hits on the way.
        body_->SetLinearVelocity((1.0f / step) * (target - body_->GetPosition()));
    }
    if (moveRotation_) {
        const float target = GroundPlane::AngleFromYaw(GroundPlane::YawOf(*moveRotation_));
        body_->SetAngularVelocity(AngleBetween(body_->GetAngle(), target) / step);
    }
}

void Rigidbody::AfterStep() {
    if (moving_) {
        // A kinematic body meets nothing that could stop it: land exactly.
        if (isKinematic_) {
            // An axis without a target keeps what the step produced.
            const b2Vec2 p = movePosition_ ? GroundPlane::ToPlane(*movePosition_) : body_->GetPosition();
            const float a = moveRotation_ ? GroundPlane::AngleFromYaw(GroundPlane::YawOf(*moveRotation_))
                                          : body_->GetAngle();
            body_->SetTransform(p, a);
        }
        // Puts back the velocity from before the move; otherwise the body would coast on at the
        // speed of the move.
        body_->SetLinearVelocity(GroundPlane::ToPlane(velocityBeforeMove_));
        body_->SetAngularVelocity(GroundPlane::AngularSpeedFromYawRate(angularVelocityBeforeMove_));
        movePosition_.reset();
        moveRotation_.reset();
        moving_ = false;
    }
    Transform& t = transform();
    const b2Vec2 p = body_->GetPosition();
    const glm::vec3 position = t.position();
    // Written only when it differs, so a body at rest leaves its Transform untouched.
    if (p.x != position.x || p.y != position.z) t.SetPosition(GroundPlane::FromPlane(p, position.y));
    const float angle = body_->GetAngle();
    // Compared with the last synced angle and not with the Transform's yaw, because a trip through
    // degrees and a quaternion may not return the same float.
    if (angle != syncedAngle_) {
        t.SetRotation(GroundPlane::WithYaw(t.rotation(), GroundPlane::YawFromAngle(angle)));
        syncedAngle_ = angle;
    }
    RememberTransform();
}

}  // namespace platform
