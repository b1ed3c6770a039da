#pragma once

#include <glm/vec2.hpp>

namespace platform {

// The keys the game reads. Back is the platform's back key (Android's, Escape
// on a desktop); the letters are desktop keys that drive test features.
enum class Key { Back, A, C, D, S, T, W };

// The engine's input state for the current frame: keys, the primary pointer
// and the on-screen joystick's deflection. Back ends (the window, the
// headless runner) queue what happened; it becomes visible at the start of
// the next frame (the engine's Input hook) and stays for that frame.
class Input {
public:
    // True only in the frame in which the key went down.
    static bool GetKeyDown(Key key);

    // The primary pointer, in screen pixels (origin bottom-left).
    static glm::vec2 PointerPosition();
    static bool PointerHeld();
    static bool PointerPressedThisFrame();
    static bool PointerReleasedThisFrame();

    // The deflection the on-screen joystick is held at, length at most 1;
    // (0, 0) when released.
    static glm::vec2 StickDeflection();

    // Whether a keyboard's letter keys W, A, S and D steer (the default) or
    // reach the game as keys (a test screen that reads them turns steering
    // off while it is open). The window reads it at every key press.
    static bool LetterKeysSteer();
    static void SetLetterKeysSteer(bool steer);

    // --- back ends ---
    // Holds the joystick at `deflection` from the next frame on (clamped to length 1).
    static void QueueStick(glm::vec2 deflection);
    static void QueueKeyDown(Key key);
    static void QueuePointer(glm::vec2 position, bool held);
    // Applies what was queued; called once at the start of every frame.
    static void BeginFrame();
    static void Reset();
};

}  // namespace platform
