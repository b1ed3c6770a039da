#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

// The haptic kinds.
enum class VibrationType : std::int32_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    None = 7,
};

// The member name, as used in traces, analytics values and pool tags.
constexpr std::string_view ToString(VibrationType value) {
    switch (value) {
        case VibrationType::Selection: return "Selection";
        case VibrationType::Success: return "Success";
        case VibrationType::Warning: return "Warning";
        case VibrationType::Failure: return "Failure";
        case VibrationType::LightImpact: return "LightImpact";
        case VibrationType::MediumImpact: return "MediumImpact";
        case VibrationType::HeavyImpact: return "HeavyImpact";
        case VibrationType::None: return "None";
    }
    return "";
}

// The member of that name; nothing when none matches exactly.
constexpr std::optional<VibrationType> ParseVibrationType(std::string_view text) {
    if (text == "Selection") return VibrationType::Selection;
    if (text == "Success") return VibrationType::Success;
    if (text == "Warning") return VibrationType::Warning;
    if (text == "Failure") return VibrationType::Failure;
    if (text == "LightImpact") return VibrationType::LightImpact;
    if (text == "MediumImpact") return VibrationType::MediumImpact;
    if (text == "HeavyImpact") return VibrationType::HeavyImpact;
    if (text == "None") return VibrationType::None;
    return std::nullopt;
}

inline constexpr int VibrationTypeCount = 8;

}  // namespace sr
