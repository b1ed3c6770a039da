#pragma once

#include <map>
#include <optional>
#include <string>

#include "foundation/events/EventProcessed.h"

namespace sr {

// One record as the analytics services see it: its type name and the text
// of each of its marked parameters, by parameter name.
struct AnalyticsSerializedEvent {
    std::string EventId;
    std::map<std::string, std::string> Parameters;
};

// Turns a dispatched record into an analytics event, from the marks its type
// declares (SR_ANALYTICS_RECORD): only a marked type is reported, and only
// its marked fields and computed values, each under its own name. Value
// texts: integers in plain decimal ("-" for negatives, no separators),
// booleans "true" / "false", enumerations by member name, strings as they
// are. The map is built straight from the record's fields; no JSON text is
// written and read back.
class AnalyticsEventSerializer {
public:
    AnalyticsEventSerializer() = delete;

    // The inner record as an event, or nothing when its type is not marked.
    // The mark is looked at first, so an unmarked record costs that look-up
    // and nothing more.
    static std::optional<AnalyticsSerializedEvent> Serialize(const EventProcessed& processed);
    // The same for a record at hand.
    static std::optional<AnalyticsSerializedEvent> Serialize(const AbstractEvent& record);
};

}  // namespace sr
