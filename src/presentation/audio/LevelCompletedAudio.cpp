#include "presentation/audio/LevelCompletedAudio.h"

#include "foundation/events/LevelFlowRecords.h"

namespace sr {

void LevelCompletedAudio::Awake() {
    Audio::Awake();
    AddListener<&LevelCompletedAudio::OnLevelProgressAdded>(this);
}

void LevelCompletedAudio::OnDestroy() {
    Audio::OnDestroy();
    RemoveListener<&LevelCompletedAudio::OnLevelProgressAdded>(this);
}

void LevelCompletedAudio::OnLevelProgressAdded(const LevelProgressAdded& record) {
    if (record.TotalProgress != record.RequiredProgress) return;
    Play(-1);
}

}  // namespace sr
