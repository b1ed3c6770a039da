#pragma once

// Records of the preference store and savables.
// Every record type derives from Event<itself>; fields are public, filled by
// the constructor in declaration order and only read afterwards.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "foundation/events/Event.h"
#include "foundation/events/FieldSink.h"

namespace sr {

class Savable;

class PrefsChanged final : public Event<PrefsChanged> {
public:
    static constexpr std::string_view RecordName = "PrefsChanged";
    static constexpr AnalyticsMarks Marks{};

    PrefsChanged() = default;

    void VisitFields(FieldSink&) const override {}
};

// The savable whose value changed.
class SavableChanged final : public Event<SavableChanged> {
public:
    static constexpr std::string_view RecordName = "SavableChanged";
    static constexpr AnalyticsMarks Marks{};

    std::shared_ptr<sr::Savable> Savable;

    explicit SavableChanged(std::shared_ptr<sr::Savable> savable)
        : Savable(std::move(savable)) {}

    void VisitFields(FieldSink& sink) const override;
};

}  // namespace sr
