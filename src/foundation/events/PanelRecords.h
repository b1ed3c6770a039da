#pragma once

// Records of the screens and the collection.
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
#include "foundation/events/CollectibleType.h"
#include "platform/core/Handle.h"

namespace sr {

class Collectible;

class EscapeClicked final : public Event<EscapeClicked> {
public:
    static constexpr std::string_view RecordName = "EscapeClicked";
    static constexpr AnalyticsMarks Marks{};

    EscapeClicked() = default;

    void VisitFields(FieldSink&) const override {}
};

class BackToHomeRequested final : public Event<BackToHomeRequested> {
public:
    static constexpr std::string_view RecordName = "BackToHomeRequested";
    static constexpr AnalyticsMarks Marks{};

    BackToHomeRequested() = default;

    void VisitFields(FieldSink&) const override {}
};

class SettingsPanelRequested final : public Event<SettingsPanelRequested> {
public:
    static constexpr std::string_view RecordName = "SettingsPanelRequested";
    static constexpr AnalyticsMarks Marks{};

    SettingsPanelRequested() = default;

    void VisitFields(FieldSink&) const override {}
};

class CollectionPanelRequested final : public Event<CollectionPanelRequested> {
public:
    static constexpr std::string_view RecordName = "CollectionPanelRequested";
    static constexpr AnalyticsMarks Marks{true, {}};

    CollectionPanelRequested() = default;

    void VisitFields(FieldSink&) const override {}
};

class DeveloperPanelRequested final : public Event<DeveloperPanelRequested> {
public:
    static constexpr std::string_view RecordName = "DeveloperPanelRequested";
    static constexpr AnalyticsMarks Marks{};

    DeveloperPanelRequested() = default;

    void VisitFields(FieldSink&) const override {}
};

class PolicyAccepted final : public Event<PolicyAccepted> {
public:
    static constexpr std::string_view RecordName = "PolicyAccepted";
    static constexpr AnalyticsMarks Marks{};

    PolicyAccepted() = default;

    void VisitFields(FieldSink&) const override {}
};

class RewardPanelRequested final : public Event<RewardPanelRequested> {
public:
    static constexpr std::string_view RecordName = "RewardPanelRequested";
    static constexpr AnalyticsMarks Marks{};

    RewardPanelRequested() = default;

    void VisitFields(FieldSink&) const override {}
};

class ComboMultiplierChanged final : public Event<ComboMultiplierChanged> {
public:
    static constexpr std::string_view RecordName = "ComboMultiplierChanged";
    static constexpr std::string_view AnalyticsParameters[] = {"ComboMultiplier"};
    static constexpr AnalyticsMarks Marks{true, AnalyticsParameters};

    int ComboMultiplier;

    explicit ComboMultiplierChanged(int comboMultiplier)
        : ComboMultiplier(comboMultiplier) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Int("ComboMultiplier", ComboMultiplier);
    }
};

// A collectible was unlocked.
class CollectibleUnlocked final : public Event<CollectibleUnlocked> {
public:
    static constexpr std::string_view RecordName = "CollectibleUnlocked";
    static constexpr std::string_view AnalyticsParameters[] = {"CollectibleId", "CollectibleType"};
    static constexpr AnalyticsMarks Marks{true, AnalyticsParameters};

    platform::Handle<sr::Collectible> Collectible;

    explicit CollectibleUnlocked(platform::Handle<sr::Collectible> collectible)
        : Collectible(std::move(collectible)) {}

    // The carried collectible's identifier, read now.
    std::string CollectibleId() const;
    // The carried collectible's kind.
    sr::CollectibleType CollectibleType() const;

    void VisitFields(FieldSink& sink) const override;
    void VisitComputed(FieldSink& sink) const override;
};

class CollectionElementFeatured final : public Event<CollectionElementFeatured> {
public:
    static constexpr std::string_view RecordName = "CollectionElementFeatured";
    static constexpr AnalyticsMarks Marks{};

    platform::Handle<sr::Collectible> Collectible;

    explicit CollectionElementFeatured(platform::Handle<sr::Collectible> collectible)
        : Collectible(std::move(collectible)) {}

    void VisitFields(FieldSink& sink) const override;
};

class CollectionSectionChanged final : public Event<CollectionSectionChanged> {
public:
    static constexpr std::string_view RecordName = "CollectionSectionChanged";
    static constexpr AnalyticsMarks Marks{};

    sr::CollectibleType Type;

    explicit CollectionSectionChanged(sr::CollectibleType type)
        : Type(type) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Enum("Type", ToString(Type));
    }
};

class CurrencyItemChanged final : public Event<CurrencyItemChanged> {
public:
    static constexpr std::string_view RecordName = "CurrencyItemChanged";
    static constexpr AnalyticsMarks Marks{};

    std::string UniqueId;

    explicit CurrencyItemChanged(std::string uniqueId)
        : UniqueId(std::move(uniqueId)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.String("UniqueId", UniqueId);
    }
};

}  // namespace sr
