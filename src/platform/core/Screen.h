#pragma once

namespace platform {

// Screen settings the game may change. The screen's size and safe area are
// the device's (see Device). Main thread only.
class Screen {
public:
    // Sleep timeouts: never dim or lock while the game runs, or follow the
    // device's own setting. Any positive value is seconds of no input.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    // The timeout last set; SystemSetting until something sets one.
    static int sleepTimeout();
    // Keeps the screen awake (NeverSleep), follows the device (SystemSetting)
    // or dims after `seconds` > 0 without input. A value that is none of
    // these (0, or below -2) is taken as SystemSetting. The phone back ends
    // apply it; desktop and headless runs only keep it.
    static void SetSleepTimeout(int seconds);

    // Back to the start-up value (tests).
    static void Reset();
};

}  // namespace platform
