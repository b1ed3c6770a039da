/*
 * Answers LevelSummaryStarted with a random clip, on the source that Audio::Awake adds before the
 * subscription is made.
 */
#include "presentation/audio/LevelSummaryStartedAudio.h"

#include "foundation/events/LevelFlowRecords.h"

namespace sr {

void LevelSummaryStartedAudio::Awake() {
    Audio::Awake();
    subscriptions_.Add<&LevelSummaryStartedAudio::OnLevelSummaryStarted>(this);
}

void LevelSummaryStartedAudio::OnLevelSummaryStarted(const LevelSummaryStarted&) {
    Play(-1);
}

}  // namespace sr
