/*
 * Resolves a graphic's place through the shared RectTransform layout, which also serves an object
 * without a RectTransform; off canvas the rectangle is empty.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Rect Graphic::ScreenRect() const {
    const RectSpace space = RectTransform::SpaceOf(gameObject());
    return space.onCanvas ? space.ScreenRect() : Rect{};
}

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace platform
