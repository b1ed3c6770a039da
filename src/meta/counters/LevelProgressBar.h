#pragma once

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/counters/ProgressBar.h"

namespace sr {

// The bar of progress toward finishing the running level, as a fraction:
// empty when a level starts, full when its goal is reached.
class LevelProgressBar : public platform::Cloneable<LevelProgressBar, ProgressBar> {
public:
    // The progress the running level needs; from its LevelStarted.
    float requiredProgress = 0.0f;

    // Finds the slider and counter, then listens to the level's records.
    void Awake() override;

    // Takes the level's goal and empties the bar at once.
    void OnLevelStarted(const LevelStarted& record);
    // Slides to TotalProgress / requiredProgress.
    void OnLevelProgressAdded(const LevelProgressAdded& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
