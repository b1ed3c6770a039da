#pragma once

#include <cstdint>
#include <string_view>

#include "platform/sdk/HapticsBackend.h"

struct _SDL_GameController;

namespace platform::desktop {

// Haptics on a desktop: the first connected game controller rumbles for the
// kind; with none connected a request does nothing (Haptics has already
// traced it). Controllers plugged in or out while the game runs are followed
// through Attach and Detach. Needs SDL's game controller subsystem; main thread only.
class ControllerHaptics final : public HapticsBackend {
public:
    // One rumble: the two motors' strengths (0...65535) and its length.
    struct Rumble {
        std::uint16_t low = 0;
        std::uint16_t high = 0;
        std::uint32_t milliseconds = 0;
    };

    ControllerHaptics() = default;
    ~ControllerHaptics() override;
    ControllerHaptics(const ControllerHaptics&) = delete;
    ControllerHaptics& operator=(const ControllerHaptics&) = delete;

    // The rumble of a haptic kind: impacts by strength, outcomes by length;
    // "None" and unknown kinds are silent (zero length).
    static Rumble RumbleFor(std::string_view kind);

    // Opens the first game controller present, if none is open yet.
    void Attach();
    // Closes the controller when it was unplugged (SDL instance id).
    void Detach(std::int32_t instanceId);
    bool hasController() const { return controller_ != nullptr; }

    void Play(std::string_view kind, bool allowFallback) override;

private:
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace platform::desktop
