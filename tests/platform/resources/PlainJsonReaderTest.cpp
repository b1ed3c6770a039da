/*
 * Holds the quick JSON reader to nlohmann's parser, which serves as the reference throughout. A
 * text the reader takes must give an equal value with the same number kinds; a text it declines
 * comes back as an empty optional. The comparison runs over hand-written documents, the shipped
 * design files and generated texts, while a separate table lists what must be declined. Equality
 * alone would let 1 pass for 1.0, so values are also turned into a text that carries the kind of
 * each number.
 */
#include "platform/resources/PlainJsonReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace platform {
namespace {

// The document's shape with the kind of every value, so that 1, 1u and 1.0
// (equal to nlohmann's operator==) tell apart.
std::string JsonKindsOf(const nlohmann::json& value) {
    // Only numbers need a prefix, as the dump of a string, a boolean or null already shows its
    // kind. Parsed by nlohmann, 1 gives "u1", -9 gives "i-9" and 1.0 gives "f1.0". Objects iterate
    // in key order, so the order of members in the source text has no effect.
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
    // A depth of 2 gives "[[]]".
    std::string text(static_cast<std::size_t>(depth), '[');
    text.append(static_cast<std::size_t>(depth), ']');
    return text;
}

// For texts that nlohmann accepts; on others its parse throws and the test fails. The first check
// is an ASSERT so that an empty optional is not dereferenced below.
void ExpectReadAsNlohmannReadsIt(const std::string& text) {
    const std::optional<nlohmann::json> read = PlainJsonReader::Read(text);
    ASSERT_TRUE(read.has_value()) << text;
    const nlohmann::json expected = nlohmann::json::parse(text);
    EXPECT_EQ(JsonKindsOf(*read), JsonKindsOf(expected)) << text;
    EXPECT_EQ(*read, expected) << text;
}

TEST(PlainJsonReaderTest, ReadsWhatNlohmannReadsValueForValueAndKindForKind) {
    // Covers the edges of the number kinds: 9223372036854775807 is the largest signed 64-bit
    // value, and 9999999999999999999 exceeds it but still fits unsigned. The repeated key must end
    // up with its last value.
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
        // The suffix is 11 characters long. The length test comes first because size() - 11 would
        // wrap around for a shorter name and make substr throw.
        if (!entry.is_regular_file() || name.size() < 11 || name.substr(name.size() - 11) != ".asset.json") continue;
        // Binary mode hands the reader the bytes as they are on disk, line endings included.
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        SCOPED_TRACE(entry.path().string());
        ExpectReadAsNlohmannReadsIt(text.str());
        ++files;
    }
    // Without this, a folder in which no name matched would pass with nothing compared.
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

// Random documents near the design files' JSON, each also cut short or with
// one byte changed: whenever the quick reader takes a text, nlohmann's parser
// reads it to the same values of the same kinds; whenever nlohmann's parser
// rejects one, the quick reader has declined it too.
class RandomJsonText {
public:
    // The same seed repeats the same texts with a given standard library, so a failure can be run
    // again. The distributions may give other sequences with another library.
    explicit RandomJsonText(std::uint32_t seed) : random_(seed) {}

    std::string Document() {
        std::string text;
        Value(text, 0);
        return text;
    }

    // One of: unchanged, cut short, a byte replaced, a byte inserted.
    std::string Mangled(std::string text) {
        // Pick needs a count of at least one, so an empty text is returned before it is called.
        if (text.empty()) return text;
        // The position is that of an existing byte, so a cut drops at least the last byte and an
        // insertion lands before a byte, not at the end.
        const std::size_t at = Pick(text.size());
        switch (Pick(4)) {
        case 0: return text;
        case 1: return text.substr(0, at);
        case 2: text[at] = Byte(); return text;
        default: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), Byte()); return text;
        }
    }

private:
    // The distribution includes both ends, hence count - 1. A count of zero would wrap to the
    // largest size.
    std::size_t Pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random_); }
    // One time in four any of the 256 byte values, otherwise one from the table. The - 1 leaves
    // out the literal's closing NUL.
    char Byte() {
        static constexpr char interesting[] = "{}[]\",:.-+eE0123456789 \t\n\\/u\x7f\x01\xc3\xa9";
        if (Pick(4) == 0) return static_cast<char>(Pick(256));
        return interesting[Pick(sizeof interesting - 1)];
    }
    void Space(std::string& text) {
        // The empty string is listed three times out of seven to make no space the likeliest
        // choice.
        static const char* const spaces[] = {"", "", "", " ", "\n  ", "\t", "\r\n"};
        text += spaces[Pick(std::size(spaces))];
    }
    // A third of the numbers are composed at random and the rest come from the list, which also
    // holds malformed ones such as "00" and "1.", so even an unmangled document may be invalid.
    void Number(std::string& text) {
        static const char* const numbers[] = {
            "0", "-0", "7", "-16", "35.0", "-0.0", "0.5", "1e5", "2.5E-3", "7e+2", "1e400", "-1e400", "1e-400",
            "4.9e-324", "2.2250738585072014e-308", "1.7976931348623157e308", "1.7976931348623159e308",
            "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
            "999999999999999999", "-999999999999999999", "9999999999999999999", "18446744073709551615",
            "18446744073709551616", "123456789012345678901", "0.1000000000000000055511151231257827",
            "1e0", "-1E-0", "00", "1.", ".5", "+1", "0x10", "1e", "-", "3.14159265358979323846264338327950288",
        };
        if (Pick(3) == 0) {
            // With no arguments the range is 0 to the largest int64, so these numbers carry no
            // minus sign.
            std::uniform_int_distribution<std::int64_t> any;
            // Shifting right by 0 to 62 bits spreads the lengths; unshifted values would nearly
            // all have 18 or 19 digits.
            text += std::to_string(any(random_) >> Pick(63));
            if (Pick(2) == 0) text += "." + std::to_string(Pick(1000000));
            // Exponents run from -320 to 319, past both ends of what a double can hold.
            if (Pick(4) == 0) text += "e" + std::to_string(static_cast<int>(Pick(640)) - 320);
            return;
        }
        text += numbers[Pick(std::size(numbers))];
    }
    void String(std::string& text) {
        static const char* const pieces[] = {"a", "Level01", "$type", " ", "\\\"", "\\\\", "\\/", "\\n", "\\t",
                                             "\\b", "\\f", "\\r", "\\u00e9", "\\ud83d\\ude00", "\\ud83d", "\\q",
                                             "\xc3\xa9", "\x7f", "\x1f", "x"};
        text += '"';
        // Up to four pieces, among them escapes that JSON forbids and half of a surrogate pair
        // standing alone.
        for (std::size_t n = Pick(5); n > 0; --n) text += pieces[Pick(std::size(pieces))];
        text += '"';
    }
    void Value(std::string& text, int depth) {
        Space(text);
        // Kinds 0 and 1 are the containers. Beyond depth 6 the pick starts at 2, leaving scalars
        // only, which bounds the recursion.
        const std::size_t kind = depth > 6 ? 2 + Pick(4) : Pick(6);
        switch (kind) {
        case 0: {
            text += '{';
            const std::size_t count = Pick(5);
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) text += ',';
                Space(text);
                // Few keys, so that some come twice.
                static const char* const keys[] = {"\"a\"", "\"b\"", "\"floor\"", "\"a\\u0062\"", "\"\""};
                text += keys[Pick(std::size(keys))];
                Space(text);
                text += ':';
                Value(text, depth + 1);
            }
            Space(text);
            text += '}';
            break;
        }
        case 1: {
            text += '[';
            const std::size_t count = Pick(5);
            for (std::size_t i = 0; i < count; ++i) {
                if (i > 0) text += ',';
                Value(text, depth + 1);
            }
            Space(text);
            text += ']';
            break;
        }
        case 2: Number(text); break;
        case 3: String(text); break;
        case 4: text += Pick(2) == 0 ? "true" : "false"; break;
        default: text += "null"; break;
        }
        Space(text);
    }

    std::mt19937 random_;
};

TEST(PlainJsonReaderTest, AgreesWithNlohmannOnRandomAndMangledTexts) {
    // Change the seed and the two counts at the end change with it.
    RandomJsonText texts(20261226);
    int taken = 0;
    int declinedValid = 0;
    for (int i = 0; i < 20000; ++i) {
        const std::string text = texts.Mangled(texts.Document());
        const std::optional<nlohmann::json> read = PlainJsonReader::Read(text);
        nlohmann::json expected;
        bool valid = true;
        // Catching the base exception counts a number out of range as a rejection just like a
        // syntax error.
        try {
            expected = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception&) {
            valid = false;
        }
        // Declining is allowed for any text, so it is no failure; it is counted when nlohmann
        // would have read the text.
        if (!read.has_value()) {
            if (valid) ++declinedValid;
            continue;
        }
        ++taken;
        // From here the reader has taken the text, so nlohmann must have accepted it as well. The
        // ASSERTs stop at the first disagreement and print its text.
        ASSERT_TRUE(valid) << "taken, but nlohmann's parser rejects: " << text;
        ASSERT_EQ(JsonKindsOf(*read), JsonKindsOf(expected)) << text;
        ASSERT_EQ(*read, expected) << text;
    }
    // Both sides of the comparison were exercised.
    EXPECT_GT(taken, 2000);
    // Valid texts that were declined show that the generator also reaches beyond the reader's
    // subset.
    EXPECT_GT(declinedValid, 500);
}

}  // namespace
}  // namespace platform
