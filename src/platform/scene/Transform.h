#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Component.h"

namespace platform {

// Euler angles in degrees to a rotation, applied z, then x, then y (the
// engine's convention: yaw around y is outermost).
glm::quat Euler(float x, float y, float z);
glm::quat Euler(glm::vec3 degrees);
// Back to degrees in [0, 360).
glm::vec3 EulerAngles(const glm::quat& rotation);
// The rotation whose forward (+z) axis looks along `forward`, with `up` as
// close to up as possible. Identity for a zero direction.
glm::quat LookRotation(glm::vec3 forward, glm::vec3 up = glm::vec3(0, 1, 0));

// Position, rotation and scale of a scene object, relative to its parent.
// Every scene object has exactly one, as its first component. World values
// are computed through the parent chain when read.
class Transform final : public Component {
public:
    Transform() = default;

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec3 position) {
        localPosition_ = position;
        Touch();
    }
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(glm::quat rotation) {
        localRotation_ = glm::normalize(rotation);
        Touch();
    }
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(glm::vec3 scale) {
        localScale_ = scale;
        Touch();
    }
    glm::vec3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void SetLocalEulerAngles(glm::vec3 degrees) {
        localRotation_ = Euler(degrees);
        Touch();
    }

    glm::vec3 position() const;
    void SetPosition(glm::vec3 position);
    glm::quat rotation() const;
    void SetRotation(glm::quat rotation);
    glm::vec3 eulerAngles() const { return EulerAngles(rotation()); }
    void SetEulerAngles(glm::vec3 degrees) { SetRotation(Euler(degrees)); }
    // The product of the scales up the chain (exact only without rotated, skewing parents).
    glm::vec3 lossyScale() const;
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }
    glm::vec3 InverseTransformDirection(glm::vec3 world) const { return glm::inverse(rotation()) * world; }

    // Turns so that forward points at `target`.
    void LookAt(glm::vec3 target, glm::vec3 up = glm::vec3(0, 1, 0));
    void Rotate(glm::vec3 eulerDegrees);

    Transform* parent() const { return parent_; }
    // Changes with every write of a local value or of the parent (even one
    // that writes what was there), and no two states of any transforms of the
    // process share one, a copy's included: an equal version means nothing
    // was written since it was read.
    std::uint64_t version() const { return version_.value; }
    // The largest version along the chain from this transform up to its
    // root: every write renews the written transform's version from one
    // counter (a new parent renews the child's), so any change along the
    // chain raises it.
    std::uint64_t chainVersion() const {
        std::uint64_t latest = version_.value;
        for (const Transform* at = parent_; at != nullptr; at = at->parent_) {
            latest = at->version_.value > latest ? at->version_.value : latest;
        }
        return latest;
    }
    // Makes `parent` (null: the scene root) the parent, appended as its last
    // child. With `worldPositionStays` the world pose is kept, else the local
    // values are kept. A parent inside this object's own subtree is refused.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // The child with that name, or a path of names separated by '/'; null when none.
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& root();

private:
    friend class GameObject;
    friend class Scene;
    friend class Templates;

    void Detach();
    void Touch() { version_ = Version(); }
    // The world matrix, worked out again only when this transform or one
    // above it was written since (WorldMatrix in Transform.cpp).
    const glm::mat4& WorldMatrix() const;
    // Its inverse, kept the same way.
    const glm::mat4& InverseWorldMatrix() const;

    // A fresh number from the process's one counter on every construction,
    // copy or assignment.
    struct Version {
        Version() : value(++last) {}
        Version(const Version&) : value(++last) {}
        Version& operator=(const Version&) {
            value = ++last;
            return *this;
        }
        std::uint64_t value;
        static inline std::uint64_t last = 0;
    };

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Version version_;
    // The last world matrix worked out, and the largest version along the
    // chain of parents it was worked out at (0: none yet; versions start at 1).
    mutable glm::mat4 world_{1.0f};
    mutable std::uint64_t worldAt_ = 0;
    mutable glm::mat4 inverseWorld_{1.0f};
    mutable std::uint64_t inverseWorldAt_ = 0;
};

}  // namespace platform
