#pragma once

#include <span>
#include <string_view>

namespace sr {

class FieldSink;

// What the analytics layer may report of a record type. Readable at run time
// so the observer of every record can decide without knowing the type.
struct AnalyticsMarks {
    // The record is turned into an analytics event whenever it is dispatched.
    bool isEvent = false;
    // The values reported as parameters (fields or computed values), by name, in the order declared.
    std::span<const std::string_view> parameters;
};

// Root of every event record; the static type under which a record of any kind
// travels (the queue, EventProcessed::InnerEvent, the trace).
class AbstractEvent {
public:
    virtual ~AbstractEvent() = default;

    // The record type's own name, e.g. "LevelStarted".
    virtual std::string_view TypeName() const = 0;
    // Hands every field, in declaration order and under its own name, to `sink`.
    virtual void VisitFields(FieldSink& sink) const = 0;
    // Hands the computed analytics parameters (such as an identifier read off
    // a carried object) to `sink`, read now; most records have none.
    virtual void VisitComputed(FieldSink& sink) const {}
    // The analytics marks of the record type.
    virtual const AnalyticsMarks& Analytics() const = 0;
    // The Last record of this record's channel (null before the first).
    virtual const AbstractEvent* LastOfItsChannel() const = 0;

protected:
    AbstractEvent() = default;
    AbstractEvent(const AbstractEvent&) = default;
    AbstractEvent& operator=(const AbstractEvent&) = default;
};

}  // namespace sr
