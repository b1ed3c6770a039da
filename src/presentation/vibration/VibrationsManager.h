#pragma once

#include "platform/scene/Component.h"

namespace sr {

class VibrationRequested;

// Turns every VibrationRequested into a haptic pattern of the same kind
// ("None" included) while vibrations are on in the settings; never falls
// back to a plain vibration. Listens from creation to destruction.
class VibrationsManager final : public platform::Cloneable<VibrationsManager> {
public:
    // Subscribes to VibrationRequested.
    void Awake() override;
    // Unsubscribes.
    void OnDestroy() override;

    // Plays the requested kind when VibrationsSettingSavable is on; nothing otherwise.
    void OnVibrationRequested(const VibrationRequested& record);
};

}  // namespace sr
