/*
 * Answers RewardPanelRequested with a random clip, relying on Audio::Awake for the source and its
 * muting.
 */
#include "presentation/audio/RewardPanelRequestedAudio.h"

#include "foundation/events/PanelRecords.h"

namespace sr {

void RewardPanelRequestedAudio::Awake() {
    Audio::Awake();
    subscriptions_.Add<&RewardPanelRequestedAudio::OnRewardPanelRequested>(this);
}

void RewardPanelRequestedAudio::OnRewardPanelRequested(const RewardPanelRequested&) {
    Play(-1);
}

}  // namespace sr
