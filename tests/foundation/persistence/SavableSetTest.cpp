/*
 * Tests the life of a SavableSet: loading from its key, creating savables on request, writing
 * itself and reloading. Get looks for a held object that fits the class; when there is none it
 * adds one and writes the whole set at once. A changed value raises SavableChanged, upon which the
 * sets rewrite their texts, and a deleted preference makes them load again. The tests watch the
 * stored text, the records raised and the warnings, and their order of steps matters, since a Get
 * can itself write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/events/Event.h"
#include "foundation/events/FieldSink.h"
#include "foundation/events/FoundationRecords.h"
#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/CapacitySavable.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/DeveloperModeSavable.h"
#include "foundation/persistence/EnergySavable.h"
#include "foundation/persistence/FakeAdsSavable.h"
#include "foundation/persistence/FirstLevelHintSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/GameState.h"
#include "foundation/persistence/HighScoreSavable.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "foundation/persistence/LastUnlockedCollectibleSavable.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "foundation/persistence/PersistenceTestSupport.h"
#include "foundation/persistence/PlayerSkeenSavable.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/RewardProgressSavable.h"
#include "foundation/persistence/SavableRegistry.h"
#include "foundation/persistence/SavableSet.h"
#include "foundation/persistence/SavableSetSerializer.h"
#include "foundation/persistence/SpeedSavable.h"
#include "foundation/persistence/VibrationsSettingSavable.h"

namespace sr {
namespace {

using persistence_test::ExpectedText;
using persistence_test::PersistenceTest;
using persistence_test::RecordCounter;
using json = nlohmann::ordered_json;

using SavableSetTest = PersistenceTest;

// A record of these tests only, to change savables in the middle of a dispatch.
class Poke final : public Event<Poke> {
public:
    static constexpr std::string_view RecordName = "Poke";
    static constexpr AnalyticsMarks Marks{};
    void VisitFields(FieldSink&) const override {}
};

// A subclass of a catalogue class, stored under its own name.
class BonusCurrencySavable : public CurrencySavable {
public:
    // The stored $type is taken from this name, so this one override sets the element apart;
    // everything else comes from CurrencySavable.
    std::string_view ClassName() const override { return "BonusCurrencySavable"; }
};

// The default "<missing>" tells an absent key from one that holds an empty text.
std::string Stored(std::string_view key) { return Prefs::GetString(key, "<missing>"); }

TEST_F(SavableSetTest, FirstLaunchStoresOneLevelIndexElement) {
    const int level = GameState::Default().Get<LevelIndexSavable>().Value();
    EXPECT_EQ(level, 0);
    // Spelled out instead of built with ExpectedText, so that the layout is pinned without the
    // helper: two-space indents, $type first, no line break at the end.
    EXPECT_EQ(Stored("DefaultGameState"),
              "[\n"
              "  {\n"
              "    \"$type\": \"LevelIndexSavable, StoreRun\",\n"
              "    \"Value\": 0\n"
              "  }\n"
              "]");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SavableSetTest, LevelCurrencyAndOneCollectibleAreStoredAsThreeElementsInJoiningOrder) {
    SavableSet& state = GameState::Default();
    // A savable joins at its first Get, so these three calls fix the order of the elements below.
    state.Get<LevelIndexSavable>().SetValue(3);
    state.Get<CurrencySavable>().SetValue(120);
    state.Get<CollectionSavable>().Unlock("Hat");
    EXPECT_EQ(Stored("DefaultGameState"),
              "[\n"
              "  {\n"
              "    \"$type\": \"LevelIndexSavable, StoreRun\",\n"
              "    \"Value\": 3\n"
              "  },\n"
              "  {\n"
              "    \"$type\": \"CurrencySavable, StoreRun\",\n"
              "    \"Value\": 120\n"
              "  },\n"
              "  {\n"
              "    \"$type\": \"CollectionSavable, StoreRun\",\n"
              "    \"Dictionary\": {\n"
              "      \"Hat\": true\n"
              "    }\n"
              "  }\n"
              "]");

    // And the text reads back to the same three savables.
    const Savables loaded = SavableSetSerializer("DefaultGameState").Deserialize();
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(dynamic_cast<LevelIndexSavable&>(*loaded[0]).Value(), 3);
    EXPECT_EQ(dynamic_cast<CurrencySavable&>(*loaded[1]).Value(), 120);
    EXPECT_TRUE(dynamic_cast<CollectionSavable&>(*loaded[2]).IsUnlocked("Hat"));
}

TEST_F(SavableSetTest, AskingTwiceForAClassReturnsTheSameObjectAndWritesOnce) {
    SavableSet set("AskTwice");
    CurrencySavable& first = set.Get<CurrencySavable>();
    EXPECT_EQ(Stored("AskTwice"), ExpectedText({{"CurrencySavable", 0}}));
    // A second write would replace this marker.
    Prefs::SetString("AskTwice", "marker");
    CurrencySavable& second = set.Get<CurrencySavable>();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(Stored("AskTwice"), "marker");
    EXPECT_EQ(set.Count(), 1u);
}

TEST_F(SavableSetTest, CreatingASavableRaisesNoRecord) {
    SavableSet set("Quiet");
    // Must stand before the two Get calls, to catch a record that creating a savable might raise.
    RecordCounter<SavableChanged> changed;
    set.Get<CurrencySavable>();
    set.Get<CollectionSavable>();
    EXPECT_EQ(changed.count, 0);
}

TEST_F(SavableSetTest, AnElementOfAnUnknownClassBetweenTwoKnownOnesIsSkippedWithoutAMessage) {
    // GhostSavable is not in the registry, so loading leaves it out and the next write has nothing
    // to store for it.
    Prefs::SetString("Unknown", ExpectedText({{"LevelIndexSavable", 4}, {"GhostSavable", 9}, {"CurrencySavable", 7}}));
    SavableSet set("Unknown");
    // Checked before a Get is made: Get would add a missing savable and so hide a failed load.
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_EQ(set.Get<LevelIndexSavable>().Value(), 4);
    EXPECT_EQ(set.Get<CurrencySavable>().Value(), 7);
    EXPECT_TRUE(Warnings().empty());

    // Gone from the store at the next write.
    set.Get<CurrencySavable>().SetValue(8);
    EXPECT_EQ(Stored("Unknown"), ExpectedText({{"LevelIndexSavable", 4}, {"CurrencySavable", 8}}));
}

TEST_F(SavableSetTest, StoredNumbersOutsideTheirLimitsAreBroughtToTheNearerOneWithOneWarningEach) {
    // Five of the six values are out of range: 2147483647 drops to 100,000,000, -5 and the lowest
    // int rise to 0, 101 drops to 100 and 1000001 to 1,000,000. SpeedSavable's 3 shows that a good
    // value is untouched. The lowest int is spelled -2147483647 - 1 because 2147483648 does not
    // fit an int before the minus sign applies.
    Prefs::SetString("Extremes", ExpectedText({{"LevelIndexSavable", 2147483647},
                                               {"CurrencySavable", -5},
                                               {"RewardProgressSavable", 101},
                                               {"EnergySavable", -2147483647 - 1},
                                               {"SpeedSavable", 3},
                                               {"CapacitySavable", 1000001}}));
    RecordCounter<SavableChanged> changed;
    SavableSet set("Extremes");
    EXPECT_EQ(set.Get<LevelIndexSavable>().Value(), 100'000'000);
    EXPECT_EQ(set.Get<CurrencySavable>().Value(), 0);
    EXPECT_EQ(set.Get<RewardProgressSavable>().Value(), 100);
    EXPECT_EQ(set.Get<EnergySavable>().Value(), 0);
    EXPECT_EQ(set.Get<SpeedSavable>().Value(), 3);
    EXPECT_EQ(set.Get<CapacitySavable>().Value(), 1'000'000);
    EXPECT_EQ(changed.count, 0) << "reading is not a change";
    ASSERT_EQ(Warnings().size(), 5u);
    // Index 1, because the currency is the second element out of range. The message gives the
    // value found, the range and the value used instead.
    EXPECT_EQ(Warnings()[1], "[Savable] CurrencySavable's stored Value -5 is outside 0..2147483647; 0 is used");
}

TEST_F(SavableSetTest, LoadingRaisesNothingButALoadedValueAnnouncesItsNextChange) {
    Prefs::SetString("Loaded", ExpectedText({{"CurrencySavable", 7}, {"LevelIndexSavable", 1}}));
    RecordCounter<SavableChanged> changed;
    SavableSet set("Loaded");
    EXPECT_EQ(changed.count, 0);
    set.Get<CurrencySavable>().SetValue(8);  // not read first: loading counts as the first write
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(Stored("Loaded"), ExpectedText({{"CurrencySavable", 8}, {"LevelIndexSavable", 1}}));
}

TEST_F(SavableSetTest, AnElementWithoutValueLoadsItsDefaultAndItsFirstChangeIsStored) {
    Prefs::SetString("NoValue", R"([{"$type": "ItemFeaturedSavable, StoreRun"}])");
    SavableSet set("NoValue");
    EXPECT_EQ(set.Get<ItemFeaturedSavable>().Value(), "Default");
    RecordCounter<SavableChanged> changed;
    set.Get<ItemFeaturedSavable>().SetValue("Crown");
    EXPECT_EQ(changed.count, 1);
    EXPECT_NE(Stored("NoValue").find("Crown"), std::string::npos);
}

// A savable held by a set is in the store, so even a change that is not
// preceded by a read is announced and written: nothing held is ever unsaved.
TEST_F(SavableSetTest, AFreshSavableWrittenWithoutAReadIsStoredAtOnce) {
    SavableSet set("Fresh");
    RecordCounter<SavableChanged> changed;
    // Get stores the element with 0 first, without a record; SetValue then raises the one that is
    // counted.
    set.Get<SpeedSavable>().SetValue(1);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(Stored("Fresh"), ExpectedText({{"SpeedSavable", 1}}));
    set.Get<SpeedSavable>().SetValue(1);
    EXPECT_EQ(changed.count, 1) << "writing the value it holds raises nothing";
}

TEST_F(SavableSetTest, MapKeysAreWrittenWithAnUpperCaseFirstLetterAndReadBackAsStored) {
    Prefs::SetString("Keys", R"([{"$type": "CollectionSavable, StoreRun", "Dictionary": {"hat": true}}])");
    SavableSet set("Keys");
    CollectionSavable& loaded = set.Get<CollectionSavable>();
    // Raising the first letter is part of writing, not of loading, so the key is still hat in
    // memory and lookups are case-sensitive.
    EXPECT_TRUE(loaded.IsUnlocked("hat"));
    EXPECT_FALSE(loaded.IsUnlocked("Hat"));

    loaded.Unlock("x");
    EXPECT_EQ(Stored("Keys"), ExpectedText({{"CollectionSavable", json{{"Hat", true}, {"X", true}}}}));

    // The next load holds the keys as written.
    Prefs::Delete("unrelated");  // PrefsChanged: every set reloads
    // Fetched again, because a reload can put new objects into the set, as it does after
    // DeleteAll.
    CollectionSavable& reloaded = set.Get<CollectionSavable>();
    EXPECT_TRUE(reloaded.IsUnlocked("Hat"));
    EXPECT_TRUE(reloaded.IsUnlocked("X"));
    EXPECT_FALSE(reloaded.IsUnlocked("hat"));
}

TEST_F(SavableSetTest, KeysThatResolveToOneNameAreWrittenOnceWithTheLaterValue) {
    Prefs::SetString("Collide", R"([{"$type": "CollectionSavable, StoreRun",
                                     "Dictionary": {"hat": false, "cap": true, "Hat": true}}])");
    SavableSet set("Collide");
    // hat was stored as false, yet reads true: the later Hat resolves to the same name and has
    // already won in memory, so the answer agrees with what the next write stores.
    EXPECT_EQ(set.Get<CollectionSavable>().IsUnlocked("hat"), true);
    set.Get<CurrencySavable>();  // write
    const std::string written = Stored("Collide");
    // The merged entry keeps the place of the first key, ahead of Cap, and takes the value of the
    // last.
    EXPECT_EQ(written,
              ExpectedText({{"CollectionSavable", json{{"Hat", true}, {"Cap", true}}}, {"CurrencySavable", 0}}));
    // What a load of it holds is what it says.
    const SavableSetSerializer serializer("Collide");
    EXPECT_EQ(serializer.ToText(serializer.Deserialize()), written);
}

TEST_F(SavableSetTest, MapEntriesKeepTheOrderInWhichTheyJoined) {
    SavableSet set("Order");
    CollectionSavable& collection = set.Get<CollectionSavable>();
    // The names are out of alphabetical order on purpose of the check: a sorted map would write
    // Apple first.
    for (const char* id : {"Zebra", "Apple", "Mango"}) collection.Unlock(id);
    const std::string text = Stored("Order");
    EXPECT_EQ(text, ExpectedText({{"CollectionSavable", json{{"Zebra", true}, {"Apple", true}, {"Mango", true}}}}));
    // The reload has to preserve the order too: from here on the map comes from the text, not from
    // the Unlock calls.
    Prefs::Delete("unrelated");
    set.Get<CurrencySavable>();  // rewrites the reloaded map
    EXPECT_EQ(Stored("Order"),
              ExpectedText({{"CollectionSavable", json{{"Zebra", true}, {"Apple", true}, {"Mango", true}}},
                            {"CurrencySavable", 0}}));
}

TEST_F(SavableSetTest, ChangingCurrencyRewritesTheSettingsTooWithUnchangedContent) {
    GameSettings::Default().Get<MusicSettingSavable>();
    GameSettings::Default().Get<PolicyAcceptedSavable>().Value();
    CurrencySavable& currency = GameState::Default().Get<CurrencySavable>();
    currency.Value();
    const std::string settings = Stored("DefaultSettings");
    EXPECT_EQ(settings, ExpectedText({{"MusicSettingSavable", true}, {"PolicyAcceptedSavable", false}}));

    // Written behind the set's back. Storing a string does not make the set reload, so it still
    // holds the two settings and can restore them.
    Prefs::SetString("DefaultSettings", "stale");
    currency.SetValue(25);
    // The change was to a savable of the other set, yet "stale" is gone: a record makes the sets
    // write without asking whose savable changed.
    EXPECT_EQ(Stored("DefaultSettings"), settings);
    EXPECT_EQ(Stored("DefaultGameState"), ExpectedText({{"CurrencySavable", 25}}));
}

TEST_F(SavableSetTest, AfterDeleteAllGetCreatesANewObjectAtZero) {
    CurrencySavable& before = GameState::Default().Get<CurrencySavable>();
    before.Value();
    before.SetValue(50);
    ASSERT_EQ(Stored("DefaultGameState"), ExpectedText({{"CurrencySavable", 50}}));

    Prefs::DeleteAll();
    // The set does not write itself back when it is emptied; the key stays absent until the next
    // Get adds a savable.
    EXPECT_EQ(Stored("DefaultGameState"), "<missing>");
    CurrencySavable& after = GameState::Default().Get<CurrencySavable>();
    EXPECT_NE(&after, &before);
    EXPECT_EQ(after.Value(), 0);
    EXPECT_EQ(Stored("DefaultGameState"), ExpectedText({{"CurrencySavable", 0}}));

    // The dropped object is still usable, but no longer part of the set.
    before.SetValue(99);
    // Even if this change makes the set write, the set's own object holds 0, so 99 must not
    // appear.
    EXPECT_EQ(Stored("DefaultGameState"), ExpectedText({{"CurrencySavable", 0}}));
}

TEST_F(SavableSetTest, AChangeMadeDuringADispatchIsStoredWhenItsOwnRecordIsDispatched) {
    SavableSet set("Deferred");
    CurrencySavable& currency = set.Get<CurrencySavable>();
    currency.Value();
    std::string seenInsideListener;
    // A named variable, because the callback is formed from its address: adding and removing use
    // the same one, and it must outlive the registration.
    auto poke = [&](const Poke&) {
        currency.SetValue(5);
        seenInsideListener = Stored("Deferred");
    };
    Poke::AddListener(Callback<Poke>::Of(&poke));
    // SetValue inside the listener raises SavableChanged in the middle of this dispatch. That
    // record waits until Poke has been dispatched, and then the set writes; so the store shows 0
    // inside the listener and 5 when Raise returns.
    Poke::Raise();
    Poke::RemoveListener(Callback<Poke>::Of(&poke));
    EXPECT_EQ(seenInsideListener, ExpectedText({{"CurrencySavable", 0}}));
    EXPECT_EQ(Stored("Deferred"), ExpectedText({{"CurrencySavable", 5}}));
}

TEST_F(SavableSetTest, GetMatchesASubclassAndTheStoredElementKeepsTheSubclassName) {
    // A static initialiser runs once per process, so repeating the test does not register the
    // class twice. The comma expression gives the call a bool result.
    static const bool registered = (SavableRegistry::Register<BonusCurrencySavable>(), true);
    ASSERT_TRUE(registered);
    Prefs::SetString("Subclass", ExpectedText({{"BonusCurrencySavable", 12}}));
    SavableSet set("Subclass");
    CurrencySavable& currency = set.Get<CurrencySavable>();
    // The held object is a CurrencySavable by inheritance, so Get returns it instead of creating a
    // plain one next to it.
    EXPECT_EQ(currency.ClassName(), "BonusCurrencySavable");
    EXPECT_EQ(currency.Value(), 12);
    EXPECT_EQ(set.Count(), 1u);
    currency.SetValue(13);
    EXPECT_EQ(Stored("Subclass"), ExpectedText({{"BonusCurrencySavable", 13}}));
}

TEST_F(SavableSetTest, TwoElementsOfOneClassAreBothKeptAndGetReturnsTheFirst) {
    Prefs::SetString("Twice", ExpectedText({{"CurrencySavable", 1}, {"CurrencySavable", 2}}));
    SavableSet set("Twice");
    EXPECT_EQ(set.Count(), 2u);
    EXPECT_EQ(set.Get<CurrencySavable>().Value(), 1);
}

// Every concrete savable: its stored name and its default, from a fresh set,
// and a stored element of it reads back to the same class and value.
struct CatalogueCase {
    const char* className;
    json defaultValue;
    std::function<void(SavableSet&)> get;
};

// Turns a class known at compile time into a plain function type, because a table row cannot hold
// a template argument. Calling the result makes the set create and store that savable.
template <class T>
std::function<void(SavableSet&)> GetOf() {
    return [](SavableSet& set) { set.Get<T>(); };
}

TEST_F(SavableSetTest, EveryCatalogueSavableIsRegisteredAndStartsAtItsDefault) {
    const CatalogueCase cases[] = {
        {"MusicSettingSavable", true, GetOf<MusicSettingSavable>()},
        {"AudioSettingSavable", true, GetOf<AudioSettingSavable>()},
        {"VibrationsSettingSavable", true, GetOf<VibrationsSettingSavable>()},
        {"DeveloperModeSavable", false, GetOf<DeveloperModeSavable>()},
        {"FakeAdsSavable", false, GetOf<FakeAdsSavable>()},
        {"PolicyAcceptedSavable", false, GetOf<PolicyAcceptedSavable>()},
        {"LevelIndexSavable", 0, GetOf<LevelIndexSavable>()},
        {"CurrencySavable", 0, GetOf<CurrencySavable>()},
        {"EnergySavable", 0, GetOf<EnergySavable>()},
        {"CapacitySavable", 0, GetOf<CapacitySavable>()},
        {"SpeedSavable", 0, GetOf<SpeedSavable>()},
        {"RewardProgressSavable", 0, GetOf<RewardProgressSavable>()},
        {"CollectionSavable", json::object(), GetOf<CollectionSavable>()},
        {"LastUnlockedCollectibleSavable", "", GetOf<LastUnlockedCollectibleSavable>()},
        {"ItemFeaturedSavable", "Default", GetOf<ItemFeaturedSavable>()},
        {"HighScoreSavable", 0, GetOf<HighScoreSavable>()},
        {"PlayerSkeenSavable", "BigDefault", GetOf<PlayerSkeenSavable>()},
        {"FirstLevelHintSavable", false, GetOf<FirstLevelHintSavable>()},
    };
    for (const CatalogueCase& c : cases) {
        Prefs::DeleteAll();
        const std::string expected = ExpectedText({{c.className, c.defaultValue}});
        {
            // Lives in its own block, so the set is gone before the text is read back and before
            // the next DeleteAll.
            SavableSet set("Catalogue");
            c.get(set);
            EXPECT_EQ(Stored("Catalogue"), expected) << c.className;
        }
        const Savables loaded = SavableSetSerializer("Catalogue").Deserialize();
        ASSERT_EQ(loaded.size(), 1u) << c.className;
        EXPECT_EQ(loaded.front()->ClassName(), c.className);
        EXPECT_EQ(SavableSetSerializer("Catalogue").ToText(loaded), expected) << c.className;
    }
    // The warnings are not cleared between the cases, so one check covers the whole table; an
    // unregistered class would have left a warning when it was stored.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SavableSetTest, AClassOutsideTheRegistryIsStoredWithOneWarningThatItWillNotLoad) {
    // Left out of the registry. It can still be stored, since writing needs the class name and the
    // value but no registry entry.
    class Unregistered final : public SingleValueSavable<int> {
    public:
        std::string_view ClassName() const override { return "UnregisteredSavable"; }
    };
    SavableSet set("Unregistered");
    set.Get<Unregistered>();
    // The second call finds the object from the first, so the warning is not repeated.
    set.Get<Unregistered>();
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings().front().find("UnregisteredSavable"), std::string::npos);
    // The element is written all the same, but the next line shows that loading skips it like any
    // unknown class.
    EXPECT_EQ(Stored("Unregistered"), ExpectedText({{"UnregisteredSavable", 0}}));
    EXPECT_TRUE(SavableSetSerializer("Unregistered").Deserialize().empty());
}

}  // namespace
}  // namespace sr
