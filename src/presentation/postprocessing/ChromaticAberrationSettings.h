#pragma once

#include "presentation/postprocessing/PostprocessSettings.h"

namespace sr {

// Chromatic aberration: the red and blue channels pushed apart by `offset`.
class ChromaticAberrationSettings final : public PostprocessSettings {
public:
    float offset = 1.0f;

    ChromaticAberrationSettings() : PostprocessSettings("USE_ABERRATION") {}

    // When on (see the condition in the source), switches the keyword on and
    // sets the global properties; otherwise switches it off and sets nothing.
    void SetPropertiesToMaterial(platform::Material& material) override;
};

}  // namespace sr
