#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Handle.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace sr {

// Puts a group of a panel (a button with its wrapper) at once into the pose
// its tweens start from or end in; nothing when the group is not set.
class GroupPose {
public:
    GroupPose() = delete;

    static void Scale(const platform::Handle<platform::CanvasGroup>& group, float scale) {
        if (platform::CanvasGroup* g = group.Get()) g->transform().SetLocalScale(glm::vec3(scale));
    }

    static void Fade(const platform::Handle<platform::CanvasGroup>& group, float alpha) {
        if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(alpha);
    }
};

}  // namespace sr
