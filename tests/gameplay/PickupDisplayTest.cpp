/*
 * Checks what happens when a cart, a full cart or a body without a cart touches a good. Goods are
 * placed on a shelf and on the level's list, then their trigger handler is called directly, so no
 * test has to drive the cart there. A successful take raises records, disables the collider, drops
 * the good from the list and starts a flight towards the cart's destination. The last test follows
 * that flight step by step against a destination that stands still.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/persistence/CapacitySavable.h"
#include "gameplay/StoreSceneSupport.h"

namespace sr::gameplay_test {
namespace {

class PickupDisplayTest : public StoreFixture {
protected:
    // A good of `type` on a shelf at (5, 0, 5), its trigger armed, on the
    // level's list of goods as if it had been there when the level started.
    static PickupDisplay& MakeGood(platform::Scene& scene, const StoreScene& store, PickupType type) {
        platform::GameObject& object = scene.CreateObject("Good");
        // The object stays inactive until its collider, kind and curves are set.
        object.SetActive(false);
        object.transform().SetPosition(glm::vec3(5.0f, 0.0f, 5.0f));
        // A turn of 30 degrees makes the rotation check meaningful: a good reset to no rotation
        // would differ from one that got its own back.
        object.transform().SetEulerAngles(glm::vec3(0.0f, 30.0f, 0.0f));
        object.AddComponent<platform::SphereCollider>().SetIsTrigger(true);
        auto& good = object.AddComponent<PickupDisplay>(type);
        // Constant curves keep the checked positions readable.
        good.pickupScale = platform::Curve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
        good.pickupTrajectory = platform::Curve::Linear(0.0f, 0.0f, 1.0f, 0.0f);
        object.SetActive(true);
        store.level->pickups.emplace_back(&good);
        return good;
    }
};

TEST_F(PickupDisplayTest, TakingAGoodRaisesItsKindAndProgressTwoForFoodOneOtherwise) {
    StoreScene store = LoadStore();
    // This good is not taken, so the list must still hold it at the end; clearing the whole list
    // would fail the test.
    const PickupDisplay& untouched = MakeGood(scene(), store, PickupType::Ring);
    Recorder<PickupCollectionUpdated> updated;
    Recorder<AddProgress> progress;
    const struct {
        PickupType type;
        int progress;
    } cases[] = {{PickupType::SmallShelfItemPack, 1}, {PickupType::ShelfItemPack, 1}, {PickupType::FoodPack, 2},
                 {PickupType::ClothPack, 1},          {PickupType::Neckless, 1},      {PickupType::Ring, 1}};
    for (const auto& c : cases) {
        PickupDisplay& good = MakeGood(scene(), store, c.type);
        good.OnTriggerEnter(*store.cartCollider);
        EXPECT_EQ(updated.records.back().Type, c.type);
        EXPECT_EQ(updated.records.back().Pickup.Get(), &good);
        EXPECT_EQ(progress.records.back().Value, c.progress) << ToString(c.type);
        // With its collider off, a good already in flight cannot trigger a second take.
        EXPECT_FALSE(good.collider->enabled());
        EXPECT_EQ(good.destination.Get(), store.cart->pickupDestination.Get());
    }
    EXPECT_EQ(updated.size(), 6u);
    ASSERT_EQ(store.level->pickups.size(), 1u) << "every taken good left the level's list";
    EXPECT_EQ(store.level->pickups[0].Get(), &untouched);
}

TEST_F(PickupDisplayTest, AFullCartOnlyDropsTheGoodFromTheLevelsListAndLeavesItArmed) {
    StoreScene store = LoadStore();
    store.cart->isFull = true;
    PickupDisplay& good = MakeGood(scene(), store, PickupType::Ring);
    Recorder<PickupCollectionUpdated> updated;
    const glm::vec3 before = good.transform().position();

    good.OnTriggerEnter(*store.cartCollider);
    // Ten frames would be enough for a wrongly started flight to move the good away from its
    // shelf.
    Frames(10);

    EXPECT_TRUE(store.level->pickups.empty());
    EXPECT_EQ(updated.size(), 0u);
    EXPECT_TRUE(good.collider->enabled());
    EXPECT_TRUE(good.gameObject().activeSelf());
    EXPECT_EQ(good.transform().position(), before);
}

TEST_F(PickupDisplayTest, ABodyWithoutACartNeverTakesAGood) {
    StoreScene store = LoadStore();
    PickupDisplay& good = MakeGood(scene(), store, PickupType::Ring);
    Recorder<PickupCollectionUpdated> updated;
    good.OnTriggerEnter(*store.playerCollider);
    EXPECT_EQ(updated.size(), 0u);
    // Unlike with a full cart, the good stays on the list: a collider without a cart is turned
    // away before the list is changed.
    ASSERT_EQ(store.level->pickups.size(), 1u);
    EXPECT_EQ(store.level->pickups[0].Get(), &good);
    EXPECT_TRUE(good.collider->enabled());
}

TEST_F(PickupDisplayTest, TheFlightEndsAfterThirtyThreeStepsTwoThirdsOfTheWayWithItsRotationBack) {
    StoreScene store = LoadStore();
    PickupDisplay& good = MakeGood(scene(), store, PickupType::ClothPack);
    // Hold the destination still so the progress can be read off the position.
    platform::GameObject& still = scene().CreateObject("Still");
    still.transform().SetPosition(glm::vec3(5.0f, 0.0f, 15.0f));
    // Replaced before the trigger, because the good takes its destination from the cart when it is
    // taken.
    store.cart->pickupDestination = &still.transform();
    const glm::quat rotationBefore = good.transform().localRotation();

    good.OnTriggerEnter(*store.cartCollider);
    // The first step ran at once; 32 more physics steps follow, one a frame.
    int steps = 1;
    float lastZ = good.transform().position().z;
    // The limit of 100 ends the loop if the good stays active, so a flight that does not finish
    // fails the count instead of hanging.
    while (good.gameObject().activeSelf() && steps < 100) {
        Frames(1, 0.02);
        // Checked again after the frame, so the frame that switches the good off is neither
        // counted nor used for the last position.
        if (good.gameObject().activeSelf()) {
            lastZ = good.transform().position().z;
            ++steps;
        }
    }
    EXPECT_EQ(steps, 33);
    // The way is 10 units along z, from 5 to 15. After 33 steps of 0.02 the progress is 0.66, so
    // the last position seen is about z = 11.6.
    EXPECT_NEAR((lastZ - 5.0f) / 10.0f, 0.66f, 1e-4f);
    EXPECT_FALSE(good.gameObject().activeSelf());
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(good.transform().localRotation(), rotationBefore)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace sr::gameplay_test
