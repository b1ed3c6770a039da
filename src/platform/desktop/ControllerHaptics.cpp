/*
 * Plays named haptic patterns as rumble on a single SDL game controller. Attach takes the first
 * pad that opens and keeps it; Detach closes it and looks for another. Play maps the kind to two
 * motor strengths and a duration, and does nothing while no pad is held.
 */
#include "platform/desktop/ControllerHaptics.h"

#include <SDL.h>

namespace platform::desktop {

ControllerHaptics::~ControllerHaptics() {
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
}

ControllerHaptics::Rumble ControllerHaptics::RumbleFor(std::string_view kind) {
    struct Row {
        std::string_view kind;
        Rumble rumble;
    };
    static constexpr Row rows[] = {
        {"Selection", {0, 12000, 30}},        {"LightImpact", {8000, 16000, 40}},
        {"MediumImpact", {22000, 30000, 60}}, {"HeavyImpact", {48000, 52000, 90}},
        {"Success", {12000, 40000, 160}},     {"Warning", {30000, 20000, 220}},
        {"Failure", {56000, 30000, 320}},
    };
    for (const Row& row : rows) {
        if (row.kind == kind) return row.rumble;
    }
    return {};
}

void ControllerHaptics::Attach() {
    // A pad already held is kept; opening another would overwrite the pointer that still has to be
    // closed.
    if (controller_ != nullptr) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        controller_ = SDL_GameControllerOpen(i);
        if (controller_ != nullptr) return;
    }
}

void ControllerHaptics::Detach(std::int32_t instanceId) {
    if (controller_ == nullptr) return;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(controller_);
    // Instance ids stay with a connected device, unlike the indices Attach opens by, so the
    // removal of some other pad leaves this one open.
    if (joystick != nullptr && SDL_JoystickInstanceID(joystick) != instanceId) return;
    SDL_GameControllerClose(controller_);
    controller_ = nullptr;
    // The pointer must be cleared first, since Attach returns at once while it is set.
    Attach();
}

void ControllerHaptics::Play(std::string_view kind, bool allowFallback) {
    if (controller_ == nullptr) return;
    Rumble rumble = RumbleFor(kind);
    // A pattern this pad cannot tell apart still deserves a plain buzz when asked.
    if (rumble.milliseconds == 0 && allowFallback && kind != "None") rumble = {20000, 20000, 60};
    if (rumble.milliseconds == 0) return;
    SDL_GameControllerRumble(controller_, rumble.low, rumble.high, rumble.milliseconds);
}

}  // namespace platform::desktop
