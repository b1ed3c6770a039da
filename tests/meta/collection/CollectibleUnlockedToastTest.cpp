#include <gtest/gtest.h>

#include "foundation/events/PanelRecords.h"
#include "meta/collection/Collectible.h"
#include "meta/collection/CollectibleUnlockedToast.h"
#include "meta/support/ScreenFixture.h"

namespace sr {
namespace {

class CollectibleUnlockedToastTest : public screentest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        toast = &MakePanel<CollectibleUnlockedToast>("Toast");
        toast->gameObject().SetActive(true);
        Frames(2);
        hat = &scene().CreateObject("Hat").AddComponent<Collectible>();
        hat->type = CollectibleType::Currency;
    }

    CollectibleUnlockedToast* toast = nullptr;
    Collectible* hat = nullptr;
};

TEST_F(CollectibleUnlockedToastTest, AnUnlockShowsTheToastForItsDurationAfterItIsFullyShown) {
    ASSERT_TRUE(Hidden(*toast));
    hat->Unlock();
    Run(0.3);  // the show animation (0.25 s) ends
    EXPECT_TRUE(FullyShown(*toast));
    Run(2.9);
    EXPECT_TRUE(FullyShown(*toast)) << "3 s have not passed since it was fully shown";
    Run(0.2);
    EXPECT_FALSE(toast->isShown);
    Run(0.3);
    EXPECT_TRUE(Hidden(*toast));
}

TEST_F(CollectibleUnlockedToastTest, ANewUnlockWhileTheToastIsUpShowsItAgainAndRestartsTheWait) {
    hat->Unlock();
    Run(2.0);
    hat->Unlock(false);
    EXPECT_TRUE(FullyShown(*toast)) << "a silent unlock is no notice";
    hat->Unlock();
    Run(2.9);  // 4.9 s after the first unlock: its wait would be over
    EXPECT_TRUE(toast->isShown);
    EXPECT_TRUE(FullyShown(*toast));
    Run(0.5);
    EXPECT_FALSE(toast->isShown);
}

TEST_F(CollectibleUnlockedToastTest, AnUnlockJustBeforeTheWaitRunsOutStillGetsAFullWait) {
    hat->Unlock();
    Run(3.1);  // fully shown at 0.25 s: its wait runs out at 3.25 s
    ASSERT_TRUE(FullyShown(*toast));
    hat->Unlock();  // shown again, its show animation spanning the old wait's end
    Run(0.5);
    EXPECT_TRUE(FullyShown(*toast)) << "the earlier wait still hid the toast";
    Run(2.6);  // 3.1 s after the second unlock, 2.85 s after it was fully shown again
    EXPECT_TRUE(toast->isShown);
    Run(0.5);
    EXPECT_FALSE(toast->isShown);
}

TEST_F(CollectibleUnlockedToastTest, AnUnlockDuringTheHideBringsTheToastBackForAFullWait) {
    hat->Unlock();
    Run(3.3);
    ASSERT_FALSE(toast->isShown);
    hat->Unlock();
    Run(0.3);
    EXPECT_TRUE(FullyShown(*toast));
    Run(2.8);
    EXPECT_TRUE(toast->isShown);
}

}  // namespace
}  // namespace sr
