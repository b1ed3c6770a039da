#pragma once

#include <glm/vec4.hpp>

#include "presentation/postprocessing/PostprocessSettings.h"

namespace sr {

// An outline in `color` where the screen's depth jumps by more than
// `threshold` between two points `offset` apart.
class ScreenDepthOutlineSettings final : public PostprocessSettings {
public:
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float offset = 0.01f;
    float threshold = 0.0001f;

    ScreenDepthOutlineSettings() : PostprocessSettings("USE_SCREEN_OUTLINE") {}

    // When on (see the condition in the source), switches the keyword on and
    // sets the global properties; otherwise switches it off and sets nothing.
    void SetPropertiesToMaterial(platform::Material& material) override;
};

}  // namespace sr
