#pragma once

// Records of the store run: goods, cart, base, checkout and upgrades.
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
#include "foundation/events/PickupType.h"
#include "platform/core/Handle.h"
#include "platform/scene/Transform.h"

namespace sr {

class PickupDisplay;

// The cart took the shelf good `Pickup`.
class PickupCollectionUpdated final : public Event<PickupCollectionUpdated> {
public:
    static constexpr std::string_view RecordName = "PickupCollectionUpdated";
    static constexpr AnalyticsMarks Marks{};

    sr::PickupType Type;
    platform::Handle<sr::PickupDisplay> Pickup;

    PickupCollectionUpdated(sr::PickupType type, platform::Handle<sr::PickupDisplay> pickup)
        : Type(type), Pickup(std::move(pickup)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Enum("Type", ToString(Type));
        sink.Reference("Pickup", Pickup.Name(), Pickup.Alive());
    }
};

// 2 for a food good, else 1.
class AddProgress final : public Event<AddProgress> {
public:
    static constexpr std::string_view RecordName = "AddProgress";
    static constexpr AnalyticsMarks Marks{};

    int Value;

    explicit AddProgress(int value)
        : Value(value) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Int("Value", Value);
    }
};

class CartFull final : public Event<CartFull> {
public:
    static constexpr std::string_view RecordName = "CartFull";
    static constexpr AnalyticsMarks Marks{};

    CartFull() = default;

    void VisitFields(FieldSink&) const override {}
};

class CartNotFull final : public Event<CartNotFull> {
public:
    static constexpr std::string_view RecordName = "CartNotFull";
    static constexpr AnalyticsMarks Marks{};

    CartNotFull() = default;

    void VisitFields(FieldSink&) const override {}
};

class ContentsOfCart final : public Event<ContentsOfCart> {
public:
    static constexpr std::string_view RecordName = "ContentsOfCart";
    static constexpr AnalyticsMarks Marks{};

    ContentsOfCart() = default;

    void VisitFields(FieldSink&) const override {}
};

// The player entered the base; `Container` is the checkout counter.
class BaseVisited final : public Event<BaseVisited> {
public:
    static constexpr std::string_view RecordName = "BaseVisited";
    static constexpr AnalyticsMarks Marks{};

    platform::Handle<platform::Transform> Container;

    explicit BaseVisited(platform::Handle<platform::Transform> container)
        : Container(std::move(container)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Reference("Container", Container.Name(), Container.Alive());
    }
};

// The player left the base; `Container` is the checkout counter.
class BaseExit final : public Event<BaseExit> {
public:
    static constexpr std::string_view RecordName = "BaseExit";
    static constexpr AnalyticsMarks Marks{};

    platform::Handle<platform::Transform> Container;

    explicit BaseExit(platform::Handle<platform::Transform> container)
        : Container(std::move(container)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Reference("Container", Container.Name(), Container.Alive());
    }
};

// A pack reached the checkout and sold for `Value`.
class GetCurrencyFromPack final : public Event<GetCurrencyFromPack> {
public:
    static constexpr std::string_view RecordName = "GetCurrencyFromPack";
    static constexpr AnalyticsMarks Marks{};

    int Value;
    sr::PickupType Type;

    GetCurrencyFromPack(int value, sr::PickupType type)
        : Value(value), Type(type) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Int("Value", Value);
        sink.Enum("Type", ToString(Type));
    }
};

class AddEnergy final : public Event<AddEnergy> {
public:
    static constexpr std::string_view RecordName = "AddEnergy";
    static constexpr AnalyticsMarks Marks{};

    AddEnergy() = default;

    void VisitFields(FieldSink&) const override {}
};

class AddCapacity final : public Event<AddCapacity> {
public:
    static constexpr std::string_view RecordName = "AddCapacity";
    static constexpr AnalyticsMarks Marks{};

    AddCapacity() = default;

    void VisitFields(FieldSink&) const override {}
};

class AddSpeed final : public Event<AddSpeed> {
public:
    static constexpr std::string_view RecordName = "AddSpeed";
    static constexpr AnalyticsMarks Marks{};

    AddSpeed() = default;

    void VisitFields(FieldSink&) const override {}
};

}  // namespace sr
