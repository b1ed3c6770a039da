#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// Reads the plain JSON the design files are written in several times faster
// than nlohmann's parser, into the very document that parser makes (the
// same kinds of value: unsigned, signed and floating numbers alike; a key
// given twice keeps its last value).
//
// It takes a subset of JSON only: ASCII strings whose escapes are those of
// one character (no \u), numbers that fit their kind without rounding to
// infinity or zero (fractions read with from_chars, or strtod where the
// standard library has no from_chars for them), nesting up to MaxDepth, and no byte order mark. For
// anything else, valid or not, it returns none, and the caller reads the
// text with nlohmann's parser, which then also words any error.
class PlainJsonReader {
public:
    static constexpr int MaxDepth = 128;

    static std::optional<nlohmann::json> Read(std::string_view text);
};

}  // namespace platform
