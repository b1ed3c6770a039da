// The built scene's pack pools: a store's packs are made when the store is
// spawned, as many of each kind as it has goods of that kind, and nothing
// more is made while it is played.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "app/CompositionRoot.h"
#include "foundation/core/ObjectPooler.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/StoreRunRecords.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/Prefs.h"
#include "gameplay/Cart.h"
#include "gameplay/CustomLevel.h"
#include "gameplay/LevelManager.h"
#include "gameplay/PickupDisplay.h"
#include "platform/core/Object.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class PackPools : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        sr::Prefs::DeleteAll();
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(STORERUN_RESOURCES_DIR);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        sr::Prefs::DeleteAll();
    }

    // Active objects of the scene named `name`.
    int Shown(const std::string& name) {
        int shown = 0;
        for (const auto& object : scene().objects()) shown += object->name() == name && object->activeInHierarchy() ? 1 : 0;
        return shown;
    }
    // The pooler's copies by name.
    static std::map<std::string, int> MadeCopies() {
        std::map<std::string, int> made;
        const sr::ObjectPooler* pooler = sr::ObjectPooler::instance.Get();
        if (pooler == nullptr) return made;
        for (const platform::Transform* child : pooler->transform().children()) ++made[child->gameObject().name()];
        return made;
    }
};

// The pack templates are made once per process, like the game's, so the
// stores are played one after the other in one scene's reloads.
TEST_F(PackPools, TheSpawnedStoreGetsOnePackForEachOfItsGoodsAndPlayMakesNoMore) {
    Load(&sr::app::BuildSceneZero);
    // The first store (two kinds of goods), a middle one and the last (every kind).
    for (const int levelIndex : {0, 5, 11}) {
        SCOPED_TRACE("level " + std::to_string(levelIndex + 1));
        sr::GameState::Default().Get<sr::LevelIndexSavable>().SetValue(levelIndex);
        platform::Engine::LoadSceneNow(0);
        Frames(2);

        const sr::LevelManager* manager = sr::LevelManager::instance.Get();
        ASSERT_NE(manager, nullptr);
        ASSERT_GT(manager->_customLevels.size(), static_cast<std::size_t>(levelIndex));
        const sr::CustomLevel* level = manager->_customLevels[static_cast<std::size_t>(levelIndex)].Get();
        ASSERT_NE(level, nullptr);
        const sr::LevelSpawned* spawned = sr::LevelSpawned::Last();
        ASSERT_NE(spawned, nullptr);
        ASSERT_EQ(spawned->CustomLevel.Get(), level);

        std::map<std::string, int> goods;
        for (const sr::ShelfLayout& shelf : level->layout.shelves) {
            goods[std::string(sr::Cart::PoolTag(shelf.type)) + "(Clone)"] += static_cast<int>(shelf.goods.size());
        }
        goods["DolarGainText(Clone)"] = 8;  // made whole with the scene
        EXPECT_EQ(MadeCopies(), goods);

        // Taking a good pulls its pack from the pool: the copies are there already.
        sr::LevelStartRequested::Raise(levelIndex);
        Frames(2);
        const sr::PickupType kind = level->layout.shelves.front().type;
        const std::string packName = std::string(sr::Cart::PoolTag(kind)) + "(Clone)";
        const int shownBefore = Shown(packName);
        const std::uint64_t before = platform::Object::CreatedCount();
        for (int i = 0; i < 5; ++i) sr::PickupCollectionUpdated::Raise(kind, platform::Handle<sr::PickupDisplay>());
        EXPECT_EQ(Shown(packName), shownBefore + 5) << "the cart took five packs";
        EXPECT_EQ(platform::Object::CreatedCount(), before);
    }
}

}  // namespace
