#pragma once

#include "presentation/audio/Audio.h"

namespace sr {

class LevelProgressAdded;

// Plays a random clip of its list when the level's progress has just become complete (the total equals the required amount; later additions stay silent).
// Listens from creation (after the base's subscriptions) to destruction.
class LevelCompletedAudio final : public platform::Cloneable<LevelCompletedAudio, Audio> {
public:
    // Plays a random clip (Play(-1)) when the record qualifies.
    void OnLevelProgressAdded(const LevelProgressAdded& record);

    // The base's creation step, then the subscription to LevelProgressAdded.
    void Awake() override;
};

}  // namespace sr
