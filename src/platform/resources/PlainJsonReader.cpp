/*
 * Parses JSON text by recursive descent in one forward pass, building nlohmann values directly. A
 * single position moves through the text: the value reader picks a branch by the next character,
 * and the object and array readers call it again for what they contain. The first thing outside
 * the accepted subset makes every level return false, and the partly built document is dropped, so
 * a caller gets a complete document or none.
 */
#include "platform/resources/PlainJsonReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <utility>
#include <version>

namespace platform {
namespace {

using Json = nlohmann::json;

// One pass over the text. Every Read* returns false for what the reader
// does not take, and then the whole text goes to nlohmann's parser.
class PlainJsonCursor {
public:
    explicit PlainJsonCursor(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

    // One value with optional whitespace around it must use up the whole text, so {} x is refused,
    // and so is empty text.
    bool ReadDocument(Json& out) {
        SkipSpace();
        if (!ReadValue(out, 0)) return false;
        SkipSpace();
        return at_ == end_;
    }

private:
    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    // `depth` counts the containers around this value. The outermost object or array becomes 1, so
    // MaxDepth nested containers are read and one more is refused, which bounds the recursion.
    bool ReadValue(Json& out, int depth) {
        if (at_ == end_) return false;
        switch (*at_) {
        case '{':
            return ReadObject(out, depth + 1);
        case '[':
            return ReadArray(out, depth + 1);
        case '"': {
            std::string text;
            if (!ReadString(text)) return false;
            out = std::move(text);
            return true;
        }
        case 't':
            return ReadWord("true", out, Json(true));
        case 'f':
            return ReadWord("false", out, Json(false));
        case 'n':
            return ReadWord("null", out, Json(nullptr));
        default:
            return ReadNumber(out);
        }
    }

    // The length is compared first so the view never reaches past the end. What follows the word
    // is left to the caller: the x of truex is no separator, so the read fails there.
    bool ReadWord(std::string_view word, Json& out, Json value) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
        at_ += word.size();
        out = std::move(value);
        return true;
    }

    bool ReadObject(Json& out, int depth) {
        if (depth > PlainJsonReader::MaxDepth) return false;
        ++at_;  // '{'
        out = Json::object();
        // Refers to the map inside `out`; it stays valid because nested values are read into
        // `value`, not into `out`.
        auto& members = out.get_ref<Json::object_t&>();
        SkipSpace();
        if (at_ != end_ && *at_ == '}') {
            ++at_;
            return true;
        }
        for (;;) {
            // Also reached after a comma, so {"a":1,} is refused: a brace stands where a key must
            // start.
            if (at_ == end_ || *at_ != '"') return false;
            std::string key;
            if (!ReadString(key)) return false;
            SkipSpace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            SkipSpace();
            Json value;
            if (!ReadValue(value, depth)) return false;
            // A key given twice keeps its last value, as with nlohmann's parser.
            members[std::move(key)] = std::move(value);
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == '}') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
            SkipSpace();
        }
    }

    bool ReadArray(Json& out, int depth) {
        if (depth > PlainJsonReader::MaxDepth) return false;
        ++at_;  // '['
        out = Json::array();
        auto& elements = out.get_ref<Json::array_t&>();
        SkipSpace();
        if (at_ != end_ && *at_ == ']') {
            ++at_;
            return true;
        }
        for (;;) {
            // The element is added first and filled in place. The reference from back() holds
            // during the nested read, which adds only to containers of its own.
            elements.emplace_back();
            if (!ReadValue(elements.back(), depth)) return false;
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == ']') {
                ++at_;
                return true;
            }
            if (*at_ != ',') return false;
            ++at_;
            SkipSpace();
        }
    }

    // At the opening quote; ASCII text and one-character escapes only.
    bool ReadString(std::string& out) {
        ++at_;
        // `run` marks the start of text not yet copied, so plain stretches are appended in one go.
        // For a\nb, the a is appended at the backslash, then a line feed, and the b at the closing
        // quote.
        const char* run = at_;
        for (;;) {
            if (at_ == end_) return false;
            const auto c = static_cast<unsigned char>(*at_);
            if (c == '"') {
                out.append(run, at_);
                ++at_;
                return true;
            }
            if (c < 0x20 || c >= 0x80) return false;
            if (c != '\\') {
                ++at_;
                continue;
            }
            out.append(run, at_);
            ++at_;
            if (at_ == end_) return false;
            switch (*at_) {
            case '"': out.push_back('"'); break;
            case '\\': out.push_back('\\'); break;
            case '/': out.push_back('/'); break;
            case 'b': out.push_back('\b'); break;
            case 'f': out.push_back('\f'); break;
            case 'n': out.push_back('\n'); break;
            case 'r': out.push_back('\r'); break;
            case 't': out.push_back('\t'); break;
            default: return false;
            }
            ++at_;
            run = at_;
        }
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    // JSON's number grammar; an integer is unsigned unless it has a minus
    // sign, as nlohmann's parser has it.
    bool ReadNumber(Json& out) {
        const char* const start = at_;
        // ReadValue has checked that a character exists, but not which one: whatever starts no
        // other kind of value lands here and fails at the digit test.
        const bool negative = *at_ == '-';
        if (negative) ++at_;
        if (at_ == end_ || !IsDigit(*at_)) return false;
        // A leading zero stands alone: for 01 only the 0 is taken, and the caller then refuses the
        // 1.
        if (*at_ == '0') {
            ++at_;
        } else {
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        const char* const integerEnd = at_;
        // A fraction or an exponent makes the number floating even when its value is whole: 1.0
        // and 1e3 are stored as doubles.
        bool whole = true;
        if (at_ != end_ && *at_ == '.') {
            whole = false;
            ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            whole = false;
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (at_ == end_ || !IsDigit(*at_)) return false;
            while (at_ != end_ && IsDigit(*at_)) ++at_;
        }
        if (whole) {
            const char* digits = negative ? start + 1 : start;
            const auto count = integerEnd - digits;
            // Up to 18 digits fit a signed 64-bit number, 19 an unsigned one;
            // longer ones are nlohmann's to judge.
            if (count > (negative ? 18 : 19)) return false;
            // For -42, `digits` skips the sign, `value` goes from 4 to 42, and -42 is stored as
            // signed; a plain 42 is stored as unsigned.
            std::uint64_t value = 0;
            for (const char* d = digits; d != integerEnd; ++d) value = value * 10 + static_cast<std::uint64_t>(*d - '0');
            if (negative) {
                out = static_cast<Json::number_integer_t>(-static_cast<std::int64_t>(value));
            } else {
                out = static_cast<Json::number_unsigned_t>(value);
            }
            return true;
        }
        double value = 0.0;
        if (!ReadDouble(start, at_, value)) return false;
        out = static_cast<Json::number_float_t>(value);
        return true;
    }

    // The text [first, last) as a double, rounded as strtod rounds it; false
    // when it is out of range (to infinity or to zero), which nlohmann's
    // parser decides.
    static bool ReadDouble(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
        const auto [end, error] = std::from_chars(first, last, value);
        return error == std::errc() && end == last && std::isfinite(value);
#else
        // A standard library without from_chars for doubles (the web build's):
        // strtod on a terminated copy. The game never changes the C locale,
        // so the decimal point is '.'.
        char copy[64];
        const auto length = static_cast<std::size_t>(last - first);
        // Leaves room for the terminator, so at most 63 characters are converted here and longer
        // numbers go to nlohmann's parser.
        if (length >= sizeof copy) return false;
        std::memcpy(copy, first, length);
        copy[length] = '\0';
        char* end = nullptr;
        // strtod sets errno on a range error but does not clear it on success, so an old value
        // would look like a failure.
        errno = 0;
        value = std::strtod(copy, &end);
        return errno == 0 && end == copy + length && std::isfinite(value);
#endif
    }

    // The next unread character. The text need not be null-terminated, so the position is checked
    // against `end_` before it is read.
    const char* at_;
    const char* const end_;
};

}  // namespace

std::optional<nlohmann::json> PlainJsonReader::Read(std::string_view text) {
    Json document;
    PlainJsonCursor cursor(text);
    if (!cursor.ReadDocument(document)) return std::nullopt;
    return document;
}

}  // namespace platform
