#include "platform/core/ScreenInsets.h"

#include <algorithm>

namespace platform {

std::optional<glm::vec4> SafeAreaFromInsets(const ScreenInsets& insets, glm::vec2 view, glm::ivec2 drawable) {
    const float top = std::max(insets.top, 0.0f);
    const float right = std::max(insets.right, 0.0f);
    const float bottom = std::max(insets.bottom, 0.0f);
    const float left = std::max(insets.left, 0.0f);
    if (view.x <= 0.0f || view.y <= 0.0f || drawable.x <= 0 || drawable.y <= 0) return std::nullopt;
    if (top == 0.0f && right == 0.0f && bottom == 0.0f && left == 0.0f) return std::nullopt;
    // The view's units in drawable pixels (the device pixel ratio, per axis).
    const float sx = static_cast<float>(drawable.x) / view.x;
    const float sy = static_cast<float>(drawable.y) / view.y;
    const float width = static_cast<float>(drawable.x);
    const float height = static_cast<float>(drawable.y);
    const float x0 = std::min(left * sx, width);
    const float x1 = std::max(width - right * sx, x0);
    // Bottom-left origin: the bottom inset is where the area starts.
    const float y0 = std::min(bottom * sy, height);
    const float y1 = std::max(height - top * sy, y0);
    return glm::vec4(x0, y0, std::min(x1, width) - x0, std::min(y1, height) - y0);
}

}  // namespace platform
