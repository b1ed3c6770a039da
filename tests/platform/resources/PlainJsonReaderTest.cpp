#include "platform/resources/PlainJsonReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace platform {
namespace {

// The document's shape with the kind of every value, so that 1, 1u and 1.0
// (equal to nlohmann's operator==) tell apart.
std::string JsonKindsOf(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object: {
        std::string text = "{";
        for (const auto& [key, member] : value.items()) text += key + ":" + JsonKindsOf(member) + ",";
        return text + "}";
    }
    case nlohmann::json::value_t::array: {
        std::string text = "[";
        for (const auto& element : value) text += JsonKindsOf(element) + ",";
        return text + "]";
    }
    case nlohmann::json::value_t::number_integer: return "i" + value.dump();
    case nlohmann::json::value_t::number_unsigned: return "u" + value.dump();
    case nlohmann::json::value_t::number_float: return "f" + value.dump();
    default: return value.dump();
    }
}

// `depth` arrays, each the only element of the one around it.
std::string NestedArrays(int depth) {
    std::string text(static_cast<std::size_t>(depth), '[');
    text.append(static_cast<std::size_t>(depth), ']');
    return text;
}

void ExpectReadAsNlohmannReadsIt(const std::string& text) {
    const std::optional<nlohmann::json> read = PlainJsonReader::Read(text);
    ASSERT_TRUE(read.has_value()) << text;
    const nlohmann::json expected = nlohmann::json::parse(text);
    EXPECT_EQ(JsonKindsOf(*read), JsonKindsOf(expected)) << text;
    EXPECT_EQ(*read, expected) << text;
}

TEST(PlainJsonReaderTest, ReadsWhatNlohmannReadsValueForValueAndKindForKind) {
    const std::string documents[] = {
        R"({"$type": "CustomLevel", "floor": [35.0, 58.0], "walls": [], "count": 16, "side": "front"})",
        R"({"negative": -9, "minusZero": -0, "zero": 0, "big": 9223372036854775807, "unsignedBig": 9999999999999999999})",
        R"({"float": -16.5, "exp": 1e5, "expSigned": 2.5E-3, "expPlus": 7e+2, "tiny": 0.1, "third": 0.3333333333333333})",
        R"({"escaped": "a\"b\\c\/d\n\t\r\b\f", "empty": ""})",
        "{\"del\": \"\x7f\"}",
        R"([true, false, null, {}, [], [[1], {"a": {"b": [2.0]}}]])",
        R"({"twice": 1, "twice": "last"})",
        " \n\t\r {\"a\" \n: \n [ 1 , 2 ] \r\n} \n ",
        "42",
        "\"just a string\"",
        "-1.25e-7",
    };
    for (const std::string& document : documents) ExpectReadAsNlohmannReadsIt(document);
}

// Every design file shipped with the game reads the same through the quick reader.
TEST(PlainJsonReaderTest, ReadsEveryShippedDesignFileAsNlohmannDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(STORERUN_SOURCE_DIR "/resources")) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.size() < 11 || name.substr(name.size() - 11) != ".asset.json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        ExpectReadAsNlohmannReadsIt(text.str());
        ++files;
    }
    EXPECT_GT(files, 20);
}

// What it leaves to nlohmann's parser: anything beyond its subset, and every error.
TEST(PlainJsonReaderTest, LeavesWhatItDoesNotTakeToNlohmann) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"CodePointEscape", R"({"a": "\u00e9"})"},
        {"NonAscii", "{\"a\": \"\xc3\xa9\"}"},
        {"ByteOrderMark", "\xef\xbb\xbf{}"},
        {"ControlInString", "{\"a\": \"x\ty\"}"},
        {"UnknownEscape", R"({"a": "\q"})"},
        {"Overflow", R"({"a": 1e400})"},
        {"Underflow", R"({"a": 1e-400})"},
        {"LongInteger", R"({"a": 123456789012345678901})"},
        {"Empty", ""},
        {"OnlySpace", "  \n"},
        {"Truncated", R"({"a": [1, 2)"},
        {"TrailingComma", R"({"a": 1,})"},
        {"TrailingText", R"({} x)"},
        {"TwoDocuments", R"({} {})"},
        {"LeadingZero", R"({"a": 01})"},
        {"BareDot", R"({"a": 1.})"},
        {"PlusSign", R"({"a": +1})"},
        {"BadWord", R"({"a": tru})"},
        {"UnquotedKey", R"({a: 1})"},
        {"MissingColon", R"({"a" 1})"},
        {"Comment", "{/* c */}"},
        {"TooDeep", NestedArrays(PlainJsonReader::MaxDepth + 1)},
    };
    for (const Case& c : cases) EXPECT_FALSE(PlainJsonReader::Read(c.text).has_value()) << c.name;
    // Nesting up to the limit is read.
    ExpectReadAsNlohmannReadsIt(NestedArrays(PlainJsonReader::MaxDepth));
}

}  // namespace
}  // namespace platform
