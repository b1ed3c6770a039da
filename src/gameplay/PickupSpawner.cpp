/*
 * Builds the grid of slot markers from the stored capacity level. Awake and each AddCapacity
 * follow the same path: read the level, store the layer count in length, rebuild. The record's
 * contents are ignored, so the new level must be in CapacitySavable before AddCapacity is raised.
 */
#include "gameplay/PickupSpawner.h"

#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/GameState.h"
#include "platform/scene/Scene.h"

namespace sr {

int PickupSpawner::LayersFor(int capacityLevel) {
    // Level -1 still gives one layer by the sum; from -2 down the sum is 0 or less and is raised
    // to 1.
    const int layers = capacityLevel + 2;
    return layers <= 0 ? 1 : layers;
}

int PickupSpawner::ReadLayerCount() const { return LayersFor(GameState::Default().Get<CapacitySavable>().Value()); }

void PickupSpawner::Awake() {
    length = ReadLayerCount();
    subscriptions_.Add<&PickupSpawner::IncreaseCapacity>(this);
    RebuildCart();
}

void PickupSpawner::IncreaseCapacity(const AddCapacity&) {
    length = ReadLayerCount();
    RebuildCart();
}

void PickupSpawner::RebuildCart() {
    platform::Scene* const scene = gameObject().scene();
    if (scene == nullptr) return;  // a template has no scene to build in
    platform::Transform* anchor = pickupSpawn.Get() != nullptr ? pickupSpawn.Get() : &transform();
    const glm::vec3 origin = anchor->position();
    const glm::vec3 d = dimensions;
    const glm::quat noRotation(1.0f, 0.0f, 0.0f, 0.0f);

    packCollection.clear();
    packCollection.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        block.clear();
        for (int r = 0; r < height; ++r) {
            Row row(static_cast<std::size_t>(width));
            for (int c = 0; c < width; ++c) {
                // With the default width 7 and slot size 0.5, x starts at -1.75 + 0.25 = -1.5 from
                // the anchor and reaches -0.5 in row 2, while column 6 lies at z -3.
                const glm::vec3 place(origin.x - d.x * static_cast<float>(width) * 0.5f + d.x * 0.5f +
                                          d.x * static_cast<float>(r),
                                      origin.y + d.y * static_cast<float>(i), origin.z - d.z * static_cast<float>(c));
                platform::GameObject& marker = markerTemplate.Get() != nullptr
                                                   ? scene->Instantiate(*markerTemplate, place, noRotation, anchor)
                                                   : scene->CreateObject("Slot", anchor);
                // CreateObject is given no position, so an empty marker gets its place only here.
                marker.transform().SetPosition(place);
                row[static_cast<std::size_t>(c)] = &marker.transform();
            }
            block.push_back(std::move(row));
        }
        // Pushed as a copy, so block still holds the top layer after the loop.
        packCollection.push_back(block);
    }
}

}  // namespace sr
