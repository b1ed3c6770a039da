#pragma once

#include "presentation/audio/Audio.h"

namespace sr {

class SavableChanged;

// Plays a random clip of its list when the player's dollars change, up or down (no other savable).
// Listens from creation (after the base's subscriptions) to destruction.
class CurrencyChangedAudio final : public platform::Cloneable<CurrencyChangedAudio, Audio> {
public:
    // Plays a random clip (Play(-1)) when the record qualifies.
    void OnCurrencyChanged(const SavableChanged& record);

    // The base's creation step, then the subscription to SavableChanged.
    void Awake() override;
};

}  // namespace sr
