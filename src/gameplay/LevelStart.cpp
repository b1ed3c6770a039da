/*
 * Runs as a level instance wakes, handing its start, drop area and base to the player, cart and
 * arrows. The three steps are independent, and the player and cart must already have registered
 * their instances.
 */
#include "gameplay/LevelStart.h"

#include "gameplay/BaseContainer.h"
#include "gameplay/Cart.h"
#include "gameplay/PlayerController.h"
#include "gameplay/TargetArrow.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sr {

void LevelStart::Awake() {
    if (const platform::Transform* start = playerStart.Get()) {
        if (PlayerController* player = PlayerController::instance.Get()) {
            // Only x and z come from the level; the player keeps its own height.
            const glm::vec3 at(start->position().x, player->transform().position().y, start->position().z);
            const glm::quat facing(1.0f, 0.0f, 0.0f, 0.0f);
            if (platform::Rigidbody* body = player->rb.Get()) {
                body->SetPosition(at);
                body->SetRotation(facing);
                // Clears leftover speed, which would carry the player off the start.
                body->SetVelocity(glm::vec3(0.0f));
            } else {
                player->transform().SetPosition(at);
                player->transform().SetRotation(facing);
            }
        }
    }
    // Both ends are required; otherwise the cart keeps its previous pair.
    if (Cart* cart = Cart::instance.Get(); cart != nullptr && dropA && dropB) cart->startPos = {dropA, dropB};
    if (const BaseContainer* own = base.Get()) {
        if (platform::Scene* scene = gameObject().scene()) {
            for (TargetArrow* arrow : scene->FindObjectsOfType<TargetArrow>()) arrow->target = &own->transform();
        }
    }
}

}  // namespace sr
