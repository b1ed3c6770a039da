/*
 * Converts between the stored text, the local clock and a day count. Parse checks the form first,
 * then the digits, then the ranges, and leaves month lengths and leap years to std::chrono, which
 * also supplies DayNumber.
 */
#include "services/activity/SessionDate.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace sr {

namespace {

// The decimal number in text[at, at + width), all digits; -1 otherwise.
int Digits(std::string_view text, std::size_t at, std::size_t width) {
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::chrono::year_month_day CalendarDay(const SessionDate& date) {
    return std::chrono::year_month_day{std::chrono::year{date.year},
                                       std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}};
}

}  // namespace

std::optional<SessionDate> SessionDate::Parse(std::string_view text) {
    // MM/DD/YYYY HH:MM:SS
    constexpr std::string_view Shape = "00/00/0000 00:00:00";
    // The equal length is what keeps the fixed offsets below inside the text, since Digits checks
    // no bounds.
    if (text.size() != Shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < Shape.size(); ++i) {
        // A '0' in Shape lets any character through here, and Digits insists on a digit later: a
        // month of "1a" passes this loop and is refused there.
        if (Shape[i] != '0' && text[i] != Shape[i]) return std::nullopt;
    }
    SessionDate date;
    date.month = Digits(text, 0, 2);
    date.day = Digits(text, 3, 2);
    date.year = Digits(text, 6, 4);
    date.hour = Digits(text, 11, 2);
    date.minute = Digits(text, 14, 2);
    date.second = Digits(text, 17, 2);
    if (date.month < 0 || date.day < 0 || date.year < 0 || date.hour < 0 || date.minute < 0 || date.second < 0) {
        return std::nullopt;
    }
    if (date.year < 1 || date.hour > 23 || date.minute > 59 || date.second > 59) return std::nullopt;
    // ok() settles what depends on month and year together: 02/29 is accepted for 2024 and refused
    // for 2023.
    if (date.month < 1 || date.month > 12 || date.day < 1 || !CalendarDay(date).ok()) return std::nullopt;
    return date;
}

SessionDate SessionDate::FromLocal(platform::WallClock::TimePoint time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    // std::tm counts years from 1900 and months from 0, so March 2024 arrives as 124 and 2.
    return SessionDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string SessionDate::Format() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", month, day, year, hour, minute, second);
    return buffer;
}

std::int64_t SessionDate::DayNumber() const {
    return std::chrono::sys_days{CalendarDay(*this)}.time_since_epoch().count();
}

}  // namespace sr
