/*
 * Stateless conversions between world points, screen pixels and a layer's units. To pin an element
 * to a world point, chain the first two methods and check for the empty result in between.
 */
#include "presentation/hud/ScreenPlacement.h"

#include <glm/geometric.hpp>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sr {

std::optional<glm::vec2> ScreenPlacement::WorldToScreen(glm::vec3 world) {
    const platform::Camera* const camera = platform::Camera::main();
    if (camera == nullptr) return std::nullopt;
    const platform::Transform& eye = camera->transform();
    // Zero or less means the point is level with or behind the eye, where its projection would
    // mislead.
    if (glm::dot(eye.forward(), world - eye.position()) <= 0.0f) return std::nullopt;
    const glm::vec3 screen = camera->WorldToScreenPoint(world);
    return glm::vec2(screen.x, screen.y);
}

glm::vec2 ScreenPlacement::ScreenToLayer(const platform::RectTransform& layer, glm::vec2 screen) {
    const platform::RectSpace space = platform::RectTransform::SpaceOf(layer.gameObject());
    // An axis scaled to zero is divided by 1 instead.
    const glm::vec2 scale(space.scale.x != 0.0f ? space.scale.x : 1.0f, space.scale.y != 0.0f ? space.scale.y : 1.0f);
    // A centre-anchored child's anchored position is measured from the
    // layer's centre, not its pivot.
    const glm::vec2 centre = space.rect.center();
    // With screen x 500, origin 300, scale 2 and centre 10, x becomes 200 / 2 - 10 = 90.
    return (screen - space.origin) / scale - centre;
}

glm::vec2 ScreenPlacement::ScreenCentre(const platform::RectTransform& element) {
    return element.ScreenRect().center();
}

}  // namespace sr
