#include "gameplay/PickupDisplay.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "foundation/events/StoreRunRecords.h"
#include "gameplay/Cart.h"
#include "gameplay/LevelManager.h"
#include "gameplay/RequestFeedback.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace sr {

void PickupDisplay::Awake() {
    collider = gameObject().GetComponent<platform::SphereCollider>();
    scaleTimeToAnimationCurve = 1.0f / animationTime;
}

void PickupDisplay::OnTriggerEnter(platform::Collider& other) {
    // Only the cart's own collider takes goods; the player's body and loose packs do not.
    Cart* const cart = other.gameObject().GetComponent<Cart>();
    if (cart == nullptr) return;
    // The level's list forgets the good even when the cart cannot take it now.
    if (LevelManager* const level = LevelManager::instance.Get()) {
        std::erase(level->pickups, platform::Handle<PickupDisplay>(this));
    }
    const Cart* const current = Cart::instance.Get() != nullptr ? Cart::instance.Get() : cart;
    if (current->isFull) return;

    RequestFeedback(FeedbackEventType::ItemCollected, 1.0f);
    if (auto* sphere = collider.Get()) sphere->SetEnabled(false);
    destination = cart->GetPickupDestination();
    startScale = transform().localScale();
    MovePickupItem(transform().position());
    PickupCollectionUpdated::Raise(type, platform::Handle<PickupDisplay>(this));
    AddProgress::Raise(type == PickupType::FoodPack ? 2 : 1);
}

void PickupDisplay::MovePickupItem(glm::vec3 start) { StartRoutine(Fly(start), "PickupDisplay.Fly"); }

void PickupDisplay::DisablePickup() { gameObject().SetActive(false); }

platform::Routine PickupDisplay::Fly(glm::vec3 start) {
    const glm::quat restingRotation = transform().localRotation();
    const glm::quat tumble = glm::angleAxis(0.09f, glm::vec3(0.0f, 0.0f, 1.0f));
    float t = 0.0f;
    while (true) {
        if (t >= animationTime) {
            transform().SetLocalRotation(restingRotation);
            DisablePickup();
            co_return;
        }
        t += platform::Time::fixedDeltaTime();
        // Re-read every step: the good chases the moving cart. The position is
        // deliberately not normalized by the flight time, so the good is hidden
        // about two thirds of the way there.
        const glm::vec3 target = destination.Get() != nullptr ? destination->position() : start;
        const float progress = std::min(t, 1.0f);
        transform().SetRotation(tumble * transform().rotation());
        transform().SetLocalScale(pickupScale.Evaluate(t) * startScale);
        transform().SetPosition(start + (target - start) * progress +
                                glm::vec3(0.0f, pickupTrajectory.Evaluate(t / 0.65f), 0.0f));
        co_await platform::WaitForFixedUpdate();
    }
}

}  // namespace sr
