#pragma once

#include <string_view>

namespace platform {

// The device's haptics engine behind Haptics: the phone's patterns (the
// iOS feedback generators, Android's predefined effects). The desktop and
// headless runs install none: a computer has nothing to vibrate.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    // Plays the pattern named `kind` ("Selection", "Success", "Warning",
    // "Failure", "LightImpact", "MediumImpact", "HeavyImpact" or "None").
    // With `allowFallback` a device without that pattern may give a plain
    // vibration instead. Called on the main thread; a kind the device does
    // not know is ignored by the back end.
    virtual void Play(std::string_view kind, bool allowFallback) = 0;
};

}  // namespace platform
