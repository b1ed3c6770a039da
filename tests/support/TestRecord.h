#pragma once

#include <string_view>

#include "foundation/events/Event.h"
#include "foundation/events/FieldSink.h"

namespace testsupport {

// A record type of the bus tests' own, named by its characters: each suite
// picks names no other suite uses, so its channels and their listeners are
// its own. Declared by hand rather than through the record macros, so it
// stays out of the game's catalogue of record types.
template <char... Name>
class TestRecord final : public sr::Event<TestRecord<Name...>> {
public:
    static constexpr char NameText[] = {Name..., '\0'};
    static constexpr std::string_view RecordName{NameText, sizeof...(Name)};
    static constexpr sr::AnalyticsMarks Marks{};
    int value = 0;
    explicit TestRecord(int v = 0) : value(v) {}
    void VisitFields(sr::FieldSink& sink) const override { sink.Int("value", value); }
};

}  // namespace testsupport
