#pragma once

#include <memory>
#include <string_view>

#include "platform/sdk/HapticsBackend.h"

namespace platform {

// The haptics service: plays one haptic pattern of a named kind. The game
// chooses only the kind; durations and amplitudes belong to the device.
// Every request is announced as the platform call "Haptic" {"kind"} (that is
// how a headless run shows it), then handed to the back end. Main thread only.
class Haptics {
public:
    // Announces and plays the pattern `kind` (the game passes the member
    // name of its vibration kind, "None" included: whether "None" does
    // anything is the device's business). `allowFallback` lets a device
    // without the pattern vibrate plainly; it is not part of the trace.
    static void Play(std::string_view kind, bool allowFallback = false);

    // Installs the back end; null removes it, so requests are only announced.
    static void SetBackend(std::shared_ptr<HapticsBackend> backend);
    // The installed back end; null when none.
    static HapticsBackend* backend();
};

}  // namespace platform
