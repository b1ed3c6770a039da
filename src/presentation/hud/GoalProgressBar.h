#pragma once

#include "foundation/events/Subscriptions.h"
#include "meta/counters/ProgressBar.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace sr {

class LevelStarted;

// The level's sold goods against its goal, on the level screen: the fill is
// the base's sold-goods points as a share of the goods the level started
// with (full at all of them), and the goal marker stands where the points
// pass the goal (the base's GoalShare of the start count), with the goal's
// percentage on goalLabel. The fill follows the base every frame, sliding
// to each new count.
//
// Scene building: the slider (0 to 1) on the object or below it; set the
// marker and the label before activation.
class GoalProgressBar final : public platform::Cloneable<GoalProgressBar, ProgressBar> {
public:
    // Centre-anchored inside the bar's rectangle; its anchors move to the goal.
    platform::Handle<platform::RectTransform> goalMarker;
    // Shows the goal as a whole percentage through goalFormat ("{0}").
    platform::Handle<platform::Text> goalLabel;
    std::string goalFormat = "{0}%";

    // The fill for `amount` points of a level of `startCount` goods: 0 to 1.
    static float FillFor(int amount, int startCount);
    // The marker's place along the bar, 0 (left) to 1 (right).
    static float GoalPosition();

    void Awake() override;
    void Update() override;
    void OnLevelStarted(const LevelStarted& record);

private:
    void PlaceMarker();
    int shownAmount_ = -1;
    int shownStart_ = -1;
    Subscriptions subscriptions_;
};

}  // namespace sr
