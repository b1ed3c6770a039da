/*
 * Reads and writes an element's place through its pivot when it is laid out on a canvas, and
 * through its Transform otherwise, so that callers can use one kind of position for both.
 */
#include "presentation/uianimation/UIPosition.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace sr {

glm::vec3 UIPosition::World(const platform::GameObject& object) {
    const platform::RectSpace space = platform::RectTransform::SpaceOf(object);
    if (!space.onCanvas) return object.transform().position();
    return {space.origin.x, space.origin.y, 0.0f};
}

void UIPosition::SetWorld(platform::GameObject& object, glm::vec3 position) {
    const platform::RectSpace space = platform::RectTransform::SpaceOf(object);
    auto* layout = object.GetComponent<platform::RectTransform>();
    const platform::Transform* parent = object.transform().parent();
    if (!space.onCanvas || layout == nullptr || parent == nullptr) {
        object.transform().SetPosition(position);
        return;
    }
    // The anchored position is in the parent's units; its map to pixels is
    // the parent's scale, whatever the element's own scale is.
    const glm::vec2 parentScale = platform::RectTransform::SpaceOf(parent->gameObject()).scale;
    if (std::fabs(parentScale.x) < 1e-6f || std::fabs(parentScale.y) < 1e-6f) return;
    // The pixels still to cover, turned into the parent's units: from origin (100, 50) to (160,
    // 50) under a parent scale of 2, the anchored position moves by (30, 0).
    const glm::vec2 shift = (glm::vec2(position.x, position.y) - space.origin) / parentScale;
    layout->SetAnchoredPosition(layout->anchoredPosition() + shift);
}

}  // namespace sr
