#pragma once

#include <cstdint>

namespace platform {

// The named ease curves. Each maps the normalized time of a tween (0 at its
// start, 1 at its end) to its progress; every curve gives exactly 0 at 0 and
// exactly 1 at 1. The In form accelerates from rest, the Out form decelerates
// into the end and is the In form mirrored (Out(t) = 1 - In(1 - t)), the InOut
// form does the In half up to 0.5 and the Out half after. Back curves pull
// back past 0 (In) or overshoot past 1 (Out) by their overshoot parameter;
// Elastic curves oscillate around the end; Bounce curves bounce off it.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// Number of named eases, for tables that cover them all.
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

}  // namespace platform
