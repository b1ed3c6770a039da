/*
 * Exercises the cart: collected goods are taken from the pool, placed on a grid of markers and
 * counted until the cart is full, and a visit to the base empties it. The tests write the capacity
 * level into the saved state, load a store and then collect goods or raise events. At level 1 the
 * grid holds 63 packs, in seven columns, three rows and three layers. The cart's x, y and z are a
 * cursor to the next free column, row and layer.
 */
#include <gtest/gtest.h>

#include "foundation/persistence/CapacitySavable.h"
#include "gameplay/StoreSceneSupport.h"
#include "platform/tween/TweenManager.h"

namespace sr::gameplay_test {
namespace {

class CartTest : public StoreFixture {
protected:
    StoreScene LoadAtCapacity(int level) {
        // Saved before the store is loaded, so that the cart comes up with this capacity.
        GameState::Default().Get<CapacitySavable>().SetValue(level);
        return LoadStore();
    }
};

TEST_F(CartTest, TheSixtyThirdPackFillsTheCartAndRaisesCartFullOnce) {
    StoreScene store = LoadAtCapacity(1);
    Recorder<CartFull> full;

    // One short of the 63 places, to show that the cart turns full on the last pack and not
    // before.
    Collect(62, PickupType::Ring);
    EXPECT_FALSE(store.cart->isFull);
    EXPECT_EQ(full.size(), 0u);
    Collect(1, PickupType::Ring);
    EXPECT_TRUE(store.cart->isFull);
    EXPECT_EQ(full.size(), 1u);
    EXPECT_EQ(store.cart->pickupDisplays.size(), 63u);
    // The cursor has run past the last layer.
    EXPECT_EQ(store.cart->z, 3);

    // Goods taken while full add nothing and raise nothing.
    Collect(5, PickupType::Ring);
    EXPECT_EQ(store.cart->pickupDisplays.size(), 63u);
    EXPECT_EQ(full.size(), 1u);
}

TEST_F(CartTest, PacksFillColumnsThenRowsThenLayersAtTheirMarkers) {
    StoreScene store = LoadAtCapacity(1);
    Collect(9, PickupType::ClothPack);
    // Indexed by layer, row and column, the reverse of the cursor's x, y and z.
    const auto& grid = store.spawner->packCollection;
    // Pack 8 (index 7) is the first of the second row, pack 9 the second.
    const glm::vec3 eighth = store.cart->pickupDisplays[7]->transform().position();
    const glm::vec3 expected = grid[0][1][0]->position();
    EXPECT_NEAR(glm::distance(eighth, expected), 0.0f, 1e-4f);
    // The cursor points past the last pack: nine packs are a full row of seven and two more, so
    // column 2 of row 1 comes next.
    EXPECT_EQ(store.cart->x, 2);
    EXPECT_EQ(store.cart->y, 1);
    EXPECT_EQ(store.cart->pickupDisplays[0]->transform().parent(), store.cart->shopCart.Get());
    EXPECT_EQ(store.cart->pickupDisplays[0]->type, PickupType::ClothPack);
    EXPECT_TRUE(store.cart->pickupDisplays[0]->isBackContain);
}

TEST_F(CartTest, TwoFoodGoodsMakeOnePackAndTheOddOnesAreHiddenOutsideTheLoad) {
    StoreScene store = LoadAtCapacity(1);
    ObjectPooler& pooler = *store.pooler;
    const auto& foodQueue = pooler.poolDictionary.at("FoodPack");
    // Taken before collecting, while the copy that will be handed out first is still at the front
    // of the queue.
    const platform::Handle<platform::GameObject> firstCopy = foodQueue.front();

    Collect(4, PickupType::FoodPack);

    // The counter counts goods, not packs. Goods 1 and 3 are the hidden ones, 2 and 4 each
    // complete a pack, so four goods fill two places.
    EXPECT_EQ(store.cart->vegePackCounter, 4);
    ASSERT_EQ(store.cart->pickupDisplays.size(), 2u);
    EXPECT_EQ(store.cart->x, 2);
    // The first food good's copy was handed out, placed and hidden at once.
    EXPECT_FALSE(firstCopy->activeSelf());
    EXPECT_FALSE(firstCopy->GetComponent<PickupPack>()->isBackContain);
    EXPECT_TRUE(store.cart->pickupDisplays[0]->gameObject().activeSelf());

    // Unloading does not reset the counter: the fifth food good adds no pack.
    BaseVisited::Raise(store.counter);
    Frames(2);
    BaseExit::Raise(store.counter);
    Collect(1, PickupType::FoodPack);
    // The empty load alone would not settle it, since a counter started afresh would stand at 1,
    // which is odd as well. The value 5 shows that it ran on.
    EXPECT_EQ(store.cart->vegePackCounter, 5);
    EXPECT_TRUE(store.cart->pickupDisplays.empty());
}

TEST_F(CartTest, ThePickupDestinationReportsProgressThatNeverAddsUp) {
    StoreScene store = LoadAtCapacity(1);
    Recorder<LevelProgressAdded> progress;
    // Asked twice on purpose: the call looks like a plain getter, yet it raises a progress event
    // each time, so an extra call in the game means an extra event.
    EXPECT_EQ(store.cart->GetPickupDestination(), store.cart->pickupDestination.Get());
    EXPECT_EQ(store.cart->GetPickupDestination(), store.cart->pickupDestination.Get());
    ASSERT_EQ(progress.size(), 2u);
    for (const auto& record : progress.records) {
        EXPECT_EQ(record.Progress, 5);
        EXPECT_EQ(record.TotalProgress, 0);
        EXPECT_EQ(record.RequiredProgress, 100);
    }
}

TEST_F(CartTest, TheCartFullLabelPulsesUntilCartNotFull) {
    StoreScene store = LoadAtCapacity(1);
    platform::WorldText& label = *store.cartFullText;

    // Not pulsing: CartNotFull just hides the label.
    label.gameObject().SetActive(true);
    CartNotFull::Raise();
    EXPECT_FALSE(label.gameObject().activeSelf());

    // Fills the cart at level 1, which raises CartFull and so shows the label and starts its
    // pulse.
    Collect(63, PickupType::ShelfItemPack);
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_TRUE(platform::TweenManager::IsTweening("CartFullText"));
    // 0.3 s up, 0.3 s down, looping: at 0.15 s the label is on its way up.
    Frames(9);
    const float midway = label.transform().localScale().x;
    EXPECT_GT(midway, 1.0f);
    EXPECT_LT(midway, 1.1f);
    // A full second, longer than one pulse of 0.6 s, so a tween that did not loop would have ended
    // by now.
    Frames(60);
    EXPECT_TRUE(platform::TweenManager::IsTweening("CartFullText"));

    // Hiding the label must also end the tween, which is looked up by its name and would otherwise
    // go on looping.
    CartNotFull::Raise();
    EXPECT_FALSE(label.gameObject().activeSelf());
    EXPECT_FALSE(platform::TweenManager::IsTweening("CartFullText"));
}

TEST_F(CartTest, APackHiddenWithinItsFirst850MillisecondsIsShownAgain) {
    StoreScene store = LoadAtCapacity(1);
    Collect(1, PickupType::Neckless);
    PickupPack& pack = *store.cart->pickupDisplays[0];
    pack.gameObject().SetActive(false);
    // The two waits fall on either side of 0.85 s: still hidden at 0.8 s, back at 0.9 s. Code that
    // hides a pack this early has to expect it to reappear.
    Run(0.8);
    EXPECT_FALSE(pack.gameObject().activeSelf());
    Run(0.1);
    EXPECT_TRUE(pack.gameObject().activeSelf());
}

}  // namespace
}  // namespace sr::gameplay_test
