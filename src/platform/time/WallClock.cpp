/*
 * Tells the date and time from the system clock or, once a start is set, as that start plus Time's
 * real seconds, and converts between time points and local text. The conversions use the machine's
 * time zone, so the same text can mean different moments on different machines.
 */
#include "platform/time/WallClock.h"

#include <cstdio>
#include <ctime>

#include "platform/time/Time.h"

namespace platform {
namespace {
struct WallClockState {
    std::optional<WallClock::TimePoint> start;
};
WallClockState& wallClockState() {
    static WallClockState s;
    return s;
}
}  // namespace

WallClock::TimePoint WallClock::Now() {
    const auto& start = wallClockState().start;
    if (!start) return std::chrono::system_clock::now();
    // Counted from real time 0, not from the SetStart call: a start set when 10 s have already run
    // reads ten seconds later at once.
    const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(Time::realtimeSinceStartup()));
    return *start + elapsed;
}

void WallClock::SetStart(TimePoint start) { wallClockState().start = start; }
void WallClock::UseSystemClock() { wallClockState().start.reset(); }

std::optional<WallClock::TimePoint> WallClock::ParseLocal(std::string_view text) {
    if (text.size() != 19) return std::nullopt;
    int year, month, day, hour, minute, second;
    char tail;
    const std::string copy(text);
    // `tail` catches leftover text: "2024-1-02T03:04:05x" has 19 characters but converts seven
    // fields, so it is refused.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &tail) !=
        6) {
        return std::nullopt;
    }
    // The scan skips blanks before a number, so "2024-1-02T03:04: 05" still gives six fields; the
    // fixed separator positions refuse it.
    if (copy[4] != '-' || copy[7] != '-' || copy[10] != 'T' || copy[13] != ':' || copy[16] != ':') return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return std::nullopt;
    if (year < FirstYear || year > LastYear) return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    // mktime normalises impossible dates (Feb 30); refuse them instead.
    if (tm.tm_mday != day || tm.tm_mon != month - 1) return std::nullopt;
    return std::chrono::system_clock::from_time_t(t);
}

// Writes the layout that ParseLocal reads; fractions of a second are lost.
std::string WallClock::FormatLocal(TimePoint time) {
    const std::time_t t = std::chrono::system_clock::to_time_t(time);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &tm);
    return buffer;
}

}  // namespace platform
