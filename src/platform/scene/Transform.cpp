/*
 * Keeps each pose relative to the parent and derives world values by walking up the parent chain.
 * Pose writes change the local fields and then call Touch, which renews the transform's version.
 * WorldMatrix and InverseWorldMatrix rebuild their stored matrix only when the version it was made
 * at is out of date, so moving a parent needs no pass over its descendants. World setters convert
 * through the parent into local values. SetParent and Detach keep both sides of a link, parent_
 * and the parent's children_, in agreement.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace platform {

glm::quat Euler(float x, float y, float z) {
    const glm::quat qx = glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::quat Euler(glm::vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

glm::vec3 EulerAngles(const glm::quat& q) {
    // Inverse of Euler() (order z, x, y): read the angles off the rotation matrix.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; with R = Ry * Rx * Rz, row 1 col 2 is -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    // asin covers only -90 to 90 degrees, so Euler(100, 0, 0) reads back as the equal rotation
    // (80, 180, 180).
    float x = std::asin(sx);
    float y;
    float z;
    // Both atan2 calls below rely on a shared factor cos(x) cancelling out; near 90 degrees it
    // approaches zero and the ratios become noise.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Here y and z turn about the same axis and only their combination is known: Euler(90, 30,
        // 10) reads back as (90, 20, 0).
        z = 0.0f;
    }
    auto wrap = [](float radians) {
        float degrees = glm::degrees(radians);
        degrees = std::fmod(degrees, 360.0f);
        if (degrees < 0.0f) degrees += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself, which is outside the promised
        // range.
        if (degrees >= 359.9999f) degrees = 0.0f;
        return degrees;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

glm::quat LookRotation(glm::vec3 forward, glm::vec3 up) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1, 0, 0, 0);
    const glm::vec3 f = forward / length;
    // The order up x f makes a right-handed basis: forward +z with up +y gives right +x. A zero
    // `up` also ends in the fallback below.
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along `up`: any right axis will do.
        r = glm::cross(glm::abs(f.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1), f);
    }
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    glm::mat3 basis;
    basis[0] = r;
    basis[1] = u;
    basis[2] = f;
    return glm::normalize(glm::quat_cast(basis));
}

const glm::mat4& Transform::WorldMatrix() const {
    // Any change along the chain raises its largest version past the one
    // the matrix was made at.
    const std::uint64_t latest = chainVersion();
    if (latest != worldAt_) {
        // Applied right to left: scale, then rotate, then translate.
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        // The recursive call refreshes each stale ancestor first. If the parent has version 5 and
        // this transform 7, the matrix is stored at 7; moving the parent raises the chain to, say,
        // 8 and forces a rebuild.
        world_ = parent_ != nullptr ? parent_->WorldMatrix() * local : local;
        worldAt_ = latest;
    }
    return world_;
}

const glm::mat4& Transform::InverseWorldMatrix() const {
    // Must come first: it brings worldAt_ up to date for the comparison below.
    const glm::mat4& world = WorldMatrix();
    if (inverseWorldAt_ != worldAt_) {
        inverseWorld_ = glm::inverse(world);
        inverseWorldAt_ = worldAt_;
    }
    return inverseWorld_;
}

glm::mat4 Transform::localToWorldMatrix() const { return WorldMatrix(); }

glm::mat4 Transform::worldToLocalMatrix() const { return InverseWorldMatrix(); }

glm::vec3 Transform::position() const {
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(glm::vec3 position) {
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) is stored as local
    // (2, 0, 0).
    localPosition_ = parent_ != nullptr ? parent_->InverseTransformPoint(position) : position;
    Touch();
}

glm::quat Transform::rotation() const {
    return parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    rotation = glm::normalize(rotation);
    // Solves parent rotation * local = rotation for local; normalizing again keeps rounding errors
    // from building up.
    localRotation_ = parent_ != nullptr ? glm::normalize(glm::inverse(parent_->rotation()) * rotation) : rotation;
    Touch();
}

glm::vec3 Transform::lossyScale() const {
    return parent_ != nullptr ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(WorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(InverseWorldMatrix() * glm::vec4(world, 1.0f));
}

// A target at this transform's own position gives a zero direction, which sets the world rotation
// to identity.
void Transform::LookAt(glm::vec3 target, glm::vec3 up) { SetRotation(LookRotation(target - position(), up)); }

void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes, not the parent's.
    localRotation_ = glm::normalize(localRotation_ * Euler(eulerDegrees));
    Touch();
}

// True for the transform itself as well, which is how SetParent also refuses to make an object its
// own parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &other) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) at = at->parent_;
    return *at;
}

void Transform::Detach() {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
    Touch();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Returns before Detach, so setting the same parent again leaves the sibling order alone.
    if (parent == parent_) return;
    // A cycle would make the loops that walk up parent_, such as chainVersion and root, run
    // forever.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        Log::Error("[Transform] Cannot make '" + std::string(GetName()) + "' a child of its own descendant");
        return;
    }
    if (parent != nullptr && parent->gameObject().scene() != gameObject().scene()) {
        Log::Error("[Transform] Cannot parent '" + std::string(GetName()) + "' across scenes");
        return;
    }
    // World values are read while the old parent is still linked; after the switch they would be
    // computed through the new one.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();
    Detach();
    parent_ = parent;
    // Detach returns early for a root without renewing the version, so the new link needs its own
    // Touch.
    Touch();
    if (parent_ != nullptr) parent_->children_.push_back(this);
    gameObject().RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent_ != nullptr ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent scale of 2 becomes local 3. A zero parent component cannot
        // be divided out, so the world value is stored instead.
        localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
        Touch();
    }
    // A new parent can change whether the object is active in the hierarchy.
    if (Scene* scene = gameObject().scene()) {
        const bool isActive = gameObject().activeInHierarchy();
        // Runs after the pose is final, and only when the active state really changed.
        if (!wasActive && isActive) scene->Activate(gameObject());
        if (wasActive && !isActive) scene->Deactivate(gameObject());
    }
}

Transform* Transform::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->GetName() == head) {
            if (slash == std::string_view::npos) return child;
            // Siblings may share a name: for "Arm/Hand", when the first "Arm" has no "Hand", the
            // search goes on to the next "Arm".
            if (Transform* found = child->Find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

std::size_t Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions after removal: moving A to 1 in [A, B, C] gives [B, A, C]. Larger
    // values mean the end.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) SetSiblingIndex(parent_->children_.size());
}

}  // namespace platform
