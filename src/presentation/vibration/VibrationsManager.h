#pragma once

#include "foundation/events/Subscriptions.h"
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

    // Plays the requested kind when VibrationsSettingSavable is on; nothing otherwise.
    void OnVibrationRequested(const VibrationRequested& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
