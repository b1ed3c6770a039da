#pragma once

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/counters/Counter.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace sr {

// The combo multiplier badge: its object is active only while the
// multiplier is above 1, and its counter rolls to the multiplier.
//
// Scene building: the counter is found below the badge on creation. The
// badge deactivates its own object, so it must not sit on an object whose
// activity matters to anything else.
class ComboMultiplierCounter final : public platform::Cloneable<ComboMultiplierCounter> {
public:
    // Found among the badge's children (itself included) on creation.
    platform::Handle<Counter> counter;

    // Finds the counter and listens to the multiplier and level starts;
    // it keeps listening while its object is inactive.
    void Awake() override;

    // Shows the badge exactly when the multiplier is above 1, then rolls the counter to it.
    void OnComboMultiplierChanged(const ComboMultiplierChanged& record);
    // Hides the badge and sets the counter to 0.
    void OnLevelStarted(const LevelStarted& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
