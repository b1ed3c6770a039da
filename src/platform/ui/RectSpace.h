#pragma once

#include <glm/vec2.hpp>

#include "platform/ui/Rect.h"

namespace platform {

// Where one interface element lies: its rectangle in its own local space
// (canvas units, the pivot at the origin) and the map from that space to
// screen pixels, screen = origin + scale * local. Interface elements do not
// rotate, so an offset and a per-axis scale are the whole map.
struct RectSpace {
    Rect rect;                 // local, canvas units
    glm::vec2 origin{0.0f};    // the pivot, in screen pixels
    glm::vec2 scale{1.0f};     // screen pixels per local unit, per axis
    bool onCanvas = false;     // false: the element is under no canvas and has no place on screen

    // A local point in screen pixels.
    glm::vec2 ToScreen(glm::vec2 local) const { return origin + scale * local; }
    // The rectangle in screen pixels (normalised when a scale is negative).
    Rect ScreenRect() const { return Rect::FromCorners(ToScreen(rect.min), ToScreen(rect.max)); }
};

}  // namespace platform
