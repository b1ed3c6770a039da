#include <gtest/gtest.h>

#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "gameplay/StoreSceneSupport.h"

namespace sr::gameplay_test {
namespace {

class ReviveTest : public StoreFixture {};

TEST_F(ReviveTest, AReviveRefillsTheEnergyRevivesThePlayerAndTakesTheCreditedLoadOut) {
    GameState::Default().Get<EnergySavable>().SetValue(1);
    GameState::Default().Get<CapacitySavable>().SetValue(1);
    startCount = 100;
    StoreScene store = LoadStore();
    LevelStartRequested::Raise(0);
    Collect(63, PickupType::Ring);
    ASSERT_TRUE(store.cart->isFull);
    store.cart->roundCurrency = 30;
    const int load = 63 * PackValue(PickupType::Ring);

    // Run out: one drain from just above the failure line. The cart must not
    // be full for the drain, as after an unload interrupted at the base.
    store.cart->isFull = false;
    store.energy->current = -0.095f;
    store.player->isLowEnergy = true;
    platform::Input::QueueStick(glm::vec2(0.0f, 1.0f));
    Frames(8, 0.02);
    ASSERT_FALSE(store.player->IsAlive);
    Run(1.1);
    ASSERT_EQ(Currency(), load);
    ASSERT_EQ(store.cart->creditedLoadValue(), load);

    Recorder<GetCurrencyFromPack> sales;
    ReviveUsed::Raise();

    EXPECT_FLOAT_EQ(store.energy->current, 1.05f);
    EXPECT_FLOAT_EQ(store.slider->maxValue(), 1.05f);
    EXPECT_FLOAT_EQ(store.slider->value(), 1.05f);
    EXPECT_TRUE(store.fillArea->activeSelf());
    EXPECT_TRUE(store.player->IsAlive);
    EXPECT_FALSE(store.player->isLowEnergy);
    EXPECT_FLOAT_EQ(store.player->time, 0.0f);
    EXPECT_TRUE(store.cart->pickupDisplays.empty());
    EXPECT_FALSE(store.cart->isFull);
    EXPECT_EQ(store.cart->x + store.cart->y + store.cart->z, 0);
    EXPECT_EQ(store.cart->creditedLoadValue(), 0);
    EXPECT_FALSE(store.moneyText->gameObject().activeSelf());
    // Paid for once, counted as this run's earnings and as goods sold.
    EXPECT_EQ(store.cart->roundCurrency, 30 + load);
    EXPECT_EQ(store.base->amount, 63);

    // The run goes on: the player drives and drains again, and the base has nothing to sell.
    Frames(12, 0.02);
    EXPECT_GT(store.player->rb->velocity().z, 0.0f);
    EXPECT_LT(store.energy->current, 1.05f);
    BaseVisited::Raise(store.counter);
    Run(3.0);
    EXPECT_EQ(sales.size(), 0u);
    EXPECT_EQ(Currency(), load);
}

TEST_F(ReviveTest, AReviveBeforeAnyFailedSummaryLeavesTheLoadAlone) {
    StoreScene store = LoadStore();
    Collect(4, PickupType::Ring);
    ReviveUsed::Raise();
    EXPECT_EQ(store.cart->pickupDisplays.size(), 4u);
    EXPECT_EQ(store.cart->roundCurrency, 0);
    EXPECT_TRUE(store.player->IsAlive);
}

TEST_F(ReviveTest, PacksTakenJustBeforeTheFailureStayHiddenAndTheReviveHidesWhatItTakesOut) {
    StoreScene store = LoadStore();
    Collect(3, PickupType::Ring);
    Run(1.0);
    // Taken 0.1 s before the failure: their delayed show falls inside the failed summary.
    Collect(3, PickupType::Ring);
    Run(0.1);
    ContentsOfCart::Raise();
    Run(1.1);
    ASSERT_EQ(store.cart->pickupDisplays.size(), 6u);
    const std::vector<platform::Handle<PickupPack>> load = store.cart->pickupDisplays;
    for (const auto& pack : load) EXPECT_FALSE(pack->gameObject().activeSelf()) << "shown during the failed summary";

    ReviveUsed::Raise();
    Run(1.0);
    for (const auto& pack : load) {
        EXPECT_FALSE(pack->gameObject().activeSelf()) << "left in the cart by the revive";
        EXPECT_FALSE(pack->isBackContain);
    }

    // The revived run's new goods show as usual.
    Collect(1, PickupType::Ring);
    Run(1.0);
    ASSERT_EQ(store.cart->pickupDisplays.size(), 1u);
    EXPECT_TRUE(store.cart->pickupDisplays[0]->gameObject().activeSelf());
}

TEST_F(ReviveTest, TheCreditedGoodsCanStillWinTheLevel) {
    startCount = 10;
    GameState::Default().Get<CapacitySavable>().SetValue(1);
    StoreScene store = LoadStore();
    Collect(9, PickupType::Ring);
    ContentsOfCart::Raise();
    Run(1.1);
    EXPECT_EQ(Wins(), 0);
    ReviveUsed::Raise();
    Run(0.6);
    EXPECT_EQ(Wins(), 1);
}

}  // namespace
}  // namespace sr::gameplay_test
