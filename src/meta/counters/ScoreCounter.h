#pragma once

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/counters/Counter.h"

namespace sr {

// The running level's score: reset at each level start, rolled on each score.
class ScoreCounter : public platform::Cloneable<ScoreCounter, Counter> {
public:
    // Finds the label, then listens to the level's records.
    void Awake() override;

    // Rolls to the record's TotalScore.
    void OnScoreAdded(const ScoreAdded& record);
    // Shows 0 at once.
    void OnLevelStarted(const LevelStarted& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
