#pragma once

#include <memory>
#include <string_view>

#include "foundation/events/Event.h"
#include "foundation/events/FieldSink.h"

namespace sr {

// Follows the dispatch of every other record; through this one channel an
// observer sees all traffic. Never produces another EventProcessed.
class EventProcessed : public Event<EventProcessed> {
public:
    static constexpr std::string_view Name = "EventProcessed";
    static constexpr AnalyticsMarks Marks{};

    // The record whose dispatch has just ended.
    std::shared_ptr<const AbstractEvent> InnerEvent;

    explicit EventProcessed(std::shared_ptr<const AbstractEvent> innerEvent) : InnerEvent(std::move(innerEvent)) {}

    void VisitFields(FieldSink& sink) const override { sink.Record("InnerEvent", InnerEvent.get()); }
};

}  // namespace sr
