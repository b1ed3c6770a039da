/*
 * Answers CollectibleUnlocked with a random clip, through the source and mute handling that
 * Audio::Awake sets up first.
 */
#include "presentation/audio/CollectibleUnlockedAudio.h"

#include "foundation/events/PanelRecords.h"

namespace sr {

void CollectibleUnlockedAudio::Awake() {
    Audio::Awake();
    subscriptions_.Add<&CollectibleUnlockedAudio::OnCollectibleUnlocked>(this);
}

void CollectibleUnlockedAudio::OnCollectibleUnlocked(const CollectibleUnlocked&) {
    Play(-1);
}

}  // namespace sr
