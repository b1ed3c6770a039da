#include "presentation/audio/LevelSummaryStartedAudio.h"

#include "foundation/events/LevelFlowRecords.h"

namespace sr {

void LevelSummaryStartedAudio::Awake() {
    Audio::Awake();
    AddListener<&LevelSummaryStartedAudio::OnLevelSummaryStarted>(this);
}

void LevelSummaryStartedAudio::OnDestroy() {
    Audio::OnDestroy();
    RemoveListener<&LevelSummaryStartedAudio::OnLevelSummaryStarted>(this);
}

void LevelSummaryStartedAudio::OnLevelSummaryStarted(const LevelSummaryStarted&) {
    Play(-1);
}

}  // namespace sr
