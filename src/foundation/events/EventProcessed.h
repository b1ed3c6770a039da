#pragma once

#include <string_view>

#include "foundation/events/Event.h"
#include "foundation/events/FieldSink.h"

namespace sr {

// Follows the dispatch of every other record; through this one channel an
// observer sees all traffic. Never produces another EventProcessed.
class EventProcessed : public Event<EventProcessed> {
public:
    static constexpr std::string_view RecordName = "EventProcessed";
    static constexpr AnalyticsMarks Marks{};

    // The record whose dispatch has just ended. Valid while this record is
    // dispatched; the copy kept as Last refers to the inner channel's Last.
    const AbstractEvent* InnerEvent;

    explicit EventProcessed(const AbstractEvent* innerEvent) : InnerEvent(innerEvent) {}

    void VisitFields(FieldSink& sink) const override { sink.Record("InnerEvent", InnerEvent); }

    // Keeps the kept copy's inner record valid after the dispatch.
    static void PinLast(EventProcessed& kept) {
        if (kept.InnerEvent != nullptr) kept.InnerEvent = kept.InnerEvent->LastOfItsChannel();
    }
};

}  // namespace sr
