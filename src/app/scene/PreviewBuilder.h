#pragma once

#include <glm/vec3.hpp>

#include "platform/scene/Scene.h"

namespace sr::app {

// The collectibles' photo corner, far below the store where no other camera
// looks: a content node where item copies are placed, a camera of its own
// (not the main one) a little in front of it, and the preview generator,
// which pictures every collectible on the first frame and then switches
// itself off.
class PreviewBuilder {
public:
    // Where the content node stands.
    static constexpr glm::vec3 ContentPosition{0.0f, -60.0f, 0.0f};

    static void Build(platform::Scene& scene);
};

}  // namespace sr::app
