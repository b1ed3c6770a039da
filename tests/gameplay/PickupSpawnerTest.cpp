/*
 * Checks the grid of pickup markers that the spawner builds from the saved capacity level: its
 * size, its rebuild after a purchase and where its markers stand. Each test saves a level in the
 * shared GameState first and loads the store second, because the grid is laid out during loading.
 */
#include <gtest/gtest.h>

#include "foundation/persistence/CapacitySavable.h"
#include "gameplay/StoreSceneSupport.h"

namespace sr::gameplay_test {
namespace {

class PickupSpawnerTest : public StoreFixture {};

TEST_F(PickupSpawnerTest, SlotCountFollowsTheCapacityLevelOneLayerOfTwentyOnePerLevel) {
    struct Case {
        int level;
        int layers;
    };
    // From level -1 down the result stays at one layer; above that it is level + 2, so 15 gives
    // 17.
    const Case cases[] = {{-5, 1}, {-2, 1}, {-1, 1}, {0, 2}, {1, 3}, {2, 4}, {15, 17}};
    for (const Case& c : cases) {
        EXPECT_EQ(PickupSpawner::LayersFor(c.level), c.layers) << "level " << c.level;
    }
    GameState::Default().Get<CapacitySavable>().SetValue(1);
    StoreScene store = LoadStore();
    // Level 1 means 3 layers of 3 rows by 7 columns: 3 * 21 = 63.
    EXPECT_EQ(store.spawner->Capacity(), 63);
    ASSERT_EQ(store.spawner->packCollection.size(), 3u);
    for (const auto& layer : store.spawner->packCollection) {
        ASSERT_EQ(layer.size(), 3u);
        for (const auto& row : layer) EXPECT_EQ(row.size(), 7u);
    }
}

TEST_F(PickupSpawnerTest, ACapacityPurchaseRebuildsWithOneMoreLayerAndLeavesTheOldMarkers) {
    GameState::Default().Get<CapacitySavable>().SetValue(1);
    StoreScene store = LoadStore();
    platform::Transform& anchor = *store.spawner->pickupSpawn;
    ASSERT_EQ(anchor.childCount(), 63u);
    const platform::Handle<platform::Transform> oldFirst = store.spawner->packCollection[0][0][0];

    GameState::Default().Get<CapacitySavable>().SetValue(2);
    AddCapacity::Raise();

    EXPECT_EQ(store.spawner->GetLength(), 4);
    EXPECT_EQ(store.spawner->Capacity(), 84);
    // The rebuild puts its 84 markers under the same anchor and leaves the old 63 there, so the
    // child count is not the capacity.
    EXPECT_EQ(anchor.childCount(), 63u + 84u);
    EXPECT_TRUE(oldFirst.Alive());
    EXPECT_NE(store.spawner->packCollection[0][0][0], oldFirst);
}

TEST_F(PickupSpawnerTest, MarkersStackUpAlongYRowsStepAlongXAndColumnsAlongMinusZ) {
    GameState::Default().Get<CapacitySavable>().SetValue(1);
    StoreScene store = LoadStore();
    const glm::vec3 p = store.spawner->pickupSpawn->position();
    const glm::vec3 d = store.spawner->dimensions;
    const auto& grid = store.spawner->packCollection;
    auto at = [&](int layer, int row, int column) {
        return grid[static_cast<std::size_t>(layer)][static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
            ->position();
    };
    // The x term centres the seven columns' width, not the three rows.
    EXPECT_NEAR(at(0, 0, 0).x, p.x - 3.0f * d.x, 1e-5f);
    // Row 2 is two steps on from row 0: -3 + 2 = -1 widths from the anchor.
    EXPECT_NEAR(at(0, 2, 0).x, p.x - 1.0f * d.x, 1e-5f);
    EXPECT_NEAR(at(2, 0, 0).y, p.y + 2.0f * d.y, 1e-5f);
    EXPECT_NEAR(at(0, 0, 6).z, p.z - 6.0f * d.z, 1e-5f);
}

}  // namespace
}  // namespace sr::gameplay_test
