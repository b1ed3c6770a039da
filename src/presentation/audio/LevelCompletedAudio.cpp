/*
 * Plays a random clip on the progress record that exactly meets the requirement.
 */
#include "presentation/audio/LevelCompletedAudio.h"

#include "foundation/events/LevelFlowRecords.h"

namespace sr {

void LevelCompletedAudio::Awake() {
    Audio::Awake();
    subscriptions_.Add<&LevelCompletedAudio::OnLevelProgressAdded>(this);
}

void LevelCompletedAudio::OnLevelProgressAdded(const LevelProgressAdded& record) {
    // With 10 required, a total of 10 plays; 9 and 11 do not.
    if (record.TotalProgress != record.RequiredProgress) return;
    Play(-1);
}

}  // namespace sr
