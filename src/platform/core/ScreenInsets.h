#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace platform {

// How far a screen's content keeps clear of each edge (a notch, rounded
// corners, a home bar), in the view's own units, as a browser reports them
// in CSS pixels.
struct ScreenInsets {
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
};

// The safe area (x, y, w, h in drawable pixels, origin bottom-left) of a
// view `view` units large drawn into `drawable` pixels, less `insets`. None
// when no inset is positive or the view has no size: the whole drawable is
// safe. Negative insets count as none; insets that meet or cross leave an
// empty area where they meet, never one of negative size.
std::optional<glm::vec4> SafeAreaFromInsets(const ScreenInsets& insets, glm::vec2 view, glm::ivec2 drawable);

}  // namespace platform
