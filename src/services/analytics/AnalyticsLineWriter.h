#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"

namespace sr {

// Appends one JSON line per reported analytics event to a stream, the form a
// studio loads into its own tools, independent of any SDK key:
//   {"event":"LevelFinished","parameters":{"Currency":"120",...},"time":"2025-03-01T10:00:42.350","seconds":42.35}
// "parameters" holds the event's texts in key order; "time" is the game's
// local date-time (platform::WallClock, which --now sets) with milliseconds;
// "seconds" the unscaled seconds since the start of the run, to the
// millisecond. Each line is flushed as it is written, so a killed process
// loses at most the line being written.
//
// Consent (AnalyticsConsent): an event reported before the policy is
// accepted is dropped, not kept for later. Lives as long as the run, across
// scene loads. Main thread only.
class AnalyticsLineWriter {
public:
    // Subscribes to AnalyticsEventInvoked; `out` must outlive the writer.
    explicit AnalyticsLineWriter(std::ostream& out);

    void OnAnalyticsEventInvoked(const AnalyticsEventInvoked& record);

    // The line for `record`, as written now (without the line end).
    static std::string Line(const AnalyticsEventInvoked& record);

    std::size_t linesWritten() const { return lines_; }

private:
    std::ostream& out_;
    std::size_t lines_ = 0;
    Subscriptions subscriptions_;
};

}  // namespace sr
