#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

// Direction of a swipe gesture.
enum class SwipeDirection : std::int32_t {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
};

// The member name, as used in traces, analytics values and pool tags.
constexpr std::string_view ToString(SwipeDirection value) {
    switch (value) {
        case SwipeDirection::Left: return "Left";
        case SwipeDirection::Right: return "Right";
        case SwipeDirection::Up: return "Up";
        case SwipeDirection::Down: return "Down";
    }
    return "";
}

// The member of that name; nothing when none matches exactly.
constexpr std::optional<SwipeDirection> ParseSwipeDirection(std::string_view text) {
    if (text == "Left") return SwipeDirection::Left;
    if (text == "Right") return SwipeDirection::Right;
    if (text == "Up") return SwipeDirection::Up;
    if (text == "Down") return SwipeDirection::Down;
    return std::nullopt;
}

inline constexpr int SwipeDirectionCount = 4;

}  // namespace sr
