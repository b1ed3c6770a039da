#include "services/analytics/AnalyticsLineWriter.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "platform/time/Time.h"
#include "platform/time/WallClock.h"
#include "services/analytics/AnalyticsConsent.h"

namespace sr {
namespace {

// ISO 8601 local date-time with milliseconds, no zone: the clock the rest of
// the game reads (the daily activity among them).
std::string LocalTimeText() {
    // To the nearest millisecond: the simulated clock adds frame lengths
    // such as 1/60 s, whose sums fall a hair short of the round value.
    const auto now = std::chrono::round<std::chrono::milliseconds>(platform::WallClock::Now());
    long long millis = now.time_since_epoch().count() % 1000;
    if (millis < 0) millis += 1000;
    const auto whole = std::chrono::time_point_cast<platform::WallClock::TimePoint::duration>(
        now - std::chrono::milliseconds(millis));
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, ".%03lld", millis);
    return platform::WallClock::FormatLocal(whole) + fraction;
}

}  // namespace

AnalyticsLineWriter::AnalyticsLineWriter(std::ostream& out) : out_(out) {
    subscriptions_.Add<&AnalyticsLineWriter::OnAnalyticsEventInvoked>(this);
}

std::string AnalyticsLineWriter::Line(const AnalyticsEventInvoked& record) {
    nlohmann::ordered_json line;
    line["event"] = record.EventId;
    line["parameters"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : record.Parameters) line["parameters"][key] = value;
    line["time"] = LocalTimeText();
    line["seconds"] = std::round(platform::Time::realtimeSinceStartup() * 1000.0) / 1000.0;
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsLineWriter::OnAnalyticsEventInvoked(const AnalyticsEventInvoked& record) {
    if (!AnalyticsConsent::Given()) return;
    out_ << Line(record) << '\n';
    out_.flush();
    ++lines_;
}

}  // namespace sr
