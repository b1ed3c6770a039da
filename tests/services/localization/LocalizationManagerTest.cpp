/*
 * Checks how localization tables in a resources folder become languages and how texts are looked
 * up in them. A test writes tables, sets the device language and then calls the manager, whose
 * first lookup parses and merges the tables and picks a language. The manager's state is static,
 * so the fixture resets it around each test, and loops over several cases reset it again before
 * each one. Two tests call the parser directly to see the merged terms; the others go through the
 * manager and also check its warnings and its change event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/Callback.h"
#include "foundation/events/ServiceRecords.h"
#include "platform/core/Device.h"
#include "platform/log/Log.h"
#include "presentation/TempResources.h"
#include "services/localization/Language.h"
#include "services/localization/LocalizationManager.h"
#include "services/localization/LocalizationParser.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// Every test starts with an uninitialised manager over its own resources
// folder, and gives the device's language back at the end.
class LocalizationManagerTest : public ::testing::Test {
protected:
    // The device language is saved before a test can change it. Reset then drops whatever earlier
    // code loaded, so that the first lookup in the test reads this test's tables.
    void SetUp() override {
        platform::Log::SetEcho(false, false);
        previousLanguage = platform::Device::Info().systemLanguage;
        LocalizationManager::Reset();
    }
    // Resetting here keeps languages read from the temporary folder from being served to later
    // tests in the same process.
    void TearDown() override {
        LocalizationManager::Reset();
        platform::Device::Mutable().systemLanguage = previousLanguage;
        platform::Log::SetEcho(true, false);
    }

    // The name may contain a folder. Writing the same name again replaces the table, but a manager
    // that is already initialised does not notice.
    void Table(const std::string& name, const std::string& text) { resources.Write("Localization/" + name, text); }
    // Changes the device setting alone. The manager looks at it on its first lookup or in
    // AutodetectLanguage, so this has to come before either to have an effect.
    static void Device(const std::string& language) { platform::Device::Mutable().systemLanguage = language; }

    testsupport::TempResources resources;
    std::string previousLanguage;
};

// The columns give the indexes used with SetLanguage: 0 English, 1 German, 2 French. The rows
// cover the gaps a table can have: a row that stops early, an empty cell in the middle, a list in
// some columns but plain text in another, and empty lists.
constexpr const char* ThreeLanguages =
    "Key\tEnglish\tGerman\tFrench\n"
    "Play\tPlay\tSpielen\tJouer\n"
    "OnlyEnglish\tEnglish text\n"
    "EmptyInGerman\tShown\t\tMontré\n"
    "Praise\t[\"Great!\", \"Nice!\"]\t[\"Super!\"]\tBravo !\n"
    "NoVariants\t[]\t[]\t[]\n";

// ---------------------------------------------------------------- several tables

TEST_F(LocalizationManagerTest, TheTableWithTheSmallerNameWinsAndALanguageOnlyInTheGreaterOneDisappears) {
    // Tables are read from the greatest name down, so b comes first and a overrides it. "Play" is
    // in both and takes the text of a, "Shop" stays from b, and "Max" is added from a. German has
    // a column in b only, so it is dropped with a warning instead of being left with part of the
    // terms.
    Table("b.tsv",
          "Key\tFrench\tEnglish\tGerman\n"
          "Play\tJouer\tPlay\tSpielen\n"
          "Shop\tBoutique\tShop\tLaden\n");
    Table("a.tsv",
          "Key\tEnglish\tFrench\n"
          "Play\tPlay now\tJouer !\n"
          "Max\tMax\tMaximum\n");
    testsupport::LogCapture log;
    const std::vector<Language> languages = LocalizationParser::ParseLanguages();
    ASSERT_EQ(languages.size(), 2u);
    // Columns in the order of the table read first, the one with the greatest name.
    EXPECT_EQ(languages[0].Name, "French");
    EXPECT_EQ(languages[1].Name, "English");
    EXPECT_EQ(languages[0].Terms, (Language::TermMap{{"Play", "Jouer !"}, {"Shop", "Boutique"}, {"Max", "Maximum"}}));
    EXPECT_EQ(languages[1].Terms, (Language::TermMap{{"Play", "Play now"}, {"Shop", "Shop"}, {"Max", "Max"}}));
    ASSERT_EQ(log.lines.size(), 1u);
    // rfind with position 0 can match only at the very start, so this reads as "starts with". The
    // rest of the message is left open.
    EXPECT_EQ(log.lines[0].rfind("[LocalizationParser] Localization/a.tsv: has no 'German' column", 0), 0u)
        << log.lines[0];
}

// By full path, "z-first/a.txt" would come after "b.csv" and the result would be reversed. "Shop"
// shows that b was read too and not just passed over. Both files separate their cells with tabs;
// the .csv ending does not change how they are split.
TEST_F(LocalizationManagerTest, TablesAreOrderedByNameNotByPathOrExtension) {
    // "b" sorts after "a" whatever its folder or extension, so "a" overrides it.
    Table("z-first/a.txt", "Key\tEnglish\nPlay\tfrom a\n");
    Table("b.csv", "Key\tEnglish\nPlay\tfrom b\nShop\tShop\n");
    const std::vector<Language> languages = LocalizationParser::ParseLanguages();
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0].Terms, (Language::TermMap{{"Play", "from a"}, {"Shop", "Shop"}}));
}

// The only line of a.tsv is taken as its header, so its languages would be "Broken", "Kaputt" and
// "Cassé". That gives one warning when the header is parsed and a second when the merge finds
// nothing in common with b. The table is then left out, even though the smaller name would
// normally win.
TEST_F(LocalizationManagerTest, ADataLineInTheHeadersPlaceSharesNoLanguageWithTheOthersWhichStillServe) {
    Table("b.tsv", ThreeLanguages);
    Table("a.tsv", "Play\tBroken\tKaputt\tCassé\n");
    testsupport::LogCapture log;
    Device("German");
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Spielen");
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"English", "German", "French"}));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].rfind("[LocalizationParser] Localization/a.tsv:1: the header names no system language", 0),
              0u)
        << log.lines[0];
    EXPECT_NE(log.lines[1].find("Localization/a.tsv: shares no language"), std::string::npos) << log.lines[1];
}

TEST_F(LocalizationManagerTest, ATableNamingNoSystemLanguageIsReadAndEveryDeviceGetsItsFirstColumn) {
    Table("Game.tsv",
          "Key\tKlingon\tElvish\n"
          "Play\tQapla\tLinna\n"
          "Shop\t\tMacar\n");
    // No device language matches either column, so the first is used each time. The Reset makes
    // each round parse again, and the capture starts after it, so the single warning belongs to
    // that round.
    for (const char* device : {"German", "English", "Unknown"}) {
        SCOPED_TRACE(device);
        LocalizationManager::Reset();
        Device(device);
        testsupport::LogCapture log;
        EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"Klingon", "Elvish"}));
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Klingon");
        EXPECT_EQ(LocalizationManager::Localize("Play"), "Qapla");
        // The Elvish text "Macar" exists, but an empty cell is not filled from another language.
        EXPECT_EQ(LocalizationManager::Localize("Shop"), "Shop") << "an empty cell still shows the key";
        ASSERT_EQ(log.lines.size(), 1u) << "one warning for the header";
        EXPECT_NE(log.lines[0].find("Localization/Game.tsv:1: the header names no system language ('Klingon', "
                                    "'Elvish')"),
                  std::string::npos)
            << log.lines[0];
    }
}

// Only languages found in both tables survive a merge, so merging Italian with these three would
// leave none at all. The table is skipped with a warning and the languages of b remain as they
// were.
TEST_F(LocalizationManagerTest, ATableSharingNoLanguageIsLeftOutInsteadOfBlankingEveryText) {
    Table("b.tsv", ThreeLanguages);
    Table("a.tsv", "Key\tItalian\nPlay\tGiocare\n");
    testsupport::LogCapture log;
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"English", "German", "French"}));
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Localization/a.tsv: shares no language"), std::string::npos) << log.lines[0];
}

TEST_F(LocalizationManagerTest, WithoutTablesThereIsOneNamelessLanguageAndEveryTextShowsItsKey) {
    // Each case adds its files to the same folder, so files of an earlier case stay in place.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        const char* warning;
    };
    // In this order: the second case adds the folder the first one lacks.
    const std::vector<Case> cases = {
        {"no folder", {}, "[LocalizationParser] no localization table in the resources folder 'Localization'"},
        {"only unusable tables", {{"a.tsv", ""}, {"b.tsv", "Play\nShop\n"}}, "[LocalizationParser] no usable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& [name, text] : c.files) Table(name, text);
        LocalizationManager::Reset();
        testsupport::LogCapture log;
        EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{""}));
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "");
        EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
        EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), (std::vector<std::string>{"Praise"}));
        // An ASSERT, because back() must not be called on an empty list.
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ(log.lines.back().rfind(c.warning, 0), 0u) << log.lines.back();
        // The first case has no files and logs one line; the second has two files and logs three.
        EXPECT_EQ(log.lines.size(), c.files.size() + 1);  // one per unusable table, then the summary
    }
}

// ---------------------------------------------------------------- device language

TEST_F(LocalizationManagerTest, TheDeviceLanguagePicksItsColumnAndAnyOtherGetsTheFirst) {
    Table("Game.tsv", ThreeLanguages);
    // Matching is exact, including case: "german" is not "German" and falls back to the first
    // column, just as Italian does, which the table lacks.
    const std::vector<std::pair<std::string, std::pair<std::string, std::string>>> cases = {
        {"English", {"English", "Play"}},  {"German", {"German", "Spielen"}}, {"French", {"French", "Jouer"}},
        {"Italian", {"English", "Play"}},  {"Unknown", {"English", "Play"}},  {"german", {"English", "Play"}},
    };
    for (const auto& [device, expected] : cases) {
        SCOPED_TRACE(device);
        // Without this the language picked in the first round would stay, as a change of device
        // language alone is not followed.
        LocalizationManager::Reset();
        Device(device);
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), expected.first);
        EXPECT_EQ(LocalizationManager::Localize("Play"), expected.second);
    }
}

// Three ways to have no German text: no such row, a row that stops before the column, and an empty
// cell. Each shows the key, although two of them have an English text. After switching to index 0
// those English texts appear, so the rows themselves were read.
TEST_F(LocalizationManagerTest, AKeyWithoutANonEmptyTranslationShowsTheKey) {
    Table("Game.tsv", ThreeLanguages);
    Device("German");
    EXPECT_EQ(LocalizationManager::Localize("Missing"), "Missing");
    EXPECT_EQ(LocalizationManager::Localize("OnlyEnglish"), "OnlyEnglish");  // the row stops after English
    EXPECT_EQ(LocalizationManager::Localize("EmptyInGerman"), "EmptyInGerman");
    EXPECT_EQ(LocalizationManager::Localize(""), "");
    LocalizationManager::SetLanguage(0);
    EXPECT_EQ(LocalizationManager::Localize("OnlyEnglish"), "English text");
    EXPECT_EQ(LocalizationManager::Localize("EmptyInGerman"), "Shown");
}

// A text that is no list, a missing key and an empty list each give one element, the key, so a
// caller that picks a variant has something to pick from. The French row tells the key from the
// translation: its cell holds "Bravo !", yet the result is "Praise".
TEST_F(LocalizationManagerTest, LocalizeArrayGivesTheVariantsOrElseTheKeyNotTheTranslation) {
    Table("Game.tsv", ThreeLanguages);
    using Strings = std::vector<std::string>;
    EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), (Strings{"Great!", "Nice!"}));
    EXPECT_EQ(LocalizationManager::LocalizeArray("Play"), (Strings{"Play"}));
    EXPECT_EQ(LocalizationManager::LocalizeArray("Missing"), (Strings{"Missing"}));
    EXPECT_EQ(LocalizationManager::LocalizeArray("NoVariants"), (Strings{"NoVariants"}));
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), (Strings{"Super!"}));
    LocalizationManager::SetLanguage(2);
    EXPECT_EQ(LocalizationManager::LocalizeArray("Praise"), (Strings{"Praise"}));  // "Bravo !" is no list
}

// The doubled backslash puts the two characters \n into the table, and Localize gives them back as
// a real line break. The list must still be split into its two variants, though JSON itself does
// not allow a raw line break inside a string.
TEST_F(LocalizationManagerTest, AVariantCanHoldALineBreak) {
    Table("Game.tsv", "Key\tEnglish\nTwo\t[\"one\\ntwo\", \"three\"]\n");
    EXPECT_EQ(LocalizationManager::Localize("Two"), "[\"one\ntwo\", \"three\"]");
    EXPECT_EQ(LocalizationManager::LocalizeArray("Two"), (std::vector<std::string>{"one\ntwo", "three"}));
}

// ---------------------------------------------------------------- lifecycle

TEST_F(LocalizationManagerTest, TheTablesAreReadOnceOnTheFirstLookupAndNeverAgain) {
    // After the first lookup both the table and the device language change, and the text stays
    // "Jouer".
    Table("Game.tsv", ThreeLanguages);
    Device("French");
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Jouer");
    Table("Game.tsv", "Key\tEnglish\nPlay\tChanged\n");
    Device("English");
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Jouer");
    EXPECT_EQ(LocalizationManager::GetSupportedLanguages(), (std::vector<std::string>{"English", "German", "French"}));
    // Detecting again follows the device, still over the tables read first.
    LocalizationManager::AutodetectLanguage();
    // The answer is the old English text and not "Changed", so detecting again picks a language
    // without reading the file.
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
}

TEST_F(LocalizationManagerTest, DetectionWritesEveryLanguageToTheDebugLog) {
    Table("Game.tsv", ThreeLanguages);
    std::vector<std::string> info;
    // A listener of its own is needed here, because the line counts expected of LogCapture in the
    // other tests leave no room for these Info messages. The text arrives as a view and is copied
    // into a string, as it may not outlive the call.
    const int token = platform::Log::AddListener([&](platform::LogLevel level, std::string_view text) {
        if (level == platform::LogLevel::Info) info.emplace_back(text);
    });
    LocalizationManager::TryInitialize();
    // The second call must do nothing: three lines are expected below, not six.
    LocalizationManager::TryInitialize();
    // The listener refers to the local vector, so it is removed before that goes out of scope.
    platform::Log::RemoveListener(token);
    EXPECT_EQ(info, (std::vector<std::string>{"Language: English", "Language: German", "Language: French"}));
}

TEST_F(LocalizationManagerTest, SetLanguageSwitchesAndRaisesOneLocalizationChanged) {
    Table("Game.tsv", ThreeLanguages);
    int raised = 0;
    std::string seenInHandler;
    // Looks up a text from inside the handler. Seeing "Jouer" there shows that the language is
    // switched before the event is raised, which labels that refresh themselves in a handler
    // depend on.
    auto listener = [&](const LocalizationChanged&) {
        ++raised;
        seenInHandler = LocalizationManager::Localize("Play");
    };
    LocalizationChanged::AddListener(Callback<LocalizationChanged>::Of(&listener));
    EXPECT_EQ(LocalizationManager::Localize("Play"), "Play");
    LocalizationManager::SetLanguage(2);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seenInHandler, "Jouer");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "French");
    LocalizationManager::SetLanguage(2);  // the same language again still tells the labels
    EXPECT_EQ(raised, 2);
    // Adding and removing both use the address of the same named lambda. It has to be removed
    // before the function ends, because the event outlives it.
    LocalizationChanged::RemoveListener(Callback<LocalizationChanged>::Of(&listener));
}

TEST_F(LocalizationManagerTest, SetLanguageOutOfRangeOrBeforeAnyLookupChangesNothing) {
    Table("Game.tsv", ThreeLanguages);
    // Before any lookup there is nothing to choose from.
    EXPECT_DEBUG_DEATH(LocalizationManager::SetLanguage(1), "SetLanguage");
    // This lookup is what loads the tables and picks German. The rejected call above came before
    // it and must not have left a choice behind.
    Device("German");
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
    // With three languages the valid indexes are 0 to 2, so -1 and 3 are the nearest values
    // outside on either side.
    for (const int index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        int raised = 0;
        auto listener = [&](const LocalizationChanged&) { ++raised; };
        LocalizationChanged::AddListener(Callback<LocalizationChanged>::Of(&listener));
        testsupport::LogCapture log;
        // In a debug build the call runs in a child process that must die with a message
        // containing "SetLanguage", so this process stays untouched. With NDEBUG it runs right
        // here and has to return, and the checks below then show that neither the language nor the
        // listener was affected.
        EXPECT_DEBUG_DEATH(LocalizationManager::SetLanguage(index), "SetLanguage");
        LocalizationChanged::RemoveListener(Callback<LocalizationChanged>::Of(&listener));
        EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "German");
        EXPECT_EQ(raised, 0);
#ifdef NDEBUG
        // Checked only with NDEBUG, as in a debug build the message is written in the child
        // process and does not reach this capture.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "[LocalizationManager] SetLanguage(" + std::to_string(index) +
                                    "): there are 3 languages; the language is left as it was");
#endif
    }
}

}  // namespace
}  // namespace sr
