#pragma once

#include "presentation/uianimation/UIAnimation.h"

namespace sr {

// A continuous spin of an interface element about the screen's normal.
// It runs on unscaled time, so it keeps turning while the game is paused.
// Stop freezes the element at its current angle; Play resumes from there.
class UIRotateAnimation final : public platform::Cloneable<UIRotateAnimation, UIAnimation> {
public:
    // Editor: degrees per second (negative turns the other way).
    float speed = 0.0f;
    // The angle reached so far, in degrees.
    float currentRotation = 0.0f;

    // While playing: turns by speed times the unscaled frame time and sets
    // the element's world rotation to currentRotation about Z.
    void Update() override;
};

}  // namespace sr
