#include "meta/counters/ScoreCounter.h"

namespace sr {

void ScoreCounter::Awake() {
    Counter::Awake();
    AddListener<&ScoreCounter::OnScoreAdded>(this);
    AddListener<&ScoreCounter::OnLevelStarted>(this);
}

void ScoreCounter::OnDestroy() {
    RemoveListener<&ScoreCounter::OnScoreAdded>(this);
    RemoveListener<&ScoreCounter::OnLevelStarted>(this);
    Counter::OnDestroy();
}

void ScoreCounter::OnScoreAdded(const ScoreAdded& record) { Set(record.TotalScore); }

void ScoreCounter::OnLevelStarted(const LevelStarted&) { Initialize(0); }

}  // namespace sr
