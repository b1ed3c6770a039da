#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/scene/Component.h"

namespace platform {

// The on-screen floating joystick: where the player puts a finger down
// becomes the joystick's centre, and dragging away from it deflects the
// stick, up to full deflection at `handleRange` pixels; lifting the finger
// lets it spring back to rest.
//
// Sources, read once per frame: the deflection the back end holds the
// joystick at (Input::StickDeflection: the runner's `stick`, the autoplayer,
// a gamepad or the keyboard through the same queue) when it is not zero;
// otherwise the primary pointer. A press anywhere on the screen that does
// not land on the interface (a graphic the scene's UiSystem ray cast hits)
// starts a drag; a press on a button is the button's. A drag that began
// before the joystick became active is ignored until the next press. A drag
// shorter than `deadZone` (a fraction of the range) reads as rest, so a
// trembling finger does not creep the player along.
//
// The deflection is valid from the start of a frame: it is worked out the
// first time it is asked for in a frame, or in Update, whichever comes
// first, so a FixedUpdate reading it sees the pointer of this frame. While
// the component is not active and enabled it reads (0, 0), whatever the
// sources say, and a drag in progress is dropped.
class FloatingJoystick final : public Cloneable<FloatingJoystick> {
public:
    // Drag distance in screen pixels for full deflection; at least 1 is used.
    float handleRange = 150.0f;
    // Fraction of the range below which a drag reads (0, 0); 0...1.
    float deadZone = 0.05f;

    // At rest until the first drag or held deflection.
    FloatingJoystick() = default;
    // Settings only: the copy starts at rest.
    FloatingJoystick(const FloatingJoystick& other);

    // The horizontal deflection, -1 (left) ... 1 (right).
    float Horizontal() const { return Direction().x; }
    // The vertical deflection, -1 (down the screen) ... 1 (up).
    float Vertical() const { return Direction().y; }
    // Both deflections; the vector is at most 1 long.
    glm::vec2 Direction() const;

    // Whether a pointer drag is steering now (the renderer shows the
    // joystick at centre() while it is).
    bool isDragging() const;
    // Where the current (or last) drag started, screen pixels.
    glm::vec2 centre() const;

    // Engine callbacks: Update reads the frame's input if nothing has yet
    // (so a press is never missed); OnDisable drops a drag in progress.
    void Update() override;
    void OnDisable() override;

private:
    // Brings the state up to this frame's input once per frame.
    void Sync() const;

    // A cache of this frame's reading; reading the joystick changes nothing
    // a caller can see, so the accessors stay const.
    mutable std::int64_t syncedFrame_ = -1;
    mutable bool dragging_ = false;
    mutable glm::vec2 centre_{0.0f};
    mutable glm::vec2 direction_{0.0f};
};

}  // namespace platform
