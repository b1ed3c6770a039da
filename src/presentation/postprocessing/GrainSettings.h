#pragma once

#include <glm/vec4.hpp>

#include "presentation/postprocessing/PostprocessSettings.h"

namespace sr {

// Film grain in `color`, as strong as `intensity`.
class GrainSettings final : public PostprocessSettings {
public:
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float intensity = 0.5f;

    GrainSettings() : PostprocessSettings("USE_GRAIN") {}

    // When on (see the condition in the source), switches the keyword on and
    // sets the global properties; otherwise switches it off and sets nothing.
    void SetPropertiesToMaterial(platform::Material& material) override;
};

}  // namespace sr
