/*
 * Turns level events into counter calls: a score record rolls to its total, a level start sets
 * zero without rolling.
 */
#include "meta/counters/ScoreCounter.h"

namespace sr {

void ScoreCounter::Awake() {
    Counter::Awake();
    subscriptions_.Add<&ScoreCounter::OnScoreAdded>(this);
    subscriptions_.Add<&ScoreCounter::OnLevelStarted>(this);
}

void ScoreCounter::OnScoreAdded(const ScoreAdded& record) { Set(record.TotalScore); }

void ScoreCounter::OnLevelStarted(const LevelStarted&) { Initialize(0); }

}  // namespace sr
