#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/time/WallClock.h"

namespace sr {

// A local calendar date and time of day, to the second, as the session
// texts of the preference store hold it: "MM/DD/YYYY HH:MM:SS", every field
// zero-padded, 24-hour clock (for example "03/07/2024 14:05:09"). Years run
// from 1 to 9999. A plain value; no time zone is attached, the fields are
// read as local time.
struct SessionDate {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The earliest date there is, 01/01/0001 00:00:00: what an absent
    // session text stands for.
    static constexpr SessionDate MinValue() { return SessionDate{}; }

    // Reads exactly the stored form. Nothing when the text is of another
    // form, or names a date or time that does not exist (month 13, February
    // 30, 24:00:00, year 0).
    static std::optional<SessionDate> Parse(std::string_view text);

    // The local date and time of `time` (seconds truncated).
    static SessionDate FromLocal(platform::WallClock::TimePoint time);

    // The stored form; Parse(Format()) gives the same date back.
    std::string Format() const;

    // Days since 01/01/1970 (negative before), so two dates are consecutive
    // calendar days exactly when their numbers differ by one. Valid dates only.
    std::int64_t DayNumber() const;

    friend bool operator==(const SessionDate&, const SessionDate&) = default;
};

}  // namespace sr
