#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sr {

// The answer to an ad request.
enum class AdResult : std::int32_t {
    NoConnection = 0,
    NotReady = 1,
    Skipped = 2,
    Watched = 3,
};

// The member name, as used in traces, analytics values and pool tags.
constexpr std::string_view ToString(AdResult value) {
    switch (value) {
        case AdResult::NoConnection: return "NoConnection";
        case AdResult::NotReady: return "NotReady";
        case AdResult::Skipped: return "Skipped";
        case AdResult::Watched: return "Watched";
    }
    return "";
}

// The member of that name; nothing when none matches exactly.
constexpr std::optional<AdResult> ParseAdResult(std::string_view text) {
    if (text == "NoConnection") return AdResult::NoConnection;
    if (text == "NotReady") return AdResult::NotReady;
    if (text == "Skipped") return AdResult::Skipped;
    if (text == "Watched") return AdResult::Watched;
    return std::nullopt;
}

inline constexpr int AdResultCount = 4;

}  // namespace sr
