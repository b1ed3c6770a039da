#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sr {

class AddCapacity;

// The slot grid of the cart's load: `length` layers of `height` rows of
// `width` markers above the cart, one per pack it can carry. The layer count
// follows the capacity upgrade (level + 2, at least 1): 63 slots at level 1,
// one layer of 21 more per level. Built on creation and on every AddCapacity;
// markers of earlier builds stay in the scene, only the newest are referenced.
//
// Geometry: layers stack up along world y, rows step along +x, columns along
// -z. The x offset centres `width` markers although rows run along x, which
// the placement of `pickupSpawn` is authored against.
class PickupSpawner final : public platform::Cloneable<PickupSpawner> {
public:
    using Row = std::vector<platform::Handle<platform::Transform>>;
    using Layer = std::vector<Row>;

    // Size of one slot along world x, y and z.
    glm::vec3 dimensions{0.5f, 0.5f, 0.5f};
    int width = 7;
    int length = 1;
    int height = 3;
    // Anchor of the block; the markers are its children. Its own transform when unset.
    platform::Handle<platform::Transform> pickupSpawn;
    // Copied for every slot; an empty object stands in when unset.
    platform::Handle<platform::GameObject> markerTemplate;
    // The layer last built.
    Layer block;
    // Every marker of the current build, [layer][row][column].
    std::vector<Layer> packCollection;

    PickupSpawner() = default;

    // The layer count for a capacity upgrade level.
    static int LayersFor(int capacityLevel);

    // Builds packCollection afresh at the anchor's current place.
    void RebuildCart();
    // On AddCapacity: re-reads the capacity level and rebuilds.
    void IncreaseCapacity(const AddCapacity& record);

    int GetWidth() const { return width; }
    int GetLength() const { return length; }
    int GetHeight() const { return height; }
    // Slots of the current build.
    int Capacity() const { return width * height * length; }

    void Awake() override;

private:
    int ReadLayerCount() const;
    Subscriptions subscriptions_;
};

}  // namespace sr
