/*
 * Checks how a stored text becomes savables and how savables become text again, with damaged input
 * as the main subject. The table tests put a text under one key, build a SavableSet on it, look at
 * the warnings and the store, and then raise SavableChanged so that the set writes what it kept.
 * Other tests call the serializer directly, or its name resolver and type binder alone. The
 * preference store and the warning list are shared state, so a loop that counts warnings clears
 * them before it loads the next text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/FoundationRecords.h"
#include "foundation/persistence/CollectionSavable.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/DeveloperModeSavable.h"
#include "foundation/persistence/ItemFeaturedSavable.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "foundation/persistence/PersistenceTestSupport.h"
#include "foundation/persistence/Prefs.h"
#include "foundation/persistence/SavableSet.h"
#include "foundation/persistence/SavableSetSerializer.h"
#include "platform/prefs/PreferenceStore.h"

namespace sr {
namespace {

using persistence_test::ExpectedText;
using persistence_test::PersistenceTest;
using json = nlohmann::ordered_json;

using SavableSetSerializerTest = PersistenceTest;

constexpr const char* Key = "Suspect";

// Builds one element as text. The value is pasted in raw, so a caller can pass something that is
// no integer: Currency("\"5\"") gives a JSON string and Currency("3.0") a fraction.
std::string Currency(const std::string& value) {
    return R"({"$type": "CurrencySavable, StoreRun", "Value": )" + value + "}";
}
std::string Level(int value) {
    return R"({"$type": "LevelIndexSavable, StoreRun", "Value": )" + std::to_string(value) + "}";
}

struct StoredCase {
    const char* name;
    // A std::string with its own length, because the binary case begins with a zero byte that
    // would end a C string.
    std::string text;
    // What the set holds after loading, as its next write stores it.
    std::vector<std::pair<std::string, json>> kept;
    // True stands for exactly one warning, however many elements were bad; false for none.
    bool warns;
};

// Each case: load the text into a set, count the warnings, then make the set
// write and compare with what it should hold.
TEST_F(SavableSetSerializerTest, DamagedTextsGiveOneWarningAndAnEmptySetOrSkipTheBadElement) {
    // Closed, so only the nesting is wrong.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    // The int cases sit right at the edges: 2147483647 loads, while 2147483648 and -2147483649,
    // one step outside, are refused rather than wrapped. The silent rows matter too: a class or
    // module that the registry does not know is dropped without a warning, whereas an element
    // lacking $type altogether is reported.
    const StoredCase cases[] = {
        // Texts that break off: what was complete before the break is kept.
        {"truncated", "[\n  {\n    \"$type\": \"CurrencySavable, StoreRun\",\n    \"Val", {}, true},
        {"cut after an element", "[" + Currency("5") + ",", {{"CurrencySavable", 5}}, true},
        {"an object, not an array", Currency("5"), {}, true},
        {"a number", "42", {}, true},
        {"a string", "\"[]\"", {}, true},
        {"only blanks", "   ", {}, true},
        {"trailing garbage", "[" + Currency("5") + "] x", {{"CurrencySavable", 5}}, true},
        {"binary garbage", std::string("\x00\xff\xfe[\x01", 5), {}, true},
        {"invalid UTF-8 in a string",
         "[{\"$type\": \"ItemFeaturedSavable, StoreRun\", \"Value\": \"\xff\xfe\"}]", {}, true},
        {"nested too deeply", deep, {}, true},
        {"nested too deeply inside an element",
         "[" + Level(1) + ", {\"$type\": \"CurrencySavable, StoreRun\", \"Extra\": " + deep + "}]",
         {{"LevelIndexSavable", 1}}, true},
        // Elements that cannot be read: skipped, the others kept.
        {"an element that is a number", "[5, " + Currency("5") + "]", {{"CurrencySavable", 5}}, true},
        {"an element that is an array", "[[1, [2]], " + Currency("5") + "]", {{"CurrencySavable", 5}}, true},
        {"an element that is null", "[null]", {}, true},
        {"no $type", R"([{"Value": 5}, )" + Level(2) + "]", {{"LevelIndexSavable", 2}}, true},
        {"a $type that is a number", R"([{"$type": 5, "Value": 5}])", {}, true},
        {"a $type that is an object", R"([{"$type": {"a": 1}}])", {}, true},
        {"a string for an int", "[" + Currency("\"5\"") + ", " + Level(2) + "]", {{"LevelIndexSavable", 2}}, true},
        {"true for an int", "[" + Currency("true") + "]", {}, true},
        {"a fraction for an int", "[" + Currency("3.5") + "]", {}, true},
        {"3.0 for an int", "[" + Currency("3.0") + "]", {}, true},
        {"an object for an int", "[" + Currency("{\"a\": [1]}") + "]", {}, true},
        {"above the int range", "[" + Currency("2147483648") + "]", {}, true},
        {"below the int range", "[" + Currency("-2147483649") + "]", {}, true},
        {"beyond 64 bits", "[" + Currency("18446744073709551616") + "]", {}, true},
        {"1 for a bool", R"([{"$type": "MusicSettingSavable, StoreRun", "Value": 1}])", {}, true},
        {"a number for a string", R"([{"$type": "ItemFeaturedSavable, StoreRun", "Value": 7}])", {}, true},
        {"a Dictionary that is an array", R"([{"$type": "CollectionSavable, StoreRun", "Dictionary": []}])", {}, true},
        {"a map value that is not a bool",
         R"([{"$type": "CollectionSavable, StoreRun", "Dictionary": {"Hat": true, "Cap": 1}}])", {}, true},
        {"two bad elements, one warning", "[1, 2, " + Level(3) + "]", {{"LevelIndexSavable", 3}}, true},
        // Texts that are fine, or skipped silently.
        {"empty", "", {}, false},
        {"an empty array", "[]", {}, false},
        // The bottom end is read too; no savable keeps it (SavableSetTest brings it into range).
        {"the int range's top", "[" + Currency("2147483647") + ", " + Level(100'000'000) + "]",
         {{"CurrencySavable", 2147483647}, {"LevelIndexSavable", 100'000'000}}, false},
        {"an unknown class", R"([{"$type": "GhostSavable, StoreRun", "Value": 1}, )" + Level(1) + "]",
         {{"LevelIndexSavable", 1}}, false},
        {"another module", R"([{"$type": "CurrencySavable, OtherGame", "Value": 1}])", {}, false},
        {"no module", R"([{"$type": "CurrencySavable", "Value": 1}])", {}, false},
        {"an empty $type", R"([{"$type": "", "Value": 1}])", {}, false},
        {"the base class", R"([{"$type": "Savable, StoreRun"}])", {}, false},
        {"a null Value is ignored", "[" + Currency("null") + "]", {{"CurrencySavable", 0}}, false},
        {"unknown members are ignored",
         R"([{"$type": "CurrencySavable, StoreRun", "Extra": {"a": [[1], {"b": null}]}, "Value": 4}])",
         {{"CurrencySavable", 4}}, false},
        {"$type after Value", R"([{"Value": 6, "$type": "CurrencySavable, StoreRun"}])", {{"CurrencySavable", 6}},
         false},
        {"a key stored twice: the later value",
         R"([{"$type": "CollectionSavable, StoreRun", "Dictionary": {"Hat": false, "Cap": true, "Hat": true}}])",
         {{"CollectionSavable", json{{"Hat", true}, {"Cap", true}}}}, false},
        {"compact, with blanks around", "  [" + Currency("9") + "]\n", {{"CurrencySavable", 9}}, false},
    };
    for (const StoredCase& c : cases) {
        Prefs::DeleteAll();
        ClearWarnings();
        Prefs::SetString(Key, c.text);
        // The text has to be in the store first: the set loads while it is constructed, and the
        // warning is expected straight afterwards.
        SavableSet set(Key);
        if (c.warns) {
            // ASSERT, since front() below needs a warning to exist; a failure here ends the whole
            // test, not just this case.
            ASSERT_EQ(Warnings().size(), 1u) << c.name;
            // rfind with position 0 can match at the very start and nowhere else, so this is a
            // starts-with test for "[SavableSet] Suspect: ".
            EXPECT_EQ(Warnings().front().rfind(std::string("[SavableSet] ") + Key + ": ", 0), 0u)
                << c.name << ": " << Warnings().front();
        } else {
            EXPECT_TRUE(Warnings().empty()) << c.name << ": " << (Warnings().empty() ? "" : Warnings().front());
        }
        // Reading must leave the store alone, even when the text is damaged; the original stays
        // until the next write.
        EXPECT_EQ(Prefs::GetString(Key), c.text) << c.name << ": loading wrote";
        SavableChanged::Raise(nullptr);  // any change makes every set write
        EXPECT_EQ(Prefs::GetString(Key), ExpectedText(c.kept)) << c.name;
    }
}

// Calls FromText directly, with no set and nothing stored. The warnings are not cleared in
// between, so the newest one has the highest index.
TEST_F(SavableSetSerializerTest, TheWarningSaysWhatWasWrongAndCountsTheSkippedElements) {
    const SavableSetSerializer serializer(Key);
    // Element 0 is a number and element 1 has a string for its int. One warning covers both: it
    // counts two and names element 0, the first.
    serializer.FromText("[1, " + Currency("\"x\"") + "]");
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("skipped 2"), std::string::npos) << Warnings()[0];
    EXPECT_NE(Warnings()[0].find("element 0"), std::string::npos) << Warnings()[0];

    serializer.FromText("[" + Currency("\"x\"") + "]");
    ASSERT_EQ(Warnings().size(), 2u);
    EXPECT_NE(Warnings()[1].find("CurrencySavable's Value is a string, not an integer"), std::string::npos)
        << Warnings()[1];

    // The element is whole but the closing bracket is not there, so the text breaks off; no
    // element is at fault.
    serializer.FromText("[" + Currency("5"));
    ASSERT_EQ(Warnings().size(), 3u);
    EXPECT_NE(Warnings()[2].find("ends before the JSON is complete"), std::string::npos) << Warnings()[2];

    serializer.FromText(std::string(70, '[') + std::string(70, ']'));
    ASSERT_EQ(Warnings().size(), 4u);
    EXPECT_NE(Warnings()[3].find("nests deeper than 64 levels"), std::string::npos) << Warnings()[3];
}

struct BrokenCase {
    const char* name;
    std::string text;
    const char* where;  // what the warning says of the place
    std::vector<std::pair<std::string, json>> kept;
};

TEST_F(SavableSetSerializerTest, ABrokenTextKeepsItsCompleteElementsNamesWhereItBrokeAndIsCopiedAside) {
    // Elements 0 and 1, so whatever follows this string in a case is element 2 in the warning.
    const std::string two = Level(3) + ", " + Currency("40");
    // The class name joins the place once $type has been read before the break; a cut straight
    // after the comma leaves just "in element 2". In the last case element 0 is of the wrong kind
    // and the text breaks at element 2: still one warning, and it names the break.
    const BrokenCase cases[] = {
        {"one trailing byte", "[" + two + "]x", "after the end of the set", {{"LevelIndexSavable", 3}, {"CurrencySavable", 40}}},
        {"cut inside the third element", "[" + two + R"(, {"$type": "EnergySavable, StoreRun", "Val)",
         "in element 2 (EnergySavable)", {{"LevelIndexSavable", 3}, {"CurrencySavable", 40}}},
        {"cut between elements", "[" + two + ", ", "in element 2", {{"LevelIndexSavable", 3}, {"CurrencySavable", 40}}},
        {"a bad byte in the second element", "[" + Level(3) + R"(, {"$type": "CurrencySavable, StoreRun", "Value": 4#}])",
         "in element 1 (CurrencySavable)", {{"LevelIndexSavable", 3}}},
        {"a wrong kind, then cut", "[" + Currency("\"x\"") + ", " + Level(3) + ", {", "in element 2",
         {{"LevelIndexSavable", 3}}},
    };
    for (const BrokenCase& c : cases) {
        // Also removes the copy left by the previous case, which the search below would otherwise
        // find as a second one.
        Prefs::DeleteAll();
        ClearWarnings();
        Prefs::SetString(Key, c.text);
        SavableSet set(Key);
        ASSERT_EQ(Warnings().size(), 1u) << c.name;
        const std::string& warning = Warnings().front();
        EXPECT_NE(warning.find(c.where), std::string::npos) << c.name << ": " << warning;
        EXPECT_TRUE(set.HadStoredElements()) << c.name;

        // The copy: under a key of its own, byte for byte, named in the warning.
        std::vector<std::string> copies;
        // The part of the key after ".unreadable-" is not known here, so the whole store is
        // searched by prefix.
        for (const auto& entry : platform::PreferenceStore::Current().Entries()) {
            if (entry.key.starts_with(std::string(Key) + ".unreadable-")) copies.push_back(entry.key);
        }
        ASSERT_EQ(copies.size(), 1u) << c.name;
        EXPECT_EQ(Prefs::GetString(copies[0]), c.text) << c.name;
        EXPECT_NE(warning.find("'" + copies[0] + "'"), std::string::npos) << c.name << ": " << warning;

        SavableChanged::Raise(nullptr);
        EXPECT_EQ(Prefs::GetString(Key), ExpectedText(c.kept)) << c.name;
    }
}

// HadStoredElements tells what the store held, not what could be loaded: an unknown class, a
// refused 2.0 and plain garbage count as stored although no savable comes out of them.
TEST_F(SavableSetSerializerTest, OnlyAKeyWithNothingStoredCountsAsNothingStored) {
    const std::pair<std::string, bool> cases[] = {
        {"", false},
        {"[]", false},
        {"[" + Level(2) + "]", true},
        {R"([{"$type": "GhostSavable, StoreRun", "Value": 1}])", true},
        {"[" + Currency("2.0") + "]", true},
        {"garbage", true},
    };
    for (const auto& [text, stored] : cases) {
        Prefs::DeleteAll();
        // An empty text stands for an absent key here, so nothing is put into the store for it.
        if (!text.empty()) Prefs::SetString(Key, text);
        const SavableSet set(Key);
        EXPECT_EQ(set.HadStoredElements(), stored) << "'" << text << "'";
    }
}

TEST_F(SavableSetSerializerTest, AMegabyteOfOpeningBracketsIsRefusedWithoutExhaustingTheStack) {
    const SavableSetSerializer serializer(Key);
    for (const char open : {'[', '{'}) {
        ClearWarnings();
        std::string text = "[";
        // 1 << 20 is 1,048,576 openers after the first bracket. The square ones run past the depth
        // limit, while a second '{' in a row is already invalid, as an object must start with a
        // key. Both texts have to end in one warning and no savables.
        text.append(1 << 20, open);
        EXPECT_TRUE(serializer.FromText(text).empty());
        EXPECT_EQ(Warnings().size(), 1u) << open;
    }
    // Deep but closed, inside an unknown member.
    std::string nested;
    // Outer array, element object and these 60 arrays make 62 levels, just under the limit of 64.
    for (int i = 0; i < 60; ++i) nested += "[";
    for (int i = 0; i < 60; ++i) nested += "]";
    ClearWarnings();
    const Savables kept = serializer.FromText(R"([{"$type": "CurrencySavable, StoreRun", "Deep": )" + nested + "}]");
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_TRUE(Warnings().empty());
}

struct NameCase {
    const char* in;
    const char* out;
};

TEST_F(SavableSetSerializerTest, TheResolverUpperCasesTheFirstLetterOrAWholeOneLetterName) {
    const NameCase cases[] = {
        {"hat", "Hat"},     {"x", "X"},       {"Hat", "Hat"}, {"", ""},
        {"aB", "AB"},       {"ab cd", "Ab cd"}, {"1abc", "1abc"}, {"_a", "_a"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},  // non-ASCII is left as it is
    };
    // Just the first character can change: "ab cd" becomes "Ab cd", and a leading digit or
    // underscore stays as it is.
    const SavableSetSerializer::PascalCaseNameContractResolver resolver;
    for (const NameCase& c : cases) EXPECT_EQ(resolver.ResolvePropertyName(c.in), c.out) << c.in;
}

TEST_F(SavableSetSerializerTest, TheBinderThrowsMissingTypeForAnythingOutsideTheRegistry) {
    const SavableSetSerializer::MissingTypeSerializationBinder binder(&SavableRegistry::BindToType);
    // Module first, then class name. The result is a factory, so it is checked for null before the
    // next line calls it.
    ASSERT_NE(binder.BindToType("StoreRun", "CurrencySavable"), nullptr);
    EXPECT_EQ(binder.BindToType("StoreRun", "CurrencySavable")()->ClassName(), "CurrencySavable");
    using Missing = SavableSetSerializer::MissingTypeException;
    // An unknown class, a foreign module, a wrong letter case and empty names end the same way:
    // matching is exact. A set that loads an unknown class or module skips that element without a
    // warning instead.
    EXPECT_THROW(binder.BindToType("StoreRun", "GhostSavable"), Missing);
    EXPECT_THROW(binder.BindToType("Other", "CurrencySavable"), Missing);
    EXPECT_THROW(binder.BindToType("StoreRun", "currencysavable"), Missing);
    EXPECT_THROW(binder.BindToType("", ""), Missing);
}

// The direct writer against nlohmann/json's own: every kind of value and the
// strings that need escaping.
TEST_F(SavableSetSerializerTest, TheWrittenTextIsByteForByteWhatTheJsonLibraryWrites) {
    SavableSet set(Key);
    set.Get<LevelIndexSavable>().SetValue(100'000'000);
    set.Get<CurrencySavable>().SetValue(2147483647);
    set.Get<MusicSettingSavable>().SetValue(false);
    set.Get<DeveloperModeSavable>().SetValue(true);
    // The space after \x07 is needed: a hex escape takes in as many hex digits as follow, and
    // would swallow the "de" of "del".
    const std::string tricky = "quote \" backslash \\ tab \t nl \n bell \x07 del \x7f \xc3\xbc \xe2\x9c\x93";
    set.Get<ItemFeaturedSavable>().SetValue(tricky);
    CollectionSavable& collection = set.Get<CollectionSavable>();
    // Keys get their first letter raised on writing: hat becomes Hat, while the accented key and
    // the empty one stay as they are.
    collection.Unlock("hat");
    collection.Unlock("a \"b\"");
    collection.Unlock("\xc3\xa9t\xc3\xa9");
    collection.Unlock("");
    SavableChanged::Raise(nullptr);

    const std::string expected =
        ExpectedText({{"LevelIndexSavable", 100'000'000},
                      {"CurrencySavable", 2147483647},
                      {"MusicSettingSavable", false},
                      {"DeveloperModeSavable", true},
                      {"ItemFeaturedSavable", tricky},
                      {"CollectionSavable",
                       json{{"Hat", true}, {"A \"b\"", true}, {"\xc3\xa9t\xc3\xa9", true}, {"", true}}}});
    EXPECT_EQ(Prefs::GetString(Key), expected);

    // An empty map and an empty set.
    EXPECT_EQ(SavableSetSerializer(Key).ToText({std::make_shared<CollectionSavable>()}),
              ExpectedText({{"CollectionSavable", json::object()}}));
    EXPECT_EQ(SavableSetSerializer(Key).ToText({}), "[]");

    // What was written reads back and is written again unchanged.
    const SavableSetSerializer serializer(Key);
    EXPECT_EQ(serializer.ToText(serializer.Deserialize()), expected);
    // Both numbers sit exactly on their upper limits, 100'000'000 for the level and 2147483647 for
    // the currency, so reading them back must bring no out-of-range warning.
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(SavableSetSerializerTest, InvalidUtf8InAValueIsReplacedOnWritingInsteadOfThrowing) {
    SavableSet set(Key);
    ItemFeaturedSavable& featured = set.Get<ItemFeaturedSavable>();
    featured.Value();
    // The set writes during SetValue, so an exception from the writer could surface at this call.
    EXPECT_NO_THROW(featured.SetValue("bad \xff byte"));
    const Savables loaded = SavableSetSerializer(Key).Deserialize();
    ASSERT_EQ(loaded.size(), 1u);
    // The one bad byte comes back as EF BF BD, the UTF-8 form of the replacement character U+FFFD;
    // the bytes around it survive.
    EXPECT_EQ(dynamic_cast<ItemFeaturedSavable&>(*loaded[0]).Value(), "bad \xef\xbf\xbd byte");
}

}  // namespace
}  // namespace sr
