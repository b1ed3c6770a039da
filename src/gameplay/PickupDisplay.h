#pragma once

#include <glm/vec3.hpp>

#include "foundation/core/IPooledObject.h"
#include "foundation/events/PickupType.h"
#include "platform/core/Curve.h"
#include "platform/core/Handle.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace sr {

// A good on a shelf. When a cart's collider enters its trigger sphere it is
// taken: it flies towards the cart for `animationTime` seconds and vanishes,
// and the cart adds a pack of its kind (PickupCollectionUpdated). On the
// shelf -> flying (trigger off) -> inactive for the rest of the level. A
// good touched while the cart is full only leaves the level's list.
class PickupDisplay final : public platform::Cloneable<PickupDisplay>, public IPooledObject {
public:
    PickupType type = PickupType::SmallShelfItemPack;
    // Scale factor over flight time in seconds (0 ... 0.65).
    platform::Curve pickupScale = platform::Curve::Linear(0.0f, 1.0f, 0.65f, 0.2f);
    // Height added over normalized flight time (0 ... 1).
    platform::Curve pickupTrajectory = platform::Curve::Linear({{0.0f, 0.0f}, {0.5f, 1.5f}, {1.0f, 0.0f}});
    // The good's own trigger sphere, taken on creation.
    platform::Handle<platform::SphereCollider> collider;
    // The cart's pickup destination, set when taken.
    platform::Handle<platform::Transform> destination;
    float animationTime = 0.65f;
    float scaleTimeToAnimationCurve = 0.0f;
    glm::vec3 startScale{1.0f};

    PickupDisplay() = default;
    explicit PickupDisplay(PickupType type) : type(type) {}

    void OnPooled() override {}

    // Starts the flight from world position `start` towards `destination`,
    // one step per physics step; the first step runs at once.
    void MovePickupItem(glm::vec3 start);
    // Deactivates the good's object.
    void DisablePickup();

    void Awake() override;
    void OnTriggerEnter(platform::Collider& other) override;

private:
    platform::Routine Fly(glm::vec3 start);
};

}  // namespace sr
