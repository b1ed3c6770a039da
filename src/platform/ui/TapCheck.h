#pragma once

#include <string>
#include <utility>

#include <glm/vec2.hpp>

#include "platform/core/Handle.h"
#include "platform/scene/GameObject.h"

namespace platform {

// The answer to "could a person tap this element now?": where to tap it, or
// why not, naming the element and what stands in the way.
struct TapCheck {
    bool ok = false;
    std::string why;                // empty when ok
    Handle<GameObject> object;      // the element found, when one was
    glm::vec2 center{0.0f};         // its centre on screen, in pixels, when ok

    explicit operator bool() const { return ok; }

    static TapCheck Refuse(std::string reason, GameObject* object = nullptr) {
        TapCheck check;
        check.why = std::move(reason);
        check.object = object;
        return check;
    }
};

}  // namespace platform
