/*
 * Checks how a collection asset is read into templates and how the collection is then found and
 * listed. Most tests write JSON through WriteCollection, fetch the result with
 * Collection<>::Instance() and compare its items and the captured log; the last one loads the
 * project's own resources instead. Loaded resources are cached, so a test that rewrites the file
 * has to clear the cache before asking again. Stored preferences are wiped on both sides of each
 * test.
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/persistence/Prefs.h"
#include "meta/collection/Collection.h"
#include "meta/collection/ItemCollection.h"
#include "presentation/TempResources.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// A component other than Collectible for a collection over it.
class Badge final : public platform::Cloneable<Badge> {};

// Needs no members: it gives the asset loader a concrete type to create and the test a type to
// cast to.
class BadgeCollection final : public Collection<Badge> {};

// The variable exists for its initializer, which registers the type during static initialization,
// before the tests run. The name must equal the "$type" written by the test that loads this
// collection.
[[maybe_unused]] const bool registeredBadges = Collection<Badge>::RegisterAs<BadgeCollection>("TestBadgeCollection");

class CollectionTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        // A scene object before any template: the object registry must come
        // into being before the template store, which outlives it otherwise.
        Load([](platform::Scene& scene) { scene.CreateObject("Anchor"); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Done after the base tear-down, so that anything stored up to that point is removed as
        // well.
        Prefs::DeleteAll();
    }

    // The templates argument is pasted in as raw JSON, so a test can also pass something that is
    // not a list. For example, "[]" gives {"$type": "ItemCollection", "Templates": []}. The path
    // is fixed, so a second call replaces the first file.
    void WriteCollection(const std::string& templates, const std::string& type = "ItemCollection") {
        resources.Write("Collection/Items.asset.json",
                        R"({"$type": ")" + type + R"(", "Templates": )" + templates + "}");
    }

    static std::vector<std::string> Ids(const Collection<>& collection) {
        std::vector<std::string> ids;
        // Needs every handle to be set, so it does not suit a collection whose templates may lack
        // a Collectible.
        for (const auto& collectible : collection.Collectibles()) ids.push_back(collectible->UniqueId());
        return ids;
    }

    testsupport::TempResources resources;
    // Captures for the whole test, which lets a test assert that loading logged nothing, or
    // exactly one line.
    testsupport::LogCapture log;
};

TEST_F(CollectionTest, LoadingMakesOneTemplatePerEntryInDisplayOrder) {
    // The names are not in alphabetical order, so a collection that sorted its entries would fail
    // the comparison below.
    WriteCollection(R"([
        {"name": "Default", "type": "Currency", "preview": "Previews/Default"},
        {"name": "Crown", "type": "RewardProgress"},
        {"name": "Basic"}
    ])");
    const Collection<>* collection = Collection<>::Instance();
    ASSERT_NE(collection, nullptr);
    // The concrete type comes from the "$type" in the file, while Instance() returns the common
    // base.
    ASSERT_NE(dynamic_cast<const ItemCollection*>(collection), nullptr);
    const auto collectibles = collection->Collectibles();
    ASSERT_EQ(collectibles.size(), 3u);
    EXPECT_EQ(Ids(*collection), (std::vector<std::string>{"Default", "Crown", "Basic"}));
    EXPECT_EQ(collectibles[0]->Type(), CollectibleType::Currency);
    EXPECT_EQ(collectibles[0]->Preview(), "Previews/Default");
    EXPECT_EQ(collectibles[1]->Type(), CollectibleType::RewardProgress);
    EXPECT_EQ(collectibles[2]->Type(), CollectibleType::None);
    EXPECT_EQ(collectibles[2]->Preview(), "");
    for (const auto& collectible : collectibles) EXPECT_TRUE(collectible->gameObject().IsTemplate());
    EXPECT_TRUE(log.lines.empty());
    // A new vector each call, over the same templates.
    EXPECT_EQ(collection->Collectibles(), collectibles);
}

// One malformed list with the identifiers that should survive it and the JSON path the warning
// should name.
struct BadTemplateCase {
    const char* name;
    const char* templates;
    std::vector<std::string> ids;
    const char* warnedField;
};

TEST_F(CollectionTest, ABadEntryIsReportedOnceWithItsFieldAndTheOthersLoad) {
    // A bad name or a non-object entry drops that entry, while a bad type or preview keeps the
    // item. For a repeated name the first entry wins and the later one, Templates[2], is reported.
    // The case holding "(Clone)" uses the json delimiter because its text contains a parenthesis
    // followed by a quote, which would end a plain raw string.
    const BadTemplateCase cases[] = {
        {"no name", R"([{"type": "Currency"}, {"name": "Hat"}])", {"Hat"}, "Templates[0].name"},
        {"empty name", R"([{"name": "Hat"}, {"name": ""}])", {"Hat"}, "Templates[1].name"},
        {"name used twice", R"([{"name": "Hat"}, {"name": "Cap"}, {"name": "Hat"}])", {"Hat", "Cap"},
         "Templates[2].name"},
        {"name holding (Clone)", R"json([{"name": "Hat(Clone)"}, {"name": "Cap"}])json", {"Cap"}, "Templates[0].name"},
        {"entry not an object", R"(["Hat", {"name": "Cap"}])", {"Cap"}, "Templates[0]"},
        {"unknown kind reads as None", R"([{"name": "Hat", "type": "Gold"}])", {"Hat"}, "Templates[0].type"},
        {"kind of the wrong type", R"([{"name": "Hat", "type": 2}])", {"Hat"}, "Templates[0].type"},
        {"name of the wrong type", R"([{"name": "Hat"}, {"name": 5}])", {"Hat"}, "Templates[1].name"},
        {"preview of the wrong type", R"([{"name": "Hat", "preview": 3}])", {"Hat"}, "Templates[0].preview"},
        {"list not an array", R"({"name": "Hat"})", {}, "Templates"},
    };
    for (const BadTemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the same file; without this the collection loaded for the previous
        // case would be returned.
        platform::Resources::ClearCache();
        log.lines.clear();
        WriteCollection(c.templates);
        const Collection<>* collection = Collection<>::Instance();
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(Ids(*collection), c.ids);
        // Holds for every case: the surviving items name no type or an unreadable one, and the
        // only valid "Currency" belongs to the entry dropped for its missing name.
        for (const auto& collectible : collection->Collectibles()) EXPECT_EQ(collectible->Type(), CollectibleType::None);
        // An assertion rather than an expectation, because the next check reads the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        // The closing colon makes the path exact: "Templates[0]:" does not match a warning about
        // "Templates[0].name:".
        EXPECT_NE(log.lines[0].find("Collection/Items.asset.json: " + std::string(c.warnedField) + ":"),
                  std::string::npos)
            << log.lines[0];
    }
}

TEST_F(CollectionTest, TheInstanceIsNoneWithoutACollectionAndAnErrorWithTwo) {
    EXPECT_EQ(Collection<>::Instance(), nullptr);
    WriteCollection(R"([{"name": "Hat"}])");
    // Lies in another folder and has an empty list, yet still counts as a second collection.
    resources.Write("Other/More.asset.json", R"({"$type": "ItemCollection", "Templates": []})");
    // Searched again on the next access, now finding two.
    EXPECT_THROW(Collection<>::Instance(), std::logic_error);
    // Asked twice to show that the error repeats and that a failed search does not leave one of
    // the two behind as the instance.
    EXPECT_THROW(Collection<>::Instance(), std::logic_error);
}

TEST_F(CollectionTest, ACollectionOverAnotherComponentGivesEachTemplatesCollectibleOrNone) {
    WriteCollection(R"([{"name": "Star", "type": "Currency"}])", "TestBadgeCollection");
    // The cast succeeds only if the file's "$type" led to the class registered above.
    const auto* loaded = dynamic_cast<const BadgeCollection*>(Collection<>::Instance());
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Templates.size(), 1u);
    EXPECT_EQ(loaded->Templates[0]->GetName(), "Star");
    EXPECT_EQ(loaded->Collectibles()[0]->Type(), CollectibleType::Currency);

    // Built in code: a template without a Collectible, and one that is gone.
    BadgeCollection handMade;
    // This template carries a Badge alone, so there is no Collectible to find on it.
    handMade.Templates.emplace_back(&platform::Templates::Create("Plain").AddComponent<Badge>());
    handMade.Templates.emplace_back(nullptr);
    handMade.Templates.push_back(loaded->Templates[0]);
    const auto collectibles = handMade.Collectibles();
    // Templates without a Collectible give empty handles and are not skipped, so an index into the
    // result matches the index into Templates.
    ASSERT_EQ(collectibles.size(), 3u);
    EXPECT_EQ(collectibles[0].Get(), nullptr);
    EXPECT_EQ(collectibles[1].Get(), nullptr);
    EXPECT_EQ(collectibles[2]->UniqueId(), "Star");
}

TEST_F(CollectionTest, TheGamesCollectionHoldsItemsOfEveryKind) {
    // Switches from the temporary files to the project's own, so this test checks the real data
    // and fails when an edit to it breaks a rule below.
    resources.UseProjectResources();
    const auto found = platform::Resources::LoadAll<ItemCollection>(ItemCollection::ResourcesFolder);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(log.lines.empty());
    std::set<CollectibleType> kinds;
    std::set<std::string> ids;
    int currencyItems = 0;
    for (const auto& collectible : found[0]->Collectibles()) {
        // Ends the test at an empty handle, since the next lines dereference it.
        ASSERT_NE(collectible.Get(), nullptr);
        kinds.insert(collectible->Type());
        ids.insert(collectible->UniqueId());
        if (collectible->Type() == CollectibleType::Currency) ++currencyItems;
    }
    // The set holds each kind once, so the sizes agree only when every kind has at least one item.
    EXPECT_EQ(static_cast<int>(kinds.size()), CollectibleTypeCount);
    EXPECT_GE(currencyItems, 3);
    // The collection screen features "Default" until the player picks another item.
    EXPECT_EQ(ids.count("Default"), 1u);
}

}  // namespace
}  // namespace sr
