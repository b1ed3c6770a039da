// The run's takings in the built scene: the total follows every sale at once,
// the number on screen waits for the coins, and no money is lost when sales
// come faster than the coins can fly.

#include <gtest/gtest.h>

#include "app/CompositionRoot.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/Prefs.h"
#include "platform/core/Device.h"
#include "platform/resources/Resources.h"
#include "presentation/hud/RunTakingsCounter.h"
#include "support/EngineFixture.h"

namespace {

// Builds the whole scene, starts a level and finds the takings counter in it, so the sales raised
// by the tests pass through the real wiring of events and coins.
class RunTakingsCounterTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Device and Prefs are shared by the process, so the device info is saved here for
        // TearDown to restore, and the prefs are emptied at both ends.
        saved_ = platform::Device::Info();
        sr::Prefs::DeleteAll();
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(STORERUN_RESOURCES_DIR);
        platform::Device::Mutable().screenSize = {540, 960};
        Load(&sr::app::BuildSceneZero);
        Frames(3);
        sr::LevelStartRequested::Raise(0);
        Run(1.0);
        // The level gets a second to start before the counter is looked up; a failed ASSERT here
        // keeps the test body from running.
        counter = scene().FindObjectOfType<sr::RunTakingsCounter>();
        ASSERT_NE(counter, nullptr);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Device::Mutable() = saved_;
        sr::Prefs::DeleteAll();
    }

    sr::RunTakingsCounter* counter = nullptr;

private:
    platform::DeviceInfo saved_;
};

TEST_F(RunTakingsCounterTest, TheTotalIsAtOnceAndTheNumberRollsWhenTheCoinLands) {
    ASSERT_EQ(counter->Total(), 0);
    sr::GetCurrencyFromPack::Raise(25, sr::PickupType::FoodPack);
    EXPECT_EQ(counter->Total(), 25);
    EXPECT_EQ(counter->CoinsInFlight(), 1) << "the checkout is in view: a coin flies";
    EXPECT_EQ(counter->CurrentValue, 0) << "the number waits for the coin";
    Run(counter->flightSeconds * 0.5);
    EXPECT_EQ(counter->Landed(), 0);
    // The extra 0.1 s carries the clock past the landing, which frame steps need not hit exactly.
    Run(counter->flightSeconds * 0.5 + 0.1);
    EXPECT_EQ(counter->CoinsInFlight(), 0);
    EXPECT_EQ(counter->Landed(), 25);
    EXPECT_EQ(counter->CurrentValue, 25);
    Run(1.0);
    EXPECT_EQ(counter->animatedValue, 25) << "rolled all the way";
}

TEST_F(RunTakingsCounterTest, ABurstOfSalesLosesNoMoneyAndKeepsTheCoinsFew) {
    int sum = 0;
    for (int sale = 0; sale < 60; ++sale) {
        // Values cycle through 3 to 9, seven sales bringing 42, so the 60 sales come to 8 x 42 + 3
        // + 4 + 5 + 6 = 354.
        const int value = 3 + sale % 7;
        sum += value;
        sr::GetCurrencyFromPack::Raise(value, sr::PickupType::ClothPack);
        EXPECT_EQ(counter->Total(), sum);
        if (sale % 2 == 1) Frames(1);  // two sales a frame, as the checkout hands them over
        EXPECT_LE(counter->CoinsInFlight(), 12);
    }
    EXPECT_GT(counter->CoinsInFlight(), 1) << "several coins are in the air";
    Run(2.0);
    EXPECT_EQ(counter->CoinsInFlight(), 0);
    // Landed matches the full sum although no check in the loop may find more than 12 coins in the
    // air.
    EXPECT_EQ(counter->Landed(), sum);
    EXPECT_EQ(counter->CurrentValue, sum);
}

TEST_F(RunTakingsCounterTest, ANewLevelStartsFromNothingWithNoCoinLeftFlying) {
    sr::GetCurrencyFromPack::Raise(40, sr::PickupType::ClothPack);
    ASSERT_EQ(counter->CoinsInFlight(), 1);
    // No time passes between the sale and the new level, so the 40 is still with its coin and must
    // vanish from Total too.
    sr::LevelStarted::Raise(1, 10, 0.2f);
    EXPECT_EQ(counter->Total(), 0);
    EXPECT_EQ(counter->CoinsInFlight(), 0);
    Run(1.0);
    EXPECT_EQ(counter->Landed(), 0) << "the old coin brought nothing to the new level";
    EXPECT_EQ(counter->CurrentValue, 0);
}

}  // namespace
