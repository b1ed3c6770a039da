#pragma once

// Records of the level flow: start, progress, score, end, transition.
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
#include "foundation/events/LevelResult.h"
#include "platform/core/Handle.h"

namespace sr {

class CustomLevel;

// Asks for the level of zero-based `Index` to start. Last is read as the level being played.
class LevelStartRequested final : public Event<LevelStartRequested> {
public:
    static constexpr std::string_view RecordName = "LevelStartRequested";
    static constexpr AnalyticsMarks Marks{};

    int Index;

    explicit LevelStartRequested(int index)
        : Index(index) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Int("Index", Index);
    }
};

// A level has started, needing `RequiredProgress`; `Difficulty` is in [0, 1].
class LevelStarted final : public Event<LevelStarted> {
public:
    static constexpr std::string_view RecordName = "LevelStarted";
    static constexpr std::string_view AnalyticsParameters[] = {"LevelIndex"};
    static constexpr AnalyticsMarks Marks{true, AnalyticsParameters};

    int LevelIndex;
    int RequiredProgress;
    float Difficulty;

    LevelStarted(int levelIndex, int requiredProgress, float difficulty)
        : LevelIndex(levelIndex), RequiredProgress(requiredProgress), Difficulty(difficulty) {}

    // The one-based number shown to the player.
    int DisplayIndex() const { return LevelIndex + 1; }

    void VisitFields(FieldSink& sink) const override {
        sink.Int("LevelIndex", LevelIndex);
        sink.Int("RequiredProgress", RequiredProgress);
        sink.Float("Difficulty", Difficulty);
    }
};

// The level asset just instantiated. Last is read to repeat a level.
class LevelSpawned final : public Event<LevelSpawned> {
public:
    static constexpr std::string_view RecordName = "LevelSpawned";
    static constexpr AnalyticsMarks Marks{};

    platform::Handle<sr::CustomLevel> CustomLevel;

    explicit LevelSpawned(platform::Handle<sr::CustomLevel> customLevel)
        : CustomLevel(std::move(customLevel)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Reference("CustomLevel", CustomLevel.Name(), CustomLevel.Alive());
    }
};

// Progress just added to the running level.
class LevelProgressAdded final : public Event<LevelProgressAdded> {
public:
    static constexpr std::string_view RecordName = "LevelProgressAdded";
    static constexpr AnalyticsMarks Marks{};

    int Progress;
    int TotalProgress;
    int RequiredProgress;

    LevelProgressAdded(int progress, int totalProgress, int requiredProgress)
        : Progress(progress), TotalProgress(totalProgress), RequiredProgress(requiredProgress) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Int("Progress", Progress);
        sink.Int("TotalProgress", TotalProgress);
        sink.Int("RequiredProgress", RequiredProgress);
    }
};

// Score just gained; Last is read as the level's total score.
class ScoreAdded final : public Event<ScoreAdded> {
public:
    static constexpr std::string_view RecordName = "ScoreAdded";
    static constexpr AnalyticsMarks Marks{};

    int Score;
    int TotalScore;
    glm::vec3 SourcePosition;

    ScoreAdded(int score, int totalScore, glm::vec3 sourcePosition)
        : Score(score), TotalScore(totalScore), SourcePosition(std::move(sourcePosition)) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Int("Score", Score);
        sink.Int("TotalScore", TotalScore);
        sink.Vector3("SourcePosition", SourcePosition);
    }
};

// A level ended. Building one writes the preference "showed": 1, then 0 for a completed level.
class LevelFinished final : public Event<LevelFinished> {
public:
    static constexpr std::string_view RecordName = "LevelFinished";
    static constexpr std::string_view AnalyticsParameters[] = {"LevelIndex", "LevelResult", "TotalScore"};
    static constexpr AnalyticsMarks Marks{true, AnalyticsParameters};

    int LevelIndex;
    sr::LevelResult LevelResult;
    int TotalScore;

    LevelFinished(int levelIndex, sr::LevelResult levelResult, int totalScore);

    // The one-based number shown to the player.
    int DisplayIndex() const { return LevelIndex + 1; }

    void VisitFields(FieldSink& sink) const override {
        sink.Int("LevelIndex", LevelIndex);
        sink.Enum("LevelResult", ToString(LevelResult));
        sink.Int("TotalScore", TotalScore);
    }
};

class PauseToggled final : public Event<PauseToggled> {
public:
    static constexpr std::string_view RecordName = "PauseToggled";
    static constexpr AnalyticsMarks Marks{};

    bool IsPaused;

    explicit PauseToggled(bool isPaused)
        : IsPaused(isPaused) {}

    void VisitFields(FieldSink& sink) const override {
        sink.Bool("IsPaused", IsPaused);
    }
};

class ReviveUsed final : public Event<ReviveUsed> {
public:
    static constexpr std::string_view RecordName = "ReviveUsed";
    static constexpr AnalyticsMarks Marks{true, {}};

    ReviveUsed() = default;

    void VisitFields(FieldSink&) const override {}
};

class ReviveDeclined final : public Event<ReviveDeclined> {
public:
    static constexpr std::string_view RecordName = "ReviveDeclined";
    static constexpr AnalyticsMarks Marks{true, {}};

    ReviveDeclined() = default;

    void VisitFields(FieldSink&) const override {}
};

class LevelSummaryStarted final : public Event<LevelSummaryStarted> {
public:
    static constexpr std::string_view RecordName = "LevelSummaryStarted";
    static constexpr AnalyticsMarks Marks{};

    LevelSummaryStarted() = default;

    void VisitFields(FieldSink&) const override {}
};

class LevelSummaryFinished final : public Event<LevelSummaryFinished> {
public:
    static constexpr std::string_view RecordName = "LevelSummaryFinished";
    static constexpr AnalyticsMarks Marks{};

    LevelSummaryFinished() = default;

    void VisitFields(FieldSink&) const override {}
};

class LevelTransitionStarted final : public Event<LevelTransitionStarted> {
public:
    static constexpr std::string_view RecordName = "LevelTransitionStarted";
    static constexpr AnalyticsMarks Marks{};

    LevelTransitionStarted() = default;

    void VisitFields(FieldSink&) const override {}
};

class LevelTransitionFinished final : public Event<LevelTransitionFinished> {
public:
    static constexpr std::string_view RecordName = "LevelTransitionFinished";
    static constexpr AnalyticsMarks Marks{};

    LevelTransitionFinished() = default;

    void VisitFields(FieldSink&) const override {}
};

// Declared for completeness; neither raised nor handled.
class LevelCleared final : public Event<LevelCleared> {
public:
    static constexpr std::string_view RecordName = "LevelCleared";
    static constexpr AnalyticsMarks Marks{};

    LevelCleared() = default;

    void VisitFields(FieldSink&) const override {}
};

// Declared for completeness; neither raised nor handled.
class GetEnoughItemsForNextLevel final : public Event<GetEnoughItemsForNextLevel> {
public:
    static constexpr std::string_view RecordName = "GetEnoughItemsForNextLevel";
    static constexpr AnalyticsMarks Marks{};

    GetEnoughItemsForNextLevel() = default;

    void VisitFields(FieldSink&) const override {}
};

}  // namespace sr
