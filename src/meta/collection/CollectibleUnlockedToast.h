#pragma once

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/async/RoutineScheduler.h"

namespace sr {

// The short notice of every unlock, wherever it came from (the random
// unlock, the reward panel): shown on CollectibleUnlocked, hidden again
// showDuration seconds of game time after it is fully shown. A new unlock
// while it is up shows it again and restarts the wait; the earlier wait is
// stopped at the unlock, so it cannot run out during the new show animation.
//
// Scene building: set content before activation; the content should let
// taps through (no backdrop, labels and pictures only).
class CollectibleUnlockedToast final : public platform::Cloneable<CollectibleUnlockedToast, Panel> {
public:
    float showDuration = 3.0f;

    // Listens to CollectibleUnlocked.
    void Awake() override;
    // Base, then (re)starts the wait that hides the toast.
    void OnShow() override;

    // Show(true).
    void OnCollectibleUnlocked(const CollectibleUnlocked& record);

private:
    platform::Routine HideLater();
    // Stops the wait that hides the toast, if one runs.
    void StopHiding();

    platform::RoutineHandle hideRoutine_;
    Subscriptions subscriptions_;
};

}  // namespace sr
