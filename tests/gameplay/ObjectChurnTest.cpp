#include <gtest/gtest.h>

#include <cstdint>

#include "gameplay/StoreSceneSupport.h"
#include "platform/core/Object.h"

namespace sr::gameplay_test {
namespace {

// Everything a store run shows while it is played comes from pools or was
// built with the scene: taking goods, carrying them and selling them at the
// base must neither make nor destroy a single object.
class ObjectChurnTest : public StoreFixture {};

TEST_F(ObjectChurnTest, ACollectAndUnloadCycleMakesAndDestroysNoObjectOnceTheLevelHasStarted) {
    constexpr int Goods = 12;
    const PickupType kinds[] = {PickupType::SmallShelfItemPack, PickupType::ShelfItemPack, PickupType::Ring};
    StoreScene store = LoadStore([&kinds](platform::Scene& scene, StoreScene&) {
        // A row of goods on the way from the player's start to the base at x = 20.
        for (int i = 0; i < Goods; ++i) {
            platform::GameObject& object = scene.CreateObject("Good");
            object.SetActive(false);
            object.transform().SetPosition(glm::vec3(4.0f + static_cast<float>(i), 0.0f, 0.0f));
            object.AddComponent<platform::SphereCollider>().SetIsTrigger(true);
            object.AddComponent<PickupDisplay>(kinds[i % 3]);
            object.SetActive(true);
        }
    });
    LevelStartRequested::Raise(0);
    Frames(2);
    Recorder<PickupCollectionUpdated> taken;
    Recorder<BaseVisited> visits;
    Recorder<GetCurrencyFromPack> sales;
    const std::uint64_t createdBefore = platform::Object::CreatedCount();
    const std::uint64_t destroyedBefore = platform::Object::DestroyedCount();

    platform::Input::QueueStick(glm::vec2(1.0f, 0.0f));
    for (int frame = 0; frame < 300 && visits.size() == 0; ++frame) Frames(1);
    platform::Input::QueueStick(glm::vec2(0.0f));
    // Every pack handed over sells about two seconds later.
    for (int frame = 0; frame < 600 && sales.size() < taken.size(); ++frame) Frames(1);
    Run(1.0);

    ASSERT_EQ(taken.size(), static_cast<std::size_t>(Goods)) << "the drive did not take every good on the way";
    ASSERT_EQ(visits.size(), 1u);
    ASSERT_EQ(sales.size(), static_cast<std::size_t>(Goods));
    EXPECT_TRUE(store.cart->pickupDisplays.empty());
    EXPECT_EQ(platform::Object::CreatedCount() - createdBefore, 0u);
    EXPECT_EQ(platform::Object::DestroyedCount() - destroyedBefore, 0u);
}

}  // namespace
}  // namespace sr::gameplay_test
