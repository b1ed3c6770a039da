#include "gameplay/Item.h"

#include <algorithm>
#include <optional>
#include <string>

#include "gameplay/Backpack.h"
#include "gameplay/PlayerController.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

namespace sr {

void Item::OnCollisionEnter(const platform::Collision& collision) {
    // The player's body may touch with a collider on a child (the cart), so
    // the body's object counts as well as the collider's own.
    const platform::GameObject* const body =
        collision.rigidbody != nullptr ? &collision.rigidbody->gameObject() : nullptr;
    const bool byPlayer =
        (body != nullptr && body->GetComponent<PlayerController>() != nullptr) ||
        (collision.gameObject != nullptr && collision.gameObject->GetComponent<PlayerController>() != nullptr);
    if (byPlayer) TakeToDestination();
}

void Item::TakeToDestination() {
    if (!IsAlive) return;
    Backpack* const backpack = Backpack::instance.Get();
    if (backpack == nullptr) {
        platform::Log::Warning("[Item] There is no backpack to take " + std::string(GetName()));
        return;
    }
    const platform::GameObject* const original = cube.Get();
    platform::Scene* const scene = gameObject().scene();
    if (original == nullptr || scene == nullptr) {
        platform::Log::Warning("[Item] " + std::string(GetName()) + " has no cube to store");
        return;
    }
    platform::GameObject& copy = scene->Instantiate(*original, transform().position(), transform().rotation());
    Item* const stored = copy.GetComponent<Item>();
    if (stored == nullptr) {
        platform::Log::Warning("[Item] The cube of " + std::string(GetName()) + " carries no Item");
        scene->Destroy(copy);
        return;
    }
    myItem = stored;
    copy.SetActive(false);
    IsAlive = false;
    // TryAddItem rather than a zero-vector test: a copy whose place in its
    // cell is the cell's origin went in all the same and must fly.
    const std::optional<glm::vec3> placed = backpack->TryAddItem(*stored);
    end = placed.value_or(glm::vec3(0.0f));
    if (!placed) return;
    destination = &backpack->transform();
    MovePickupItem(transform().position());
}

void Item::MovePickupItem(glm::vec3 start) { StartRoutine(Fly(start), "Item.Fly"); }

platform::Routine Item::Fly(glm::vec3 start) {
    float t = 0.0f;
    while (true) {
        // Tested before advancing: fifty single-precision steps of 0.02 stay
        // just below 1, so the good takes a 51st step, held at the backpack.
        if (t >= 1.0f) {
            if (Item* const stored = myItem.Get()) stored->transform().SetLocalPosition(end);
            gameObject().SetActive(false);
            if (Item* const stored = myItem.Get()) stored->gameObject().SetActive(true);
            co_return;
        }
        t += platform::Time::fixedDeltaTime();
        // Re-read every step: the backpack moves with the player.
        const glm::vec3 target = destination.Get() != nullptr ? destination->position() : start;
        const float progress = std::min(t, 1.0f);
        transform().SetPosition(start + (target - start) * progress +
                                glm::vec3(0.0f, pickupTrajectory.Evaluate(t), 0.0f));
        co_await platform::WaitForFixedUpdate();
    }
}

}  // namespace sr
