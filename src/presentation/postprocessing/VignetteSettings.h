#pragma once

#include <glm/vec4.hpp>

#include "presentation/postprocessing/PostprocessSettings.h"

namespace sr {

// A vignette: the picture's edges moved towards `color`, from `radius` on.
class VignetteSettings final : public PostprocessSettings {
public:
    glm::vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
    float intensity = 1.0f;
    float radius = 1.0f;

    VignetteSettings() : PostprocessSettings("USE_VIGNETTE") {}

    // When on (see the condition in the source), switches the keyword on and
    // sets the global properties; otherwise switches it off and sets nothing.
    void SetPropertiesToMaterial(platform::Material& material) override;
};

}  // namespace sr
