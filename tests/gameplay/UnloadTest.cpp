/*
 * Drives the cart's unload at the checkout, and the crediting of a failed run's load, by raising
 * the records the game itself uses. A test loads the store, fills the cart with Collect, raises
 * BaseVisited, BaseExit or ContentsOfCart, and then lets time pass with Run or Frames. Recorders
 * are created after the loading, so they hold just what the step under test raises. Timings are
 * checked by bracketing: one look shortly before the expected moment and one shortly after.
 */
#include <gtest/gtest.h>

#include "foundation/persistence/CapacitySavable.h"
#include "gameplay/StoreSceneSupport.h"

namespace sr::gameplay_test {
namespace {

class UnloadTest : public StoreFixture {
protected:
    StoreScene LoadWithCapacityOne() {
        // Stored before the scene is built, so that anything reading the capacity while it wakes
        // already sees 1. The number is not a pack count: the tests below put up to 20 packs in
        // the cart with it.
        GameState::Default().Get<CapacitySavable>().SetValue(1);
        return LoadStore();
    }
};

TEST_F(UnloadTest, AFullVisitSellsEveryPackLastInFirstOutAndRaisesCartNotFullTwice) {
    StoreScene store = LoadWithCapacityOne();
    Collect(7, PickupType::Ring);
    Collect(6, PickupType::ClothPack);
    std::vector<std::string> order;
    // Both recorders append to the same list, so its front tells which of the two record types
    // came first.
    Recorder<CartNotFull> notFull(&order);
    Recorder<GetCurrencyFromPack> sales(&order);
    Recorder<VibrationRequested> vibrations;

    // Raise runs its listeners before it returns, so the first CartNotFull is in the recorder
    // before a frame has passed.
    BaseVisited::Raise(store.counter);
    EXPECT_EQ(store.cart->x, 0);
    EXPECT_EQ(notFull.size(), 1u);
    Run(3.0);

    // An assertion, because front() and back() below need a list that is not empty.
    ASSERT_EQ(sales.size(), 13u);
    EXPECT_EQ(notFull.size(), 2u);
    EXPECT_EQ(order.front(), "CartNotFull");
    // The rings went in first and the cloth packs last, so a cloth pack opens the sales and a ring
    // closes them.
    EXPECT_EQ(sales.records.front().Type, PickupType::ClothPack);
    EXPECT_EQ(sales.records.back().Type, PickupType::Ring);
    int total = 0;
    for (const auto& sale : sales.records) {
        EXPECT_EQ(sale.Value, PackValue(sale.Type));
        total += sale.Value;
    }
    EXPECT_EQ(Currency(), total);
    EXPECT_EQ(store.cart->roundCurrency, total);
    EXPECT_TRUE(store.cart->pickupDisplays.empty());
    // Packs 6 and 12 vibrate.
    EXPECT_EQ(vibrations.size(), 2u);
    // Sold packs stay listed in pickupThrowOut, switched off and parented to the counter that the
    // visit passed along.
    for (const auto& pack : store.cart->pickupThrowOut) {
        EXPECT_FALSE(pack->gameObject().activeSelf());
        EXPECT_EQ(pack->transform().parent(), store.counter.Get());
    }
}

TEST_F(UnloadTest, APackSellsAboutTwoSecondsAfterItIsHandedOver) {
    StoreScene store = LoadWithCapacityOne();
    Collect(1, PickupType::Neckless);
    Recorder<GetCurrencyFromPack> sales;
    BaseVisited::Raise(store.counter);
    // The two runs place the sale between 1.9 and 2.2 seconds after the visit.
    Run(1.9);
    EXPECT_EQ(sales.size(), 0u);
    // Its first leg ends in the drop area and credits the value there.
    EXPECT_EQ(store.base->cartValue, PackValue(PickupType::Neckless));
    Run(0.3);
    EXPECT_EQ(sales.size(), 1u);
}

TEST_F(UnloadTest, LeavingMidUnloadKeepsTheRestInTheLoadWhileTheCursorIsBackAtTheFirstSlot) {
    StoreScene store = LoadWithCapacityOne();
    Collect(20, PickupType::ShelfItemPack);
    Recorder<GetCurrencyFromPack> sales;

    BaseVisited::Raise(store.counter);
    Frames(2);
    BaseExit::Raise(store.counter);
    // Taken from what the load has lost, as the number of packs leaving per frame is not fixed
    // here. The size of pickupThrowOut would not do: its last entry is the first pack added, which
    // is still in the load.
    const std::size_t handedOver = 20 - store.cart->pickupDisplays.size();
    EXPECT_GT(handedOver, 0u);
    EXPECT_LT(handedOver, 20u);
    EXPECT_TRUE(store.cart->isAllowedToLose);
    // The last packs added left first, so the first ones are still in the load.
    EXPECT_EQ(store.cart->pickupDisplays.front(), store.cart->pickupThrowOut.back());

    // Packs already handed over finish their sale after the player has left; the others stay
    // unsold however long the wait.
    Run(3.0);
    EXPECT_EQ(sales.size(), handedOver);
    EXPECT_EQ(store.cart->pickupDisplays.size(), 20 - handedOver);

    // A new pack lands on the first slot, over a pack still in the load.
    Collect(1, PickupType::Ring);
    const glm::vec3 first = store.spawner->packCollection[0][0][0]->position();
    // The new pack is last in the list yet lies on the first slot, so after a broken-off unload
    // list order and slot order no longer match.
    EXPECT_NEAR(glm::distance(store.cart->pickupDisplays.back()->transform().position(), first), 0.0f, 1e-4f);
}

TEST_F(UnloadTest, AnEmptyCartStartsNoUnloadButStillBlocksTheNextForTwoSeconds) {
    StoreScene store = LoadWithCapacityOne();
    Recorder<CartNotFull> notFull;
    Recorder<GetCurrencyFromPack> sales;

    BaseVisited::Raise(store.counter);
    EXPECT_EQ(notFull.size(), 0u);
    EXPECT_FALSE(store.cart->canMoveItems);
    BaseExit::Raise(store.counter);
    Collect(3, PickupType::Ring);

    // This visit comes 1 second into the block and is ignored. By 3.5 seconds the block is over,
    // but the ignored visit is not made up for.
    Run(1.0);
    BaseVisited::Raise(store.counter);
    Run(2.5);
    EXPECT_EQ(sales.size(), 0u);
    EXPECT_EQ(store.cart->pickupDisplays.size(), 3u);

    // It takes a fresh visit, raised after the block has ended, to sell the three rings.
    BaseExit::Raise(store.counter);
    BaseVisited::Raise(store.counter);
    Run(2.5);
    EXPECT_EQ(sales.size(), 3u);
}

TEST_F(UnloadTest, AFailedRunShowsTheLoadsValueCreditsItAfterASecondScoresAtTheCartAndEndsWithScoreHundred) {
    StoreScene store = LoadWithCapacityOne();
    // Where the energy ran out; the cart rides one unit ahead of the player.
    store.player->transform().SetPosition(glm::vec3(6.0f, 0.0f, -3.0f));
    // Sets the level index that LevelFinished has to report at the end.
    LevelStartRequested::Raise(2);
    Collect(3, PickupType::Ring);
    Collect(2, PickupType::SmallShelfItemPack);
    // Earlier earnings of the round. They count towards the score, 40 + load, but the currency
    // grows by the load alone.
    store.cart->roundCurrency = 40;
    const int load = 3 * PackValue(PickupType::Ring) + 2 * PackValue(PickupType::SmallShelfItemPack);
    std::vector<std::string> order;
    Recorder<ScoreAdded> scores(&order);
    Recorder<LevelFinished> finished(&order);

    // The label appears and the packs vanish at once. The packs stay in the list, and the money
    // follows a second later.
    ContentsOfCart::Raise();
    platform::WorldText& label = *store.moneyText;
    EXPECT_TRUE(label.gameObject().activeSelf());
    EXPECT_EQ(label.text(), "+" + std::to_string(load) + "$");
    for (const auto& pack : store.cart->pickupDisplays) EXPECT_FALSE(pack->gameObject().activeSelf());
    EXPECT_EQ(store.cart->pickupDisplays.size(), 5u);
    Run(0.9);
    EXPECT_EQ(Currency(), 0);
    EXPECT_TRUE(finished.records.empty());

    Run(0.2);
    EXPECT_EQ(Currency(), load);
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores.records[0].Score, 40 + load);
    EXPECT_EQ(scores.records[0].TotalScore, 40 + load);
    // The player stands at (6, 0, -3) and the cart's local offset is (0, 0, 1), which gives (6, 0,
    // -2).
    EXPECT_EQ(scores.records[0].SourcePosition, glm::vec3(6.0f, 0.0f, -2.0f));
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.records[0].LevelIndex, 2);
    EXPECT_EQ(finished.records[0].LevelResult, LevelResult::Failed);
    // A fixed 100, independent of the 40 + load that ScoreAdded carried.
    EXPECT_EQ(finished.records[0].TotalScore, 100);
    EXPECT_EQ(order, (std::vector<std::string>{"ScoreAdded", "LevelFinished"}));
}

TEST_F(UnloadTest, AFailedRunWithAnEmptyCartShowsZeroAndStillEndsWithScoreHundred) {
    StoreScene store = LoadWithCapacityOne();
    Recorder<LevelFinished> finished;
    ContentsOfCart::Raise();
    EXPECT_EQ(store.moneyText->text(), "+0$");
    Run(1.1);
    EXPECT_EQ(Currency(), 0);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished.records[0].TotalScore, 100);
}

}  // namespace
}  // namespace sr::gameplay_test
