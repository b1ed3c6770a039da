#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

// How a level ended.
enum class LevelResult : std::int32_t {
    Failed = 0,
    Completed = 1,
    Exited = 2,
};

// The member name, as used in traces, analytics values and pool tags.
constexpr std::string_view ToString(LevelResult value) {
    switch (value) {
        case LevelResult::Failed: return "Failed";
        case LevelResult::Completed: return "Completed";
        case LevelResult::Exited: return "Exited";
    }
    return "";
}

// The member of that name; nothing when none matches exactly.
constexpr std::optional<LevelResult> ParseLevelResult(std::string_view text) {
    if (text == "Failed") return LevelResult::Failed;
    if (text == "Completed") return LevelResult::Completed;
    if (text == "Exited") return LevelResult::Exited;
    return std::nullopt;
}

inline constexpr int LevelResultCount = 3;

}  // namespace sr
