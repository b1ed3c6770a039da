#pragma once

#include "presentation/postprocessing/PostprocessSettings.h"

namespace sr {

// Colour adjustments: saturation, contrast and brightness of the picture.
class ColorAdjustmentSettings final : public PostprocessSettings {
public:
    float saturation = 1.0f;
    float contrast = 1.0f;
    float brightness = 0.0f;

    ColorAdjustmentSettings() : PostprocessSettings("USE_ADJUSTMENTS") {}

    // When on (see the condition in the source), switches the keyword on and
    // sets the global properties; otherwise switches it off and sets nothing.
    void SetPropertiesToMaterial(platform::Material& material) override;
};

}  // namespace sr
