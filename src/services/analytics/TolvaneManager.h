#pragma once

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace sr {

// The publisher's hook on level start and finish. It listens and does
// nothing: no call reaches the publisher's SDK from this game.
//
// Scene building: one object "TolvaneManager" with this component.
class TolvaneManager final : public platform::Component {
public:
    void Awake() override;

    void OnLevelStartRequested(const LevelStartRequested& record);
    void OnLevelFinished(const LevelFinished& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
