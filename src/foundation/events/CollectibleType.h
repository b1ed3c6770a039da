#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

// How a collectible is obtained.
enum class CollectibleType : std::int32_t {
    None = 0,
    RewardProgress = 1,
    Currency = 2,
};

// The member name, as used in traces, analytics values and pool tags.
constexpr std::string_view ToString(CollectibleType value) {
    switch (value) {
        case CollectibleType::None: return "None";
        case CollectibleType::RewardProgress: return "RewardProgress";
        case CollectibleType::Currency: return "Currency";
    }
    return "";
}

// The member of that name; nothing when none matches exactly.
constexpr std::optional<CollectibleType> ParseCollectibleType(std::string_view text) {
    if (text == "None") return CollectibleType::None;
    if (text == "RewardProgress") return CollectibleType::RewardProgress;
    if (text == "Currency") return CollectibleType::Currency;
    return std::nullopt;
}

inline constexpr int CollectibleTypeCount = 3;

}  // namespace sr
