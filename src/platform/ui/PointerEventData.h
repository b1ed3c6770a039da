#pragma once

#include <glm/vec2.hpp>

namespace platform {

// What a pointer handler is told about the primary pointer. Valid during the
// handler call only.
struct PointerEventData {
    glm::vec2 position{0.0f};       // screen pixels, origin bottom-left
    glm::vec2 pressPosition{0.0f};  // where the pointer went down
    glm::vec2 delta{0.0f};          // movement since the previous frame
};

}  // namespace platform
