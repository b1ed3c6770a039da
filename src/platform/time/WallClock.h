#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The local date and time as the game sees it. Starts at the system clock, or
// at a fixed moment (tests, the runner's --now), and then advances with the
// engine's real-time clock, so headless runs are deterministic.
class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The current local date-time.
    static TimePoint Now();
    // Starts the clock at `start` (local time) as of real time 0.
    static void SetStart(TimePoint start);
    static void UseSystemClock();

    // Parses "YYYY-MM-DDTHH:MM:SS" as a local date-time; nothing when
    // malformed, not a real date, or outside the years FirstYear..LastYear
    // (a clock time point holds about 292 years either side of 1970).
    static std::optional<TimePoint> ParseLocal(std::string_view text);

    static constexpr int FirstYear = 1900;
    static constexpr int LastYear = 2199;
    static std::string FormatLocal(TimePoint time);
};

}  // namespace platform
