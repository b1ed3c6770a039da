/*
 * Adds up the angle in currentRotation and writes it whole each frame, instead of turning the
 * Transform by steps.
 */
#include "presentation/uianimation/UIRotateAnimation.h"

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sr {

void UIRotateAnimation::Update() {
    if (!isPlaying) return;
    currentRotation += speed * platform::Time::unscaledDeltaTime();
    transform().SetRotation(platform::Euler(0.0f, 0.0f, currentRotation));
}

}  // namespace sr
