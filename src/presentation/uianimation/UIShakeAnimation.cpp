#include "presentation/uianimation/UIShakeAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sr {

void UIShakeAnimation::Update() {
    if (!isPlaying) return;
    if (limit < 0.0f && !warnedLimit) {
        warnedLimit = true;
        platform::Log::Warning("[UIShakeAnimation] " + std::string(GetName()) + ": limit " + std::to_string(limit) +
                               " is negative; the element is held upright");
    }
    const float bound = std::max(limit, 0.0f);
    const float step = speed * platform::Time::unscaledDeltaTime() * direction;
    currentRotation = std::clamp(currentRotation + step, -bound, bound);
    transform().SetRotation(platform::Euler(0.0f, 0.0f, currentRotation));
    // Only the clamp lands the angle exactly on a limit, so "no distance at
    // all" is the test for having reached the end of a swing.
    if (std::fabs(std::fabs(currentRotation) - bound) < std::numeric_limits<float>::denorm_min()) {
        direction = -direction;
    }
}

void UIShakeAnimation::Stop() {
    UIAnimation::Stop();
    transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace sr
