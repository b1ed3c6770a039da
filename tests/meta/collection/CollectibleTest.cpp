/*
 * Checks how a collectible gets its id, its unlocked state and its preview, and what unlocking it
 * stores and announces. The id comes from the object's name, and it is the key under which the
 * progress set in the default game state remembers the item. A template and its copies therefore
 * share one unlocked state. Tests set up progress either by calling Unlock or by writing the
 * stored text directly, and read it back through IsUnlocked or from the text. A TraceJournal notes
 * the records raised while it is watching.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LastUnlockedCollectibleSavable.h"
#include "foundation/persistence/Prefs.h"
#include "meta/collection/Collectible.h"
#include "presentation/TraceJournal.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

class CollectibleTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The preferences are emptied here and again at the end, because a stored unlock would
        // otherwise carry over into another test.
        EngineFixture::SetUp();
        Prefs::DeleteAll();
        // A scene object before any template: the object registry must come
        // into being before the template store, which outlives it otherwise.
        Load([](platform::Scene& scene) { scene.CreateObject("Anchor"); });
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Prefs::DeleteAll();
    }

    // A template object `name` carrying a collectible of `type`.
    static Collectible& MakeTemplate(const std::string& name, CollectibleType type) {
        // The name matters: it becomes the item's id and so its key in the stored set.
        Collectible& collectible = platform::Templates::Create(name).AddComponent<Collectible>();
        collectible.type = type;
        return collectible;
    }

    // Stores `text` as the progress set and makes the sets reload it.
    static void StoreProgress(const std::string& text) {
        // The text has to be in place before the Delete call, which is made for the reload it
        // brings about; no test here stores a key named "reload".
        Prefs::SetString("DefaultGameState", text);
        Prefs::Delete("reload");
    }

    static std::string LastUnlocked() { return GameState::Default().Get<LastUnlockedCollectibleSavable>().Value(); }
};

TEST_F(CollectibleTest, ATemplateAndEveryCopyOfItShareTheTemplatesName) {
    Collectible& hat = MakeTemplate("Hat", CollectibleType::Currency);
    hat.preview = "Previews/Hat";
    // A copy's name is its source's name plus "(Clone)", so a copy of a copy carries the suffix
    // twice and both must be stripped to get back to "Hat".
    platform::GameObject& copy = scene().Instantiate(hat.gameObject());
    platform::GameObject& copyOfCopy = scene().Instantiate(copy);
    ASSERT_EQ(copyOfCopy.name(), "Hat(Clone)(Clone)");

    for (const platform::GameObject* object : {&hat.gameObject(), &copy, &copyOfCopy}) {
        SCOPED_TRACE(object->name());
        const Collectible* collectible = object->GetComponent<Collectible>();
        ASSERT_NE(collectible, nullptr);
        EXPECT_EQ(collectible->UniqueId(), "Hat");
        EXPECT_EQ(collectible->Type(), CollectibleType::Currency);
        EXPECT_EQ(collectible->Preview(), "Previews/Hat");
    }
    // Each "(Clone)" is removed wherever it stands, at the front as well as at the end. Nothing
    // else is trimmed, so the space in "Cap (Clone)" stays part of the id.
    EXPECT_EQ(Collectible::UniqueIdOf("(Clone)Cap(Clone)"), "Cap");
    EXPECT_EQ(Collectible::UniqueIdOf("Cap (Clone)"), "Cap ");
}

struct UnlockedCase {
    const char* name;
    CollectibleType type;
    const char* storedDictionary;  // the stored CollectionSavable map; null: nothing stored
    bool unlocked;
};

// What counts is that the key is there, not its value: "Hat": false still means unlocked. Kind
// None needs no stored key at all.
TEST_F(CollectibleTest, WhetherAnItemIsUnlockedDependsOnItsKindAndOnlyOnTheKeyBeingStored) {
    const UnlockedCase cases[] = {
        {"None with nothing stored", CollectibleType::None, nullptr, true},
        {"Currency with nothing stored", CollectibleType::Currency, nullptr, false},
        {"RewardProgress with another key", CollectibleType::RewardProgress, R"({"Cap": true})", false},
        {"Currency stored true", CollectibleType::Currency, R"({"Hat": true})", true},
        {"Currency stored false", CollectibleType::Currency, R"({"Hat": false})", true},
    };
    for (const UnlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the progress of the case before, which would otherwise still hold its "Hat" key.
        Prefs::DeleteAll();
        if (c.storedDictionary != nullptr) {
            // For the last case this builds [{"$type": "CollectionSavable, StoreRun",
            // "Dictionary": {"Hat": false}}].
            StoreProgress(std::string(R"([{"$type": "CollectionSavable, StoreRun", "Dictionary": )") +
                          c.storedDictionary + "}]");
        }
        // Each case makes another template named "Hat"; the shared name makes them all look up the
        // same key.
        const Collectible& hat = MakeTemplate("Hat", c.type);
        EXPECT_EQ(hat.IsUnlocked(), c.unlocked);
    }
}

TEST_F(CollectibleTest, UnlockStoresTheItemRemembersItAsLastAndAnnouncesIt) {
    testsupport::TraceJournal journal;
    // A journal line is the record's name followed by a space and the text this function returns.
    // Without a function the line is the name alone.
    journal.Watch<CollectibleUnlocked>([](const CollectibleUnlocked& r) { return r.CollectibleId(); });
    Collectible& hat = MakeTemplate("Hat", CollectibleType::Currency);
    platform::GameObject& copy = scene().Instantiate(hat.gameObject());

    // Unlocked through the copy and checked on the template, which shows that the state belongs to
    // the id and not to the object.
    copy.GetComponent<Collectible>()->Unlock();
    EXPECT_TRUE(hat.IsUnlocked());
    EXPECT_EQ(LastUnlocked(), "Hat");
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"CollectibleUnlocked Hat"}));
    // The unlock has reached the stored text without a separate save call.
    EXPECT_NE(Prefs::GetString("DefaultGameState").find(R"("Hat": true)"), std::string::npos);
}

TEST_F(CollectibleTest, UnlockWithoutEventStoresAndRemembersButAnnouncesNothing) {
    testsupport::TraceJournal journal;
    journal.Watch<CollectibleUnlocked>();
    Collectible& cap = MakeTemplate("Cap", CollectibleType::RewardProgress);
    cap.Unlock(false);
    EXPECT_TRUE(cap.IsUnlocked());
    EXPECT_EQ(LastUnlocked(), "Cap");
    EXPECT_TRUE(journal.lines.empty());
    // The argument alone decides on the announcement, so an item that is already unlocked is
    // announced too.
    cap.Unlock(true);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"CollectibleUnlocked"}));
}

TEST_F(CollectibleTest, UnlockingAgainAddsNothingButRewritesLastAndAnnouncesAgain) {
    Collectible& hat = MakeTemplate("Hat", CollectibleType::Currency);
    Collectible& cap = MakeTemplate("Cap", CollectibleType::Currency);
    hat.Unlock();
    cap.Unlock();

    // Created after the first two unlocks, so it holds the lines of the repeated one only.
    testsupport::TraceJournal journal;
    journal.Watch<CollectibleUnlocked>([](const CollectibleUnlocked& r) { return r.CollectibleId(); });
    journal.Watch<SavableChanged>([](const SavableChanged& r) { return std::string(r.Savable->ClassName()); });
    hat.Unlock();
    // The progress set raises no change, since "Hat" is already in it. The last-unlocked value
    // does change, from "Cap" to "Hat", and it does so before the announcement, so listeners can
    // already read the new value.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"SavableChanged LastUnlockedCollectibleSavable",
                                                       "CollectibleUnlocked Hat"}));
    EXPECT_EQ(LastUnlocked(), "Hat");
    const std::string stored = Prefs::GetString("DefaultGameState");
    // A second entry would make rfind stop at a later place than find.
    EXPECT_EQ(stored.find(R"("Hat": true)"), stored.rfind(R"("Hat": true)")) << "the item is stored once";
    EXPECT_NE(stored.find(R"("Cap": true)"), std::string::npos);
}

TEST_F(CollectibleTest, PreviewFallsBackToTheAuthoredPictureUntilARuntimeOneExists) {
    Collectible& hat = MakeTemplate("Hat", CollectibleType::Currency);
    hat.preview = "Previews/Hat";
    EXPECT_EQ(hat.Preview(), "Previews/Hat");
    // The runtime picture is kept apart from the authored `preview` field and takes precedence
    // over it, so the authored value survives.
    hat.SetPreview("runtime:Hat");
    EXPECT_EQ(hat.Preview(), "runtime:Hat");
    EXPECT_EQ(hat.preview, "Previews/Hat");
}

}  // namespace
}  // namespace sr
