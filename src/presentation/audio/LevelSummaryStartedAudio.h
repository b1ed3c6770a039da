#pragma once

#include "presentation/audio/Audio.h"

namespace sr {

class LevelSummaryStarted;

// Plays a random clip of its list when the level summary is shown.
// Listens from creation (after the base's subscriptions) to destruction.
class LevelSummaryStartedAudio final : public platform::Cloneable<LevelSummaryStartedAudio, Audio> {
public:
    // Plays a random clip (Play(-1)).
    void OnLevelSummaryStarted(const LevelSummaryStarted& record);

    // The base's creation step, then the subscription to LevelSummaryStarted.
    void Awake() override;
};

}  // namespace sr
