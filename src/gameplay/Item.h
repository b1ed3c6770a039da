#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/async/Routine.h"
#include "platform/core/Curve.h"
#include "platform/core/Handle.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sr {

// A good for the backpack. When the player bumps into it, a hidden copy of
// `cube` is made and handed to the backpack; when the backpack has room the
// good flies to it for one second, disappears and the copy shows up in its
// cell. Alive -> taken (no longer alive, flying 1 s) -> replaced by its
// stored copy. Taken only once; a good the backpack has no room for is used
// up all the same, and its copy stays hidden and unstored.
class Item final : public platform::Cloneable<Item> {
public:
    // Size in backpack cells along each axis.
    int x = 1;
    int y = 1;
    int z = 1;
    // Ids of the backpack cells the item holds; filled by the backpack.
    std::vector<int> slots;
    // Authored with the good; the flight does not scale it.
    platform::Curve pickupScale;
    // Height added over flight time (0 ... 1 s).
    platform::Curve pickupTrajectory = platform::Curve::Linear({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}});
    // The backpack, set when taken.
    platform::Handle<platform::Transform> destination;
    // Local position of the stored copy inside its cell.
    glm::vec3 end{0.0f};
    // What is instantiated as the stored copy; must carry an Item.
    platform::Handle<platform::GameObject> cube;
    bool IsAlive = true;
    // The stored copy, once taken.
    platform::Handle<Item> myItem;

    Item() = default;
    Item(int x, int y, int z) : x(x), y(y), z(z) {}

    // Takes the good into the backpack, once: copies `cube` at the good's
    // pose, hides the copy, marks the good no longer alive and stores the copy
    // (Backpack::TryAddItem). When the copy went in, the good flies to the
    // backpack. Without a backpack or a usable `cube` it warns and stays alive.
    void TakeToDestination();
    // Starts the flight from world position `start` towards `destination`,
    // one step per physics step; the first step runs at once.
    void MovePickupItem(glm::vec3 start);

    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    platform::Routine Fly(glm::vec3 start);
};

}  // namespace sr
