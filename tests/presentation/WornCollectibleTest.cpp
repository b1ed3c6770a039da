/*
 * Checks which collectible a character wears, on which anchor, and when the worn copy is swapped
 * or taken off. Each wearing test stores a featured id and unlocks in the game state, builds a
 * player with a cart, and then reads the wearer's worn handle and searches the scene for copies.
 * The first test stores its choice before the scene is built, the second changes it afterwards,
 * and the third takes the collection away. The last two load the item collection directly, first
 * from the project's resources and then from a small written file. Preferences are wiped around
 * each test, because featured ids and unlocks would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "foundation/persistence/Prefs.h"
#include "meta/collection/Collection.h"
#include "meta/collection/ItemCollection.h"
#include "meta/collection/Wearable.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/TempResources.h"
#include "presentation/WornCollectible.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// A character with a cart, wearing from a collection of a free hat worn on
// the head ("Default"), a locked Currency crown, and a free flag on the cart.
class WornCollectibleTest : public testsupport::EngineFixture {
protected:
    // The collection file is written here, before a test calls Build, so that the wearer finds
    // these three items when its object is activated.
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        resources.Write("Collection/Items.asset.json", R"({"$type": "ItemCollection", "Templates": [
            {"name": "Default", "type": "None", "offset": [0, 1.5, 0]},
            {"name": "Crown", "type": "Currency", "wornOn": "Character", "offset": [0, 1.6, 0.1]},
            {"name": "Flag", "type": "None", "wornOn": "Cart", "offset": [0.5, 1, 0]}]})");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Prefs::DeleteAll();
    }

    // Called again within one test, this points wearer, character and cart at the new scene's
    // objects, so a pointer taken before the call must not be used after it.
    void Build() {
        Load([this](platform::Scene& scene) {
            platform::GameObject& player = scene.CreateObject("Player");
            // The player stays inactive while it is put together, so that the wearer has both
            // anchors before the object is activated below.
            player.SetActive(false);
            player.transform().SetPosition(glm::vec3(3.0f, 0.0f, -2.0f));
            platform::GameObject& cartObject = scene.CreateObject("Cart", &player.transform());
            cartObject.transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, 0.9f));
            wearer = &player.AddComponent<WornCollectible>();
            wearer->character = &player.transform();
            wearer->cart = &cartObject.transform();
            character = &player.transform();
            cart = &cartObject.transform();
            player.SetActive(true);
        });
        Frames(1);
    }

    static ItemFeaturedSavable& Featured() { return GameState::Default().Get<ItemFeaturedSavable>(); }

    // Every object of the scene whose name starts with `name`.
    std::vector<platform::GameObject*> Copies(const std::string& name) {
        std::vector<platform::GameObject*> found;
        // The search goes through mesh renderers, so an object without one is not found, whatever
        // its name.
        for (platform::MeshRenderer* renderer : scene().FindObjectsOfType<platform::MeshRenderer>()) {
            // A match at position 0 makes this a prefix test: "Crown" finds "Crown(Clone)", and
            // would also find any longer name that starts the same way.
            if (renderer->gameObject().name().rfind(name, 0) == 0) found.push_back(&renderer->gameObject());
        }
        return found;
    }

    testsupport::TempResources resources;
    testsupport::LogCapture log;
    WornCollectible* wearer = nullptr;
    platform::Transform* character = nullptr;
    platform::Transform* cart = nullptr;
};

// One row of the table: what is stored before the scene is built, and what must be worn after it.
// The onCart and offset values are not read when worn is empty.
struct WearCase {
    const char* name;
    const char* featured;
    bool crownUnlocked;
    const char* worn;  // empty: nothing worn
    bool onCart;
    glm::vec3 offset;
};

TEST_F(WornCollectibleTest, TheFeaturedItemIsWornOnItsAnchorWhenUnlocked) {
    const WearCase cases[] = {
        {"the first start's item", "Default", false, "Default", false, {0.0f, 1.5f, 0.0f}},
        {"a locked item", "Crown", false, "", false, {}},
        {"an unlocked item", "Crown", true, "Crown", false, {0.0f, 1.6f, 0.1f}},
        {"an item worn on the cart", "Flag", false, "Flag", true, {0.5f, 1.0f, 0.0f}},
        {"an item the collection does not hold", "Ghost", true, "", false, {}},
    };
    for (const WearCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one test, so the stored choice and unlocks of the row before are wiped first.
        Prefs::DeleteAll();
        // The choice is stored before Build and no record is raised, so the wearer has to read it
        // by itself when it starts.
        Featured().SetValue(c.featured);
        if (c.crownUnlocked) GameState::Default().Get<CollectionSavable>().Unlock("Crown");
        Build();
        if (std::string(c.worn).empty()) {
            EXPECT_EQ(wearer->worn.Get(), nullptr);
            EXPECT_EQ(wearer->wornId(), "");
            // The "Ghost" row unlocks the crown too, so this also shows that an unknown id does
            // not fall back to another unlocked item.
            EXPECT_TRUE(Copies("Crown").empty());
            continue;
        }
        platform::GameObject* copy = wearer->worn.Get();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->name(), std::string(c.worn) + "(Clone)");
        // The cart is itself a child of the character, so the direct parent is compared; a copy
        // hung on the wrong one of the two would fail here.
        EXPECT_EQ(copy->transform().parent(), c.onCart ? cart : character);
        EXPECT_EQ(copy->transform().localPosition(), c.offset);
        EXPECT_EQ(Copies(c.worn).size(), 1u);
        EXPECT_FALSE(copy->IsTemplate());
    }
    // A locked or unknown featured item is an ordinary case and must not log anything.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WornCollectibleTest, AChosenItemReplacesTheWornOneAndALockedChoiceTakesItOff) {
    Build();
    // Nothing has been chosen yet, so this is the item worn by default and the one the next step
    // has to replace.
    ASSERT_EQ(wearer->wornId(), "Default");

    // The collection screen stores the choice, then announces it.
    Featured().SetValue("Flag");
    // The value is already stored when the record goes out. Both may reach the wearer, yet exactly
    // one flag may be left in the scene.
    CurrencyItemChanged::Raise("Flag");
    EXPECT_EQ(wearer->wornId(), "Flag");
    EXPECT_TRUE(Copies("Default").empty()) << "the previous item goes at once";
    ASSERT_EQ(Copies("Flag").size(), 1u);
    EXPECT_EQ(Copies("Flag")[0]->transform().parent(), cart);

    // A locked item (the savable written directly, as a reset or a tool
    // might) is not worn; nothing else is either.
    Featured().SetValue("Crown");
    // No record is raised and no frame is run here: the change of the stored value alone must take
    // the flag off.
    EXPECT_EQ(wearer->worn.Get(), nullptr);
    EXPECT_TRUE(Copies("Flag").empty());

    // Unlocking it puts it on without another choice.
    GameState::Default().Get<CollectionSavable>().Unlock("Crown");
    // The featured id is still "Crown" from the step before, so the unlock is the single thing
    // that changed.
    EXPECT_EQ(wearer->wornId(), "Crown");
    ASSERT_EQ(Copies("Crown").size(), 1u);

    // Frames and unrelated changes leave the copy alone.
    platform::GameObject* copy = wearer->worn.Get();
    Frames(3);
    GameState::Default().Get<CollectionSavable>().Unlock("Other");
    // The same pointer is expected, not just the same name, so a copy destroyed and made again
    // would be noticed.
    EXPECT_EQ(wearer->worn.Get(), copy);
    EXPECT_EQ(Copies("Crown").size(), 1u);
}

TEST_F(WornCollectibleTest, WithoutACollectionNothingIsWornAndNothingBreaks) {
    std::filesystem::remove(platform::Resources::Root() / "Collection/Items.asset.json");
    // The cache is dropped along with the file, so that a collection loaded earlier cannot be
    // handed out in its place.
    platform::Resources::ClearCache();
    Build();
    EXPECT_EQ(wearer->worn.Get(), nullptr);
    Featured().SetValue("Crown");
    CurrencyItemChanged::Raise("Crown");
    EXPECT_EQ(wearer->worn.Get(), nullptr);
}

TEST_F(WornCollectibleTest, TheGamesCollectiblesSayWhereTheyAreWornAndCarryARenderer) {
    Load([](platform::Scene& scene) { scene.CreateObject("Anchor"); });
    // From here on the collection comes from the project's own resources, not from the three items
    // written in SetUp.
    resources.UseProjectResources();
    const auto found = platform::Resources::LoadAll<ItemCollection>(ItemCollection::ResourcesFolder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(log.lines.empty());
    int onCart = 0;
    for (const auto& wearable : found[0]->Templates) {
        // The lines below go through this handle, so an empty entry has to end the test here.
        ASSERT_NE(wearable.Get(), nullptr);
        SCOPED_TRACE(wearable->gameObject().name());
        EXPECT_NE(wearable->gameObject().GetComponent<platform::MeshRenderer>(), nullptr);
        EXPECT_NE(wearable->gameObject().GetComponent<Collectible>(), nullptr);
        if (wearable->wornOn == WornOn::Cart) ++onCart;
    }
    // At least one item must use the cart, or the second anchor would go unused in the real
    // collection.
    EXPECT_GE(onCart, 1);
    // Worn from the very first start.
    const auto collectibles = found[0]->Collectibles();
    ASSERT_FALSE(collectibles.empty());
    EXPECT_EQ(collectibles[0]->UniqueId(), "Default");
    // The preferences are empty at this point, so the first item has to be unlocked without any
    // stored unlock.
    EXPECT_TRUE(collectibles[0]->IsUnlocked());
}

// A preview may show an item larger than it is worn; a scale that is not
// above zero is reported with its entry and read as 1.
TEST_F(WornCollectibleTest, APreviewScaleIsReadFromTheEntryAndANonPositiveOneIsRefused) {
    Load([](platform::Scene& scene) { scene.CreateObject("Anchor"); });
    resources.Write("Collection/Items.asset.json", R"({"$type": "ItemCollection", "Templates": [
        {"name": "Bowtie", "previewScale": 2.5},
        {"name": "Paint", "previewScale": 0},
        {"name": "Plain"}]})");
    const auto found = platform::Resources::LoadAll<ItemCollection>(ItemCollection::ResourcesFolder);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0]->Templates.size(), 3u);
    EXPECT_FLOAT_EQ(found[0]->Templates[0]->previewScale, 2.5f);
    EXPECT_FLOAT_EQ(found[0]->Templates[1]->previewScale, 1.0f);
    // A missing scale also reads as 1, but unlike the zero of "Paint" it is not reported, which is
    // why one log line is expected below.
    EXPECT_FLOAT_EQ(found[0]->Templates[2]->previewScale, 1.0f);
    ASSERT_EQ(log.lines.size(), 1u);
    // Entries are counted from zero, so index 1 is "Paint", the one with the scale of 0.
    EXPECT_NE(log.lines[0].find("Templates[1].previewScale"), std::string::npos) << log.lines[0];
}

}  // namespace
}  // namespace sr
