/*
 * Buffers what the back ends report and publishes it frame by frame: the Queue calls fill pending
 * fields, and BeginFrame moves them into the ones the getters read. The three inputs drain
 * differently: all queued keys show in one frame, the stick keeps only its latest value, and
 * pointer events leave one at a time. Everything sits in one static state without locking.
 */
#include "platform/input/Input.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

namespace platform {
namespace {
struct PointerEvent {
    glm::vec2 position;
    bool held;
};
// One bit per key, so adding a key to the enum needs nothing here.
using KeyMask = std::uint64_t;
KeyMask Bit(Key key) {
    const auto index = static_cast<unsigned>(key);
    // Shifting a 64-bit value by 64 or more is undefined, so a key beyond that gets an empty mask
    // and never reads as down.
    return index < 64 ? KeyMask{1} << index : KeyMask{0};
}

struct InputState {
    KeyMask keysQueued = 0;
    KeyMask keysDown = 0;
    std::vector<PointerEvent> pointerQueue;
    glm::vec2 pointer{0, 0};
    bool held = false;
    bool pressed = false;
    bool released = false;
    bool stickQueued = false;
    glm::vec2 stickNext{0, 0};
    glm::vec2 stick{0, 0};
    bool letterKeysSteer = true;
};
InputState& inputState() {
    static InputState s;
    return s;
}
}  // namespace

bool Input::GetKeyDown(Key key) { return (inputState().keysDown & Bit(key)) != 0; }
glm::vec2 Input::PointerPosition() { return inputState().pointer; }
bool Input::PointerHeld() { return inputState().held; }
bool Input::PointerPressedThisFrame() { return inputState().pressed; }
bool Input::PointerReleasedThisFrame() { return inputState().released; }

glm::vec2 Input::StickDeflection() { return inputState().stick; }

bool Input::LetterKeysSteer() { return inputState().letterKeysSteer; }
void Input::SetLetterKeysSteer(bool steer) { inputState().letterKeysSteer = steer; }

void Input::QueueStick(glm::vec2 deflection) {
    // A NaN or infinite component would survive the scaling below, so the whole deflection becomes
    // rest.
    if (!std::isfinite(deflection.x) || !std::isfinite(deflection.y)) deflection = {0, 0};
    const float length = glm::length(deflection);
    // Scaling keeps the direction: (3, 4) has length 5 and becomes (0.6, 0.8).
    if (length > 1.0f) deflection /= length;
    inputState().stickNext = deflection;
    inputState().stickQueued = true;
}

void Input::QueueKeyDown(Key key) { inputState().keysQueued |= Bit(key); }

void Input::QueuePointer(glm::vec2 position, bool held) { inputState().pointerQueue.push_back({position, held}); }

void Input::BeginFrame() {
    InputState& s = inputState();
    s.keysDown = s.keysQueued;
    s.keysQueued = 0;
    // With nothing queued the stick keeps its last deflection, so letting go has to be queued as
    // (0, 0).
    if (s.stickQueued) {
        s.stick = s.stickNext;
        s.stickQueued = false;
    }
    s.pressed = false;
    s.released = false;
    // One pointer change per frame, so a press and its release are seen in
    // two frames, as a person's tap would be.
    if (!s.pointerQueue.empty()) {
        const PointerEvent event = s.pointerQueue.front();
        s.pointerQueue.erase(s.pointerQueue.begin());
        // Both edges compare with the previous s.held, so they must be worked out before it is
        // overwritten. A move with the pointer still down sets neither.
        s.pressed = event.held && !s.held;
        s.released = !event.held && s.held;
        s.held = event.held;
        s.pointer = event.position;
    }
}

// Drops events still queued as well, and turns letter-key steering back on.
void Input::Reset() { inputState() = InputState{}; }

}  // namespace platform
