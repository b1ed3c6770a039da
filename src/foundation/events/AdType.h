#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

// The two kinds of ads.
enum class AdType : std::int32_t {
    Interstitial = 0,
    Rewarded = 1,
};

// The member name, as used in traces, analytics values and pool tags.
constexpr std::string_view ToString(AdType value) {
    switch (value) {
        case AdType::Interstitial: return "Interstitial";
        case AdType::Rewarded: return "Rewarded";
    }
    return "";
}

// The member of that name; nothing when none matches exactly.
constexpr std::optional<AdType> ParseAdType(std::string_view text) {
    if (text == "Interstitial") return AdType::Interstitial;
    if (text == "Rewarded") return AdType::Rewarded;
    return std::nullopt;
}

inline constexpr int AdTypeCount = 2;

}  // namespace sr
