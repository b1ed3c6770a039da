#pragma once

#include "presentation/audio/Audio.h"

namespace sr {

class RewardPanelRequested;

// Plays a random clip of its list when the reward panel is asked for.
// Listens from creation (after the base's subscriptions) to destruction.
class RewardPanelRequestedAudio final : public platform::Cloneable<RewardPanelRequestedAudio, Audio> {
public:
    // Plays a random clip (Play(-1)).
    void OnRewardPanelRequested(const RewardPanelRequested& record);

    // The base's creation step, then the subscription to RewardPanelRequested.
    void Awake() override;
};

}  // namespace sr
