#pragma once

#include "presentation/audio/Audio.h"

namespace sr {

class CollectibleUnlocked;

// Plays a random clip of its list when a collectible is unlocked.
// Listens from creation (after the base's subscriptions) to destruction.
class CollectibleUnlockedAudio final : public platform::Cloneable<CollectibleUnlockedAudio, Audio> {
public:
    // Plays a random clip (Play(-1)).
    void OnCollectibleUnlocked(const CollectibleUnlocked& record);

    // The base's creation step, then the subscription to CollectibleUnlocked.
    void Awake() override;
};

}  // namespace sr
