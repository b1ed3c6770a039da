#pragma once

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform {
class RectTransform;
}  // namespace platform

namespace sr {

// Where things of the world and of the interface meet on screen, for the
// interface pieces that follow a place in the store (flying coins, the hint
// hand, a label beside the cart).
class ScreenPlacement {
public:
    ScreenPlacement() = delete;

    // A world point in screen pixels (origin bottom-left) through the main
    // camera; none without a camera or behind it.
    static std::optional<glm::vec2> WorldToScreen(glm::vec3 world);
    // A screen point as an anchored position of a centre-anchored child of
    // `layer` (canvas units from the layer's pivot).
    static glm::vec2 ScreenToLayer(const platform::RectTransform& layer, glm::vec2 screen);
    // The centre of `element` on screen, in pixels.
    static glm::vec2 ScreenCentre(const platform::RectTransform& element);
};

}  // namespace sr
