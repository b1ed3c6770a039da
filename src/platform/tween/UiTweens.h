#pragma once

#include <glm/vec2.hpp>

#include "platform/tween/Tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class RectTransform;

// Tweens of interface elements, as TransformTweens are of transforms: each
// targets its element (so it dies with it) and writes nothing once the
// element is gone.

// The group's opacity to `end`.
Tween DOFade(CanvasGroup& group, float end, float duration);
// The graphic's colour alpha to `end`; the colour itself is kept.
Tween DOFade(Graphic& graphic, float end, float duration);
// The element's anchored position to `end`.
Tween DOAnchorPos(RectTransform& rect, glm::vec2 end, float duration);

}  // namespace platform
