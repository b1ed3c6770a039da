#pragma once

#include "presentation/postprocessing/PostprocessSettings.h"

namespace sr {

// Blur of the whole picture, `iterations` times in a target `downsample` times
// smaller. It has no keyword: the pass runs the blur itself.
class BlurSettings final : public PostprocessSettings {
public:
    int iterations = 1;
    float offset = 1.0f;
    int downsample = 4;

    BlurSettings() = default;

    // Sets "_BlurOffset" when on with more than one pass; otherwise does nothing.
    void SetPropertiesToMaterial(platform::Material& material) override;
};

}  // namespace sr
