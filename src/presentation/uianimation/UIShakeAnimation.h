#pragma once

#include "presentation/uianimation/UIAnimation.h"

namespace sr {

// A back-and-forth wobble of an interface element about the screen's normal:
// the angle moves at `speed` towards one limit, stops exactly on it (the
// clamp), and turns round, swinging between -limit and +limit. Unscaled
// time, so it keeps moving while the game is paused.
//
// Stop puts the element back upright but keeps currentRotation and
// direction, so the next Play resumes the swing where it was interrupted.
class UIShakeAnimation final : public platform::Cloneable<UIShakeAnimation, UIAnimation> {
public:
    // Editor: degrees per second.
    float speed = 0.0f;
    // Editor: the largest angle either way, in degrees (not negative).
    float limit = 30.0f;
    // +1 or -1: which way the angle moves now.
    float direction = 1.0f;
    // The angle now, in degrees, within [-limit, +limit].
    float currentRotation = 0.0f;

    // While playing: one step of the swing (see the class comment), then the
    // element's world rotation is set to currentRotation about Z.
    void Update() override;
    // Clears isPlaying and resets the element's world rotation to none.
    void Stop() override;

private:
    bool warnedLimit = false;  // a negative limit is reported once
};

}  // namespace sr
