#pragma once

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"

namespace sr {

// The home button. Outside a level a tap asks for the home screen; inside a
// level (from its start request until the level transition has finished) it
// abandons the level: pause, LevelFinished as Exited with the score so far,
// CartNotFull, and the cart's full flag cleared. The level transition then
// replaces the exited level.
//
// Scene building: the object needs a graphic that the ray cast hits; it is
// named "BackToHomeButton" for the runner's tap.
class BackToHomeButton final : public platform::Cloneable<BackToHomeButton>, public platform::PointerClickHandler {
public:
    // A level is running or about to run.
    bool isLevel = false;

    // Listens to level start requests and finished transitions.
    void Awake() override;

    // A level is about to run: isLevel.
    void OnLevelStartRequested(const LevelStartRequested& record);
    // The level is over and replaced: isLevel cleared.
    void OnLevelTransitionFinished(const LevelTransitionFinished& record);

    // The tap. Every record it raises is fully delivered before the next one.
    void OnPointerClick(const platform::PointerEventData& event) override;

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
