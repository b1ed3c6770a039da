#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

// The feedback moments of the game; each maps to sounds and a haptic kind
// through the feedback placement asset.
enum class FeedbackEventType : std::int32_t {
    UiButtonClicked = 0,
    RewardClaim = 1,
    ItemCollected = 2,
    UpgradePurchased = 3,
    UpgradeFailed = 4,
    ItemReturned = 5,
    BoosterCollected = 6,
    ShopCleared = 7,
    LowEnergy = 8,
    NoEnergy = 9,
    ItemSold = 10,
    FullCapacity = 11,
    Confetti = 12,
};

inline constexpr int FeedbackEventTypeCount = 13;

constexpr std::string_view ToString(FeedbackEventType value) {
    constexpr std::string_view names[] = {"UiButtonClicked", "RewardClaim", "ItemCollected", "UpgradePurchased",
                                          "UpgradeFailed",   "ItemReturned", "BoosterCollected", "ShopCleared",
                                          "LowEnergy",       "NoEnergy",    "ItemSold",      "FullCapacity",
                                          "Confetti"};
    const auto index = static_cast<int>(value);
    return index >= 0 && index < FeedbackEventTypeCount ? names[index] : std::string_view{};
}

constexpr std::optional<FeedbackEventType> ParseFeedbackEventType(std::string_view text) {
    for (int i = 0; i < FeedbackEventTypeCount; ++i) {
        if (ToString(static_cast<FeedbackEventType>(i)) == text) return static_cast<FeedbackEventType>(i);
    }
    return std::nullopt;
}

}  // namespace sr
