/*
 * Checks a string type that holds its text as scrambled UTF-16 units together with the key used.
 * Texts go in as UTF-8 and must come back the same from memory, from the JSON form and after
 * appending. Further tests look at the stored units and keys themselves, and rebuild the stored
 * form by hand to fix the way unit, key and mask are combined. Malformed JSON must read as the
 * empty text with one warning that names the field.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/resources/AssetLoadContext.h"
#include "services/keys/SecureAssetString.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

struct TextCase {
    const char* name;
    // A std::string and not a C string, so that it can hold a zero character in the middle.
    std::string plain;
    // Differs from the byte count outside ASCII: the three Cjk characters are nine bytes but 3
    // units, and the cart symbol takes a surrogate pair, so "cart ", the symbol and "!" make 5 + 2
    // + 1 = 8.
    std::size_t units;  // UTF-16 units of the plain text
};

class SecureAssetStringRoundTrip : public ::testing::TestWithParam<TextCase> {};

// Every way a text is stored and read back returns it unchanged: scrambled
// in memory, written to the asset form and read again, and grown by appending.
TEST_P(SecureAssetStringRoundTrip, ReturnsTheTextUnchangedWhateverItHolds) {
    const TextCase& c = GetParam();
    const SecureAssetString secure(c.plain);
    EXPECT_EQ(secure.GetValue(), c.plain);
    EXPECT_EQ(static_cast<std::string>(secure), c.plain);
    EXPECT_EQ(secure.savedValue().size(), c.units) << "one stored unit per UTF-16 unit";

    platform::AssetLoadContext context("test");
    // Dumping and parsing sends the stored form through real JSON text, as a file would, and not
    // just from one object to another.
    const nlohmann::json asset = {{"value", nlohmann::json::parse(secure.ToJson().dump())}};
    EXPECT_EQ(SecureAssetString::Read(asset, "value", "value", context).GetValue(), c.plain);
    EXPECT_EQ(context.warningCount(), 0);

    // The result must hold both parts. The appended text is the one under test, so empty texts,
    // surrogate pairs and zero characters pass through AppendValue as well.
    SecureAssetString grown("prefix-");
    grown.AppendValue(c.plain);
    EXPECT_EQ(grown.GetValue(), "prefix-" + c.plain);
}

// The control character case gives its length of 11, because a plain literal would end at the zero
// character and lose "end".
INSTANTIATE_TEST_SUITE_P(
    Texts, SecureAssetStringRoundTrip,
    ::testing::Values(TextCase{"Empty", "", 0}, TextCase{"Ascii", "a1b2-C3_d4", 10},
                      TextCase{"Latin", "Gr\u00fc\u00dfe \u00e0 tous", 12}, TextCase{"Cjk", "\u65e5\u672c\u8a9e", 3},
                      TextCase{"BeyondTheBasicPlane", "cart \U0001F6D2!", 8},
                      TextCase{"ControlCharacters", std::string("tab\tnul\0end", 11), 11}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// A unit is stored as unit ^ key ^ mask, so it stays as it was exactly when key and mask cancel
// out in the low 16 bits, and then the whole text would be readable. The key is drawn at random,
// hence the fifty attempts, each of which also checks that it lies from 0 up to but not including
// KeyBound. The text is ASCII, so bytes and units share one index.
TEST(SecureAssetStringTest, KeepsNoUnitOfTheTextAsItWas) {
    const std::string plain = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 50; ++attempt) {
        const SecureAssetString secure(plain);
        ASSERT_EQ(secure.savedValue().size(), plain.size());
        for (std::size_t i = 0; i < plain.size(); ++i) {
            ASSERT_NE(secure.savedValue()[i], static_cast<char16_t>(plain[i])) << "unit " << i;
        }
        ASSERT_GE(secure.savedKey(), 0);
        ASSERT_LT(secure.savedKey(), SecureAssetString::KeyBound);
    }
}

TEST(SecureAssetStringTest, ScramblesTheSameTextDifferentlyEachTime) {
    // Keys are drawn from tens of thousands of values: eight scramblings
    // sharing one key would mean the key is not drawn anew.
    std::set<std::u16string> scrambled;
    std::set<int> keys;
    for (int i = 0; i < 8; ++i) {
        const SecureAssetString secure("sdk-key-0123");
        scrambled.insert(secure.savedValue());
        keys.insert(secure.savedKey());
    }
    EXPECT_GE(scrambled.size(), 2u);
    EXPECT_GE(keys.size(), 2u);

    // Appending the empty text leaves the content alone, so a change of key can only come from
    // scrambling anew. The first key and seven appends give eight draws, as above.
    SecureAssetString appended("sdk-key-");
    const std::u16string before = appended.savedValue();
    std::set<int> appendKeys{appended.savedKey()};
    for (int i = 0; i < 7; ++i) {
        appended.AppendValue("");
        appendKeys.insert(appended.savedKey());
    }
    EXPECT_GE(appendKeys.size(), 2u) << "appending scrambles the whole text again";
    EXPECT_EQ(appended.GetValue(), "sdk-key-");
}

TEST(SecureAssetStringTest, ReadsAStoredTextWithItsOwnKey) {
    // An asset written by any tool with the documented combination reads
    // back: unit ^ key ^ mask, here for "Key" with key 1234.
    const int key = 1234;
    nlohmann::json units = nlohmann::json::array();
    // For 'K', which is 75, the key turns the unit into 75 ^ 1234 = 1177 before the mask is
    // applied; combining with the same two values again gives 75 back. The & 0xFFFF keeps the
    // number within one UTF-16 unit, as Read refuses larger ones.
    for (const char c : std::string("Key")) units.push_back((c ^ key ^ SecureAssetString::Mask) & 0xFFFF);
    const nlohmann::json asset = {{"value", {{"savedValue", units}, {"savedKey", key}}}};
    platform::AssetLoadContext context("test");
    const SecureAssetString read = SecureAssetString::Read(asset, "value", "value", context);
    EXPECT_EQ(read.GetValue(), "Key");
    EXPECT_EQ(read.savedKey(), key) << "a loaded string keeps its key";
    // This constructor takes units that are already scrambled along with their key, unlike the one
    // that takes plain text and draws a key.
    EXPECT_EQ(SecureAssetString(read.savedValue(), read.savedKey()).ToString(), "Key");
}

TEST(SecureAssetStringTest, TurnsBadUtf8IntoReplacementCharacters) {
    // 0xff can't occur in UTF-8, and 0xc3 begins a two-byte character that the text cuts short;
    // each becomes U+FFFD, the bytes ef bf bd. The literals are split because a hex escape would
    // otherwise take the following "b" as another digit.
    EXPECT_EQ(SecureAssetString(std::string("a\xff" "b\xc3")).GetValue(), "a\xef\xbf\xbd" "b\xef\xbf\xbd");
}

struct MalformedCase {
    const char* name;
    nlohmann::json member;
    // Start of the expected message after the file name. It names the whole member when that has
    // the wrong shape or lacks a part, and the inner field when only that one is bad.
    const char* warnedField;
};

class SecureAssetStringMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SecureAssetStringMalformed, ReadsAsEmptyWithOneWarningNamingTheField) {
    testsupport::LogCapture log;
    platform::Log::SetEcho(false, false);
    platform::AssetLoadContext context("KeyManagement/KeyManager.asset.json");
    const nlohmann::json asset = {{"appLovinSDK", {{"key", GetParam().member}}}};
    // The second argument is the member looked up, the third the path used in warnings; the
    // context supplies the file name in front of it.
    const SecureAssetString read = SecureAssetString::Read(asset["appLovinSDK"], "key", "appLovinSDK.key", context);
    // The echo is restored before the checks, since a failing ASSERT leaves the function at once.
    platform::Log::SetEcho(true, false);
    EXPECT_EQ(read.GetValue(), "");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("KeyManagement/KeyManager.asset.json: " + std::string(GetParam().warnedField)),
              std::string::npos)
        << log.lines[0];
}

// A unit must be a whole number from 0 to 65535, so 70000, -1 and 6.5 are refused. One bad unit
// empties the whole text: the valid 65 before 70000 is not kept.
INSTANTIATE_TEST_SUITE_P(
    Members, SecureAssetStringMalformed,
    ::testing::Values(MalformedCase{"PlainString", "plain text", "appLovinSDK.key"},
                      MalformedCase{"NoKey", {{"savedValue", {1, 2}}}, "appLovinSDK.key"},
                      MalformedCase{"UnitsAsString", {{"savedValue", "abc"}, {"savedKey", 3}}, "appLovinSDK.key.savedValue"},
                      MalformedCase{"UnitTooLarge", {{"savedValue", {65, 70000}}, {"savedKey", 3}}, "appLovinSDK.key.savedValue"},
                      MalformedCase{"NegativeUnit", {{"savedValue", {-1}}, {"savedKey", 3}}, "appLovinSDK.key.savedValue"},
                      MalformedCase{"FractionalUnit", {{"savedValue", {6.5}}, {"savedKey", 3}}, "appLovinSDK.key.savedValue"},
                      MalformedCase{"KeyAsString", {{"savedValue", {65}}, {"savedKey", "3"}}, "appLovinSDK.key.savedKey"}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// An absent member is an ordinary state and not a mistake in the asset, so it is told apart from
// the malformed ones by its silence.
TEST(SecureAssetStringTest, AMissingMemberIsTheEmptyTextWithoutAWarning) {
    testsupport::LogCapture log;
    platform::AssetLoadContext context("test");
    EXPECT_EQ(SecureAssetString::Read(nlohmann::json::object(), "key", "key", context).GetValue(), "");
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace sr
