#pragma once

// Records of presentation and platform services: haptics, camera, screen, gestures, ads, analytics, daily activity, rating.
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
#include "foundation/events/VibrationType.h"
#include "foundation/events/AdResult.h"
#include "foundation/events/AdType.h"
#include "foundation/events/SwipeDirection.h"

namespace sr {

class VibrationRequested final : public Event<VibrationRequested> {
public:
    static constexpr std::string_view RecordName = "VibrationRequested";
    static constexpr AnalyticsMarks Marks{};

    sr::VibrationType VibrationType;

    explicit VibrationRequested(sr::VibrationType vibrationType)
        : VibrationType(vibrationType) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Enum("VibrationType", ToString(VibrationType));
    }
};

class CameraShakeRequested final : public Event<CameraShakeRequested> {
public:
    static constexpr std::string_view RecordName = "CameraShakeRequested";
    static constexpr AnalyticsMarks Marks{};

    float Intensity;

    explicit CameraShakeRequested(float intensity)
        : Intensity(intensity) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Float("Intensity", Intensity);
    }
};

class CameraBlinkRequested final : public Event<CameraBlinkRequested> {
public:
    static constexpr std::string_view RecordName = "CameraBlinkRequested";
    static constexpr AnalyticsMarks Marks{};

    CameraBlinkRequested() = default;

    void VisitFields(FieldSink&) const override {}
};

class ReferenceResolutionChanged final : public Event<ReferenceResolutionChanged> {
public:
    static constexpr std::string_view RecordName = "ReferenceResolutionChanged";
    static constexpr AnalyticsMarks Marks{};

    ReferenceResolutionChanged() = default;

    void VisitFields(FieldSink&) const override {}
};

class LocalizationChanged final : public Event<LocalizationChanged> {
public:
    static constexpr std::string_view RecordName = "LocalizationChanged";
    static constexpr AnalyticsMarks Marks{};

    LocalizationChanged() = default;

    void VisitFields(FieldSink&) const override {}
};

class TapDetected final : public Event<TapDetected> {
public:
    static constexpr std::string_view RecordName = "TapDetected";
    static constexpr AnalyticsMarks Marks{};

    glm::vec2 Position;
    bool IsOverUI;

    TapDetected(glm::vec2 position, bool isOverUI)
        : Position(std::move(position)), IsOverUI(isOverUI) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Vector2("Position", Position);
        sink.Bool("IsOverUI", IsOverUI);
    }
};

class HoldStartDetected final : public Event<HoldStartDetected> {
public:
    static constexpr std::string_view RecordName = "HoldStartDetected";
    static constexpr AnalyticsMarks Marks{};

    glm::vec2 Position;
    bool IsOverUI;

    HoldStartDetected(glm::vec2 position, bool isOverUI)
        : Position(std::move(position)), IsOverUI(isOverUI) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Vector2("Position", Position);
        sink.Bool("IsOverUI", IsOverUI);
    }
};

class HoldEndDetected final : public Event<HoldEndDetected> {
public:
    static constexpr std::string_view RecordName = "HoldEndDetected";
    static constexpr AnalyticsMarks Marks{};

    glm::vec2 Position;
    float Duration;
    bool IsOverUI;

    HoldEndDetected(glm::vec2 position, float duration, bool isOverUI)
        : Position(std::move(position)), Duration(duration), IsOverUI(isOverUI) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Vector2("Position", Position);
        sink.Float("Duration", Duration);
        sink.Bool("IsOverUI", IsOverUI);
    }
};

class SwipeStartDetected final : public Event<SwipeStartDetected> {
public:
    static constexpr std::string_view RecordName = "SwipeStartDetected";
    static constexpr AnalyticsMarks Marks{};

    glm::vec2 Position;
    bool IsOverUI;

    SwipeStartDetected(glm::vec2 position, bool isOverUI)
        : Position(std::move(position)), IsOverUI(isOverUI) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Vector2("Position", Position);
        sink.Bool("IsOverUI", IsOverUI);
    }
};

class SwipeEndDetected final : public Event<SwipeEndDetected> {
public:
    static constexpr std::string_view RecordName = "SwipeEndDetected";
    static constexpr AnalyticsMarks Marks{};

    sr::SwipeDirection Direction;
    glm::vec2 StartPosition;
    glm::vec2 EndPosition;
    bool IsOverUI;

    SwipeEndDetected(sr::SwipeDirection direction, glm::vec2 startPosition, glm::vec2 endPosition, bool isOverUI)
        : Direction(direction), StartPosition(std::move(startPosition)), EndPosition(std::move(endPosition)), IsOverUI(isOverUI) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Enum("Direction", ToString(Direction));
        sink.Vector2("StartPosition", StartPosition);
        sink.Vector2("EndPosition", EndPosition);
        sink.Bool("IsOverUI", IsOverUI);
    }
};

class AdRequested final : public Event<AdRequested> {
public:
    static constexpr std::string_view RecordName = "AdRequested";
    static constexpr std::string_view AnalyticsParameters[] = {"AdType", "SourceId"};
    static constexpr AnalyticsMarks Marks{true, AnalyticsParameters};

    sr::AdType AdType;
    std::string SourceId;

    AdRequested(sr::AdType adType, std::string sourceId)
        : AdType(adType), SourceId(std::move(sourceId)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Enum("AdType", ToString(AdType));
        sink.String("SourceId", SourceId);
    }
};

class AdStarted final : public Event<AdStarted> {
public:
    static constexpr std::string_view RecordName = "AdStarted";
    static constexpr AnalyticsMarks Marks{};

    AdStarted() = default;

    void VisitFields(FieldSink&) const override {}
};

class AdFinished final : public Event<AdFinished> {
public:
    static constexpr std::string_view RecordName = "AdFinished";
    static constexpr std::string_view AnalyticsParameters[] = {"AdType", "AdResult", "SourceId"};
    static constexpr AnalyticsMarks Marks{true, AnalyticsParameters};

    sr::AdType AdType;
    sr::AdResult AdResult;
    std::string SourceId;

    AdFinished(sr::AdType adType, sr::AdResult adResult, std::string sourceId)
        : AdType(adType), AdResult(adResult), SourceId(std::move(sourceId)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Enum("AdType", ToString(AdType));
        sink.Enum("AdResult", ToString(AdResult));
        sink.String("SourceId", SourceId);
    }
};

class AdLureShown final : public Event<AdLureShown> {
public:
    static constexpr std::string_view RecordName = "AdLureShown";
    static constexpr std::string_view AnalyticsParameters[] = {"SourceId"};
    static constexpr AnalyticsMarks Marks{true, AnalyticsParameters};

    std::string SourceId;

    explicit AdLureShown(std::string sourceId)
        : SourceId(std::move(sourceId)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.String("SourceId", SourceId);
    }
};

// `ValueFunc` supplies the parameter's current value (left out of traces).
class AnalyticsParameterRegistered final : public Event<AnalyticsParameterRegistered> {
public:
    static constexpr std::string_view RecordName = "AnalyticsParameterRegistered";
    static constexpr AnalyticsMarks Marks{};

    std::string Name;
    std::function<std::string()> ValueFunc;

    AnalyticsParameterRegistered(std::string name, std::function<std::string()> valueFunc)
        : Name(std::move(name)), ValueFunc(std::move(valueFunc)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.String("Name", Name);
    }
};

class AnalyticsEventInvoked final : public Event<AnalyticsEventInvoked> {
public:
    static constexpr std::string_view RecordName = "AnalyticsEventInvoked";
    static constexpr AnalyticsMarks Marks{};

    std::string EventId;
    std::map<std::string, std::string> Parameters;

    AnalyticsEventInvoked(std::string eventId, std::map<std::string, std::string> parameters)
        : EventId(std::move(eventId)), Parameters(std::move(parameters)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.String("EventId", EventId);
        sink.StringMap("Parameters", Parameters);
    }
};

class DailyActivityDetected final : public Event<DailyActivityDetected> {
public:
    static constexpr std::string_view RecordName = "DailyActivityDetected";
    static constexpr std::string_view AnalyticsParameters[] = {"IsFirstDailySession", "ConsecutiveDaysCount"};
    static constexpr AnalyticsMarks Marks{true, AnalyticsParameters};

    bool IsFirstDailySession;
    int ConsecutiveDaysCount;

    DailyActivityDetected(bool isFirstDailySession, int consecutiveDaysCount)
        : IsFirstDailySession(isFirstDailySession), ConsecutiveDaysCount(consecutiveDaysCount) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Bool("IsFirstDailySession", IsFirstDailySession);
        sink.Int("ConsecutiveDaysCount", ConsecutiveDaysCount);
    }
};

class RatingSubmitted final : public Event<RatingSubmitted> {
public:
    static constexpr std::string_view RecordName = "RatingSubmitted";
    static constexpr std::string_view AnalyticsParameters[] = {"Rating"};
    static constexpr AnalyticsMarks Marks{true, AnalyticsParameters};

    int Rating;

    explicit RatingSubmitted(int rating)
        : Rating(rating) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Int("Rating", Rating);
    }
};

}  // namespace sr
