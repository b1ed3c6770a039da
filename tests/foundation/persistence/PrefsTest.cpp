/*
 * Exercises Prefs against the preference store: how typed reads fall back to a default, which
 * calls raise PrefsChanged, and when a written value reaches the file. The fixture empties the
 * store around each test, so short keys such as "flag" can be reused freely. The last test swaps
 * in a database in a temporary folder and closes it again before the fixture's teardown runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <unistd.h>

#include "foundation/events/FoundationRecords.h"
#include "foundation/persistence/PersistenceTestSupport.h"
#include "foundation/persistence/Prefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace sr {
namespace {

using persistence_test::PersistenceTest;
using persistence_test::RecordCounter;

using PrefsTest = PersistenceTest;

// One row of the table below; a row fills at most one of the two stored fields, and leaving both
// empty means the key is absent.
struct BoolCase {
    const char* name;
    std::optional<std::int32_t> storedInt;  // nothing: the key is missing
    std::optional<std::string> storedString;
    bool defaultValue;
    bool expected;
};

// Once an integer is stored the default plays no part: 2 reads as false even with default true.
// The string "1" is not converted, so the default decides.
TEST_F(PrefsTest, GetBoolIsTrueOnlyForAStoredOneOrAMissingKeyWithDefaultTrue) {
    const BoolCase cases[] = {
        {"missing, default true", {}, {}, true, true},
        {"missing, default false", {}, {}, false, false},
        {"1, default false", 1, {}, false, true},
        {"0, default true", 0, {}, true, false},
        {"2, default true", 2, {}, true, false},
        {"-1, default true", -1, {}, true, false},
        {"a string, default true", {}, std::string("1"), true, true},
        {"a string, default false", {}, std::string("1"), false, false},
    };
    for (const BoolCase& c : cases) {
        // The rows share one key, so a row that stores nothing must not find an earlier row's
        // value.
        Prefs::DeleteAll();
        if (c.storedInt) Prefs::SetInt("flag", *c.storedInt);
        if (c.storedString) Prefs::SetString("flag", *c.storedString);
        EXPECT_EQ(Prefs::GetBool("flag", c.defaultValue), c.expected) << c.name;
    }
}

TEST_F(PrefsTest, SetBoolStoresTheIntegersOneAndZero) {
    Prefs::SetBool("flag", true);
    // The default -1 is neither 1 nor 0, so a missing key cannot pass for a stored bool.
    EXPECT_EQ(Prefs::GetInt("flag", -1), 1);
    Prefs::SetBool("flag", false);
    EXPECT_EQ(Prefs::GetInt("flag", -1), 0);
}

TEST_F(PrefsTest, GettersReturnTheDefaultForAMissingKeyOrAnotherType) {
    Prefs::SetString("text", "abc");
    Prefs::SetFloat("number", 2.5f);
    EXPECT_EQ(Prefs::GetInt("missing"), 0);
    EXPECT_EQ(Prefs::GetInt("text", 7), 7);
    EXPECT_EQ(Prefs::GetFloat("text", 1.5f), 1.5f);
    EXPECT_EQ(Prefs::GetString("number", "none"), "none");
    EXPECT_EQ(Prefs::GetString("text", "none"), "abc");
    EXPECT_EQ(Prefs::GetFloat("number"), 2.5f);
}

TEST_F(PrefsTest, OnlyDeleteAndDeleteAllRaisePrefsChanged) {
    // Created after the fixture's own DeleteAll, so that raise is not counted.
    RecordCounter<PrefsChanged> changed;
    Prefs::SetInt("a", 1);
    Prefs::SetFloat("b", 1.0f);
    Prefs::SetString("c", "x");
    Prefs::SetBool("d", true);
    Prefs::Save();
    EXPECT_EQ(changed.count, 0);

    Prefs::Delete("a");
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(Prefs::GetInt("a", -1), -1);
    EXPECT_EQ(Prefs::GetString("c"), "x");

    Prefs::DeleteAll();
    EXPECT_EQ(changed.count, 2);
    EXPECT_EQ(Prefs::GetString("c", "gone"), "gone");
}

TEST_F(PrefsTest, DeleteOfAMissingKeyStillRaisesPrefsChanged) {
    RecordCounter<PrefsChanged> changed;
    Prefs::Delete("never-stored");
    EXPECT_EQ(changed.count, 1);
}

// Against a real database: a setter alone reaches the file only through Save.
TEST_F(PrefsTest, SettersDoNotFlushAndSaveDoes) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("storerun-prefs-test-" + std::to_string(::getpid()));
    // A failed ASSERT returns before the cleanup at the end, so a leftover folder is possible.
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(platform::PreferenceStore::Open(folder));

    Prefs::SetInt("unsaved", 5);
    ASSERT_TRUE(platform::PreferenceStore::Open(folder));  // what the file holds
    EXPECT_EQ(Prefs::GetInt("unsaved", -1), -1);

    Prefs::SetInt("saved", 6);
    Prefs::Save();
    ASSERT_TRUE(platform::PreferenceStore::Open(folder));
    EXPECT_EQ(Prefs::GetInt("saved", -1), 6);

    platform::PreferenceStore::Close();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sr
