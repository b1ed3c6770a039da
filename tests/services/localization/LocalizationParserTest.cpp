/*
 * Checks how tab-separated translation tables become Language objects and what is logged when a
 * table is faulty. Parse results pass through Columns into plain comparable values, while a
 * LogCapture opened before the parse collects the warnings. One parameterized suite holds tables
 * that parse silently, another holds tables that give exactly one warning. Single tests cover the
 * warning cap, the line break escape, string lists and merging.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <utility>
#include <string>
#include <vector>

#include "services/localization/Language.h"
#include "services/localization/LocalizationParser.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using Terms = std::map<std::string, std::string>;
// A language as the tests expect it: name and every term.
struct Column {
    std::string name;
    Terms terms;
    friend bool operator==(const Column&, const Column&) = default;
};

// Copies the terms into an ordered map, so comparisons and failure messages do not depend on how a
// Language stores them. The columns keep their input order, so languages that come out in another
// order fail a test.
std::vector<Column> Columns(const std::vector<Language>& languages) {
    std::vector<Column> columns;
    for (const Language& language : languages) {
        columns.push_back({language.Name, Terms(language.Terms.begin(), language.Terms.end())});
    }
    return columns;
}

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// Column. The brackets make blanks visible: an empty translation prints as [Play]=[].
void PrintTo(const Column& column, std::ostream* os) {
    *os << "{" << column.name << ":";
    for (const auto& [key, value] : column.terms) *os << " [" << key << "]=[" << value << "]";
    *os << "}";
}

// Keeps the expected warnings of these tests off the console.
class QuietTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Log::SetEcho(false, false); }
    // The echo setting is reached through static calls and outlasts the test object, so later
    // tests in the process would inherit it.
    void TearDown() override { platform::Log::SetEcho(true, false); }
};

// ---------------------------------------------------------------- well-formed tables

struct TableCase {
    // Becomes the last part of the test's name through the lambda that closes the instantiation,
    // so it must be unique in the suite and valid inside a C++ identifier.
    const char* name;
    std::string text;
    std::vector<Column> expected;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class WellFormedTable : public QuietTest, public ::testing::WithParamInterface<TableCase> {};

TEST_P(WellFormedTable, GivesTheseColumnsWithoutAWarning) {
    // Must exist before the parse, or the warnings would go by unseen.
    testsupport::LogCapture log;
    const TableCase& c = GetParam();
    EXPECT_EQ(Columns(LocalizationParser::ParseLanguages(c.text, "t.tsv")), c.expected);
    // The streamed part runs on failure alone, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WellFormedTable,
    ::testing::Values(
        TableCase{"ThreeLanguagesInColumnOrder",
                  "Key\tEnglish\tGerman\tFrench\nPlay\tPlay\tSpielen\tJouer\nShop\tShop\tLaden\tBoutique\n",
                  {{"English", {{"Play", "Play"}, {"Shop", "Shop"}}},
                   {"German", {{"Play", "Spielen"}, {"Shop", "Laden"}}},
                   {"French", {{"Play", "Jouer"}, {"Shop", "Boutique"}}}}},
        TableCase{"CarriageReturnsBeforeLineFeedsAreTrimmedAway",
                  "Key\tEnglish\tGerman\r\nPlay\tPlay\tSpielen\r\n\r\nMax\tMax\tMax\r\n",
                  {{"English", {{"Play", "Play"}, {"Max", "Max"}}}, {"German", {{"Play", "Spielen"}, {"Max", "Max"}}}}},
        TableCase{"AByteOrderMarkAtTheStartIsSkipped",
                  "\xEF\xBB\xBF\r\nKey\tEnglish\tGerman\r\nPlay\tPlay\tSpielen\r\n",
                  {{"English", {{"Play", "Play"}}}, {"German", {{"Play", "Spielen"}}}}},
        TableCase{"BackslashNBecomesALineBreakAndNothingElseIsUnescaped",
                  "Key\tEnglish\nTwo\tline one\\nline two\nTab\ta\\tb \\\\ c\n",
                  {{"English", {{"Two", "line one\nline two"}, {"Tab", "a\\tb \\\\ c"}}}}},
        TableCase{"AShortRowLeavesTheRemainingLanguagesWithoutTheKey",
                  "Key\tEnglish\tGerman\tFrench\nPlay\tPlay\n",
                  {{"English", {{"Play", "Play"}}}, {"German", {}}, {"French", {}}}},
        TableCase{"AnEmptyCellIsAnEmptyTranslation",
                  "Key\tEnglish\tGerman\nPlay\t\tSpielen\n",
                  {{"English", {{"Play", ""}}}, {"German", {{"Play", "Spielen"}}}}},
        TableCase{"LinesOfOnlyWhiteSpaceOrSeparatorsAddNoTerm",
                  "\n\r\nKey\tEnglish\n\r\n   \n\t\t\nPlay\tPlay\n\r",
                  {{"English", {{"Play", "Play"}}}}},
        TableCase{"KeysTranslationsAndLanguageNamesAreTrimmed",
                  "Key\t English \t German\n  Play \t  Play now  \t Spielen\t\n",
                  {{"English", {{"Play", "Play now"}}}, {"German", {{"Play", "Spielen"}}}}},
        TableCase{"EmptyCellsPastTheLastLanguageAreIgnoredQuietly",
                  "Key\tEnglish\nPlay\tPlay\t\t \t\n",
                  {{"English", {{"Play", "Play"}}}}},
        TableCase{"AHeaderWithoutRowsGivesLanguagesWithoutTerms",
                  "Key\tEnglish\tGerman",
                  {{"English", {}}, {"German", {}}}},
        TableCase{"ALastLineWithoutLineFeedCounts",
                  "Key\tEnglish\nPlay\tPlay",
                  {{"English", {{"Play", "Play"}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

using LocalizationParserTest = QuietTest;

// ---------------------------------------------------------------- authoring mistakes

struct BadCase {
    const char* name;
    std::string text;
    std::vector<Column> expected;
    // The one warning: it names the file and line.
    std::string warningStart;
    // Looked for anywhere in the warning, so the cause is checked without fixing the full wording.
    std::string warningMentions;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadTable : public QuietTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadTable, KeepsWhatIsUsableAndWarnsOnceNamingFileAndLine) {
    testsupport::LogCapture log;
    const BadCase& c = GetParam();
    EXPECT_EQ(Columns(LocalizationParser::ParseLanguages(c.text, "Localization/t.tsv")), c.expected);
    ASSERT_EQ(log.lines.size(), 1u);
    // With start position 0, rfind can match nowhere but at the beginning, which makes this a
    // prefix test. The assertion above guarantees that lines[0] exists.
    EXPECT_EQ(log.lines[0].rfind("[LocalizationParser] " + c.warningStart, 0), 0u) << log.lines[0];
    EXPECT_NE(log.lines[0].find(c.warningMentions), std::string::npos) << log.lines[0];
}

// Fills the whole limit by itself, so text in front of it takes the line over: "Long" and its tab
// add five characters.
const std::string LongCell(LocalizationParser::MaxLineLength, 'x');

INSTANTIATE_TEST_SUITE_P(
    Tables, BadTable,
    ::testing::Values(
        BadCase{"AHeaderNamingNoSystemLanguageIsStillATable",
                "Key\tKlingon\tElvish\nPlay\tQapla\tLinna\n",
                {{"Klingon", {{"Play", "Qapla"}}}, {"Elvish", {{"Play", "Linna"}}}},
                "Localization/t.tsv:1: ", "gets its first column 'Klingon'"},
        BadCase{"HeaderWithoutLanguageColumnSkipsTheTable",
                "Key\nPlay\tPlay\n", {}, "Localization/t.tsv:1: ", "no language column"},
        BadCase{"EmptyTableIsSkipped", "\r\n\n", {}, "Localization/t.tsv: ", "empty"},
        BadCase{"UnknownLanguageNameIsKeptForChoiceByIndex",
                "Key\tEnglish\tKlingon\nPlay\tPlay\tQapla\n",
                {{"English", {{"Play", "Play"}}}, {"Klingon", {{"Play", "Qapla"}}}},
                "Localization/t.tsv:1: ", "'Klingon'"},
        BadCase{"DuplicateKeyKeepsTheFirstDefinition",
                "Key\tEnglish\nPlay\tPlay\nShop\tShop\nPlay\tPlay again\n",
                {{"English", {{"Play", "Play"}, {"Shop", "Shop"}}}},
                "Localization/t.tsv:4: ", "line 2"},
        BadCase{"OverLongLineIsSkipped",
                "Key\tEnglish\nPlay\tPlay\nLong\t" + LongCell + "\nShop\tShop\n",
                {{"English", {{"Play", "Play"}, {"Shop", "Shop"}}}},
                "Localization/t.tsv:3: ", "4096"},
        BadCase{"OverLongHeaderSkipsTheTable",
                "Key\tEnglish" + LongCell + "\nPlay\tPlay\n", {}, "Localization/t.tsv:1: ", "header"},
        BadCase{"LineThatIsNotUtf8IsSkipped",
                "Key\tEnglish\nBad\t\xC3\x28\nPlay\tPlay\n",
                {{"English", {{"Play", "Play"}}}},
                "Localization/t.tsv:2: ", "UTF-8"},
        BadCase{"TranslationsWithoutAKeyAreSkipped",
                "Key\tEnglish\n\tOrphan\nPlay\tPlay\n",
                {{"English", {{"Play", "Play"}}}},
                "Localization/t.tsv:2: ", "without a key"},
        BadCase{"TextPastTheLastLanguageIsIgnored",
                "Key\tEnglish\nPlay\tPlay\tSpielen\n",
                {{"English", {{"Play", "Play"}}}},
                "Localization/t.tsv:2: ", "1 cell(s) past the 1 language column(s)"},
        BadCase{"LanguageNamedTwiceIsKept",
                "Key\tEnglish\tEnglish\nPlay\tPlay\tPlay!\n",
                {{"English", {{"Play", "Play"}}}, {"English", {{"Play", "Play!"}}}},
                "Localization/t.tsv:1: ", "more than one column"},
        BadCase{"LineNumbersCountBlankAndCarriageReturnLines",
                "\r\nKey\tEnglish\r\n\r\nPlay\tPlay\r\nPlay\tx\r\n",
                {{"English", {{"Play", "Play"}}}},
                "Localization/t.tsv:5: ", "line 4"}),
    [](const auto& info) { return std::string(info.param.name); });

// With a cap of N the table holds N + 15 duplicates. N warnings are logged one by one and a
// closing line stands for the other 15, which makes N + 1 lines.
TEST_F(LocalizationParserTest, ADamagedTableLogsAtMostTheCapAndThenCountsTheRest) {
    testsupport::LogCapture log;
    std::string text = "Key\tEnglish\nPlay\tPlay\n";
    const int duplicates = LocalizationParser::MaxWarningsPerTable + 15;
    for (int i = 0; i < duplicates; ++i) text += "Play\tagain\n";
    const std::vector<Language> languages = LocalizationParser::ParseLanguages(text, "t.tsv");
    ASSERT_EQ(languages.size(), 1u);
    EXPECT_EQ(languages[0].Terms.at("Play"), "Play");
    ASSERT_EQ(log.lines.size(), static_cast<std::size_t>(LocalizationParser::MaxWarningsPerTable) + 1);
    EXPECT_EQ(log.lines.back(), "[LocalizationParser] t.tsv: 15 more problems not listed");
}

TEST_F(LocalizationParserTest, AWarningWithoutASourceStillSaysWhichLine) {
    testsupport::LogCapture log;
    LocalizationParser::ParseLanguages("Key\tEnglish\nA\ta\nA\tb\n");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].rfind("[LocalizationParser] (table text):3: ", 0), 0u) << log.lines[0];
}

// ---------------------------------------------------------------- ReplaceSpecial

TEST_F(LocalizationParserTest, ReplaceSpecialTurnsEachBackslashNPairIntoALineBreakLeftToRight) {
    // Two backslashes in these literals are one in the text. A backslash counts when an n follows
    // it directly; before t, r or a quote it stays, and in the last pair the n comes first, so
    // nothing is replaced.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"plain", "plain"},
        {"a\\nb", "a\nb"},
        {"\\n\\n", "\n\n"},
        {"\\\\n", "\\\n"},     // the first backslash stays, the second pairs with n
        {"end\\", "end\\"},    // a lone backslash at the end stays
        {"\\t\\r\\\"", "\\t\\r\\\""},
        {"n\\", "n\\"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(LocalizationParser::ReplaceSpecial(input), expected) << "input: " << input;
    }
}

// ---------------------------------------------------------------- ReadStringArray

TEST_F(LocalizationParserTest, ReadStringArrayAcceptsOnlyArraysOfStrings) {
    using Strings = std::vector<std::string>;
    // An empty array is a valid list without entries, while empty text is no list, and the
    // optional keeps the two apart. One element of another type, a trailing comma or a missing
    // bracket refuses the whole text instead of giving a partial list. Standard JSON forbids a raw
    // line break inside a string, yet it has to be accepted here.
    const std::vector<std::pair<std::string, std::optional<Strings>>> cases = {
        {R"(["Great!", "Awesome!"])", Strings{"Great!", "Awesome!"}},
        {R"([ "one" ])", Strings{"one"}},
        {"[]", Strings{}},
        {"[\"first\nline\", \"b\"]", Strings{"first\nline", "b"}},  // a line break put in by ReplaceSpecial
        {R"(["a\u00e9"])", Strings{"a\xC3\xA9"}},
        {R"(["a", 1])", std::nullopt},
        {R"([["a"]])", std::nullopt},
        {R"(["a", null])", std::nullopt},
        {R"(["a",])", std::nullopt},
        {R"(["a")", std::nullopt},
        {R"("a")", std::nullopt},
        {R"({"a": "b"})", std::nullopt},
        {"Great!", std::nullopt},
        {"[not json]", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [translation, expected] : cases) {
        EXPECT_EQ(LocalizationParser::ReadStringArray(translation), expected) << "translation: " << translation;
    }
}

// ---------------------------------------------------------------- Merge

TEST_F(LocalizationParserTest, MergeKeepsFirstsOrderOverridesTermByTermAndDropsWhatSecondLacks) {
    std::vector<Language> first{Language("English"), Language("German"), Language("French")};
    first[0].Terms = {{"Play", "Play"}, {"Shop", "Shop"}};
    first[1].Terms = {{"Play", "Spielen"}};
    first[2].Terms = {{"Play", "Jouer"}};
    // Another order, a language first lacks, French missing, and English twice.
    std::vector<Language> second{Language("German"), Language("Italian"), Language("English"), Language("English")};
    second[0].Terms = {{"Shop", "Laden"}};
    second[1].Terms = {{"Play", "Giocare"}};
    second[2].Terms = {{"Play", "Play now"}, {"Max", "Max"}};
    second[3].Terms = {{"Play", "never used"}};

    // Languages are matched by name, not position. English keeps Shop, takes "Play now" over Play
    // and gains Max; German keeps Spielen and gains Laden. French drops out because the second
    // list lacks it, Italian because the first does, and the later English entry is passed over.
    EXPECT_EQ(Columns(LocalizationParser::Merge(first, second)),
              (std::vector<Column>{{"English", {{"Play", "Play now"}, {"Shop", "Shop"}, {"Max", "Max"}}},
                                   {"German", {{"Play", "Spielen"}, {"Shop", "Laden"}}}}));
}

// A language must be in both lists to survive, and names differing in case do not match, so
// nothing is left.
TEST_F(LocalizationParserTest, MergeComparesNamesExactly) {
    const std::vector<Language> first{Language("English")};
    const std::vector<Language> second{Language("english")};
    EXPECT_TRUE(LocalizationParser::Merge(first, second).empty());
}

TEST_F(LocalizationParserTest, SystemLanguageNamesAreTheEnginesAndCaseSensitive) {
    EXPECT_EQ(Language::SystemLanguageNames().size(), 43u);
    EXPECT_TRUE(Language::IsSystemLanguageName("SerboCroatian"));
    EXPECT_TRUE(Language::IsSystemLanguageName("Unknown"));
    EXPECT_FALSE(Language::IsSystemLanguageName("english"));
    EXPECT_FALSE(Language::IsSystemLanguageName(""));
}

}  // namespace
}  // namespace sr
