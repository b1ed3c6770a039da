/*
 * Turns a record into an event name and a map of text parameters. The record's marks decide
 * whether it is an event at all and which fields count; the record then reports its fields to a
 * local sink, which keeps the marked ones as text. A record not marked as an event gives no
 * result.
 */
#include "services/analytics/AnalyticsEventSerializer.h"

#include <algorithm>
#include <span>
#include <string_view>

#include <fmt/format.h>

#include "foundation/events/FieldSink.h"

namespace sr {
namespace {

// Keeps the values whose names the record's type marks as parameters.
class ParameterSink final : public FieldSink {
public:
    ParameterSink(std::span<const std::string_view> marked, std::map<std::string, std::string>& out)
        : marked_(marked), out_(out) {}

    void Int(std::string_view name, std::int64_t value) override { Keep(name, [&] { return std::to_string(value); }); }
    // fmt writes the shortest text that reads back as the same float, so 0.1f gives "0.1", where
    // std::to_string would give "0.100000".
    void Float(std::string_view name, float value) override { Keep(name, [&] { return fmt::format("{}", value); }); }
    void Bool(std::string_view name, bool value) override { Keep(name, [&] { return value ? "true" : "false"; }); }
    void String(std::string_view name, std::string_view value) override {
        Keep(name, [&] { return std::string(value); });
    }
    void Enum(std::string_view name, std::string_view member) override {
        Keep(name, [&] { return std::string(member); });
    }
    void Vector2(std::string_view name, glm::vec2 value) override {
        Keep(name, [&] { return fmt::format("({}, {})", value.x, value.y); });
    }
    void Vector3(std::string_view name, glm::vec3 value) override {
        Keep(name, [&] { return fmt::format("({}, {}, {})", value.x, value.y, value.z); });
    }
    void Reference(std::string_view name, std::string_view identity, bool present) override {
        // An absent reference still keeps its key, with an empty value.
        Keep(name, [&] { return present ? std::string(identity) : std::string(); });
    }
    void Record(std::string_view name, const AbstractEvent* record) override {
        // A nested record is reduced to its type name; its own fields are not visited.
        Keep(name, [&] { return record != nullptr ? std::string(record->TypeName()) : std::string(); });
    }
    void StringMap(std::string_view name, const std::map<std::string, std::string>& value) override {
        Keep(name, [&] {
            std::string text;
            // The map iterates in key order, so {b: 2, a: 1} becomes "a=1,b=2".
            for (const auto& [key, item] : value) text += (text.empty() ? "" : ",") + key + "=" + item;
            return text;
        });
    }

private:
    template <class Text>
    void Keep(std::string_view name, Text text) {
        // Checked before text() runs, so unmarked fields are never formatted.
        if (std::find(marked_.begin(), marked_.end(), name) == marked_.end()) return;
        out_.insert_or_assign(std::string(name), std::string(text()));
    }

    std::span<const std::string_view> marked_;
    std::map<std::string, std::string>& out_;
};

}  // namespace

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const EventProcessed& processed) {
    if (processed.InnerEvent == nullptr) return std::nullopt;
    return Serialize(*processed.InnerEvent);
}

std::optional<AnalyticsSerializedEvent> AnalyticsEventSerializer::Serialize(const AbstractEvent& record) {
    const AnalyticsMarks& marks = record.Analytics();
    if (!marks.isEvent) return std::nullopt;
    AnalyticsSerializedEvent event{std::string(record.TypeName()), {}};
    // Without marked parameters the event is still returned, with an empty map.
    if (!marks.parameters.empty()) {
        ParameterSink sink(marks.parameters, event.Parameters);
        record.VisitFields(sink);
        // Visited last, so a computed value replaces a field of the same name.
        record.VisitComputed(sink);
    }
    return event;
}

}  // namespace sr
