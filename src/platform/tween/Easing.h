#pragma once

#include <optional>
#include <string_view>

#include "platform/tween/Ease.h"

namespace platform {

// Evaluates the named ease curves (the classic closed forms of Robert
// Penner's easing equations). Stateless; safe to call from anywhere.
class Easing {
public:
    // Overshoot of the Back curves unless a tween sets its own: about 10 %.
    static constexpr float DefaultOvershoot = 1.70158f;

    // Progress of `ease` at normalized time `t`. Times at or below 0 give
    // exactly 0 and at or above 1 exactly 1, so a finished tween lands on its
    // end value. `overshoot` is used by the Back curves only (0 turns InBack
    // into InCubic and OutBack into OutCubic).
    static float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

    // The ease's name as written in code ("OutBack"), for logs and design data.
    static std::string_view Name(Ease ease);
    // The ease with that name; none for an unknown name.
    static std::optional<Ease> Parse(std::string_view name);
};

}  // namespace platform
