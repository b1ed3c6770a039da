#pragma once

#include <cstdint>

#include "presentation/postprocessing/PostprocessSettings.h"

namespace sr {

// Bloom: a glow around what is brighter than `threshold`, built in a chain of
// small targets whose size `quality` chooses.
class BloomSettings final : public PostprocessSettings {
public:
    // How many and how large the bloom chain's targets are.
    enum class BloomQuality : std::int32_t { Low = 0, Medium = 1, High = 2 };

    BloomQuality quality = BloomQuality::Medium;
    float intensity = 1.0f;
    float offset = 1.0f;
    float threshold = 0.775f;

    BloomSettings() : PostprocessSettings("USE_BLOOM") {}

    // When on (see the condition in the source), switches the keyword on and
    // sets the global properties; otherwise switches it off and sets nothing.
    void SetPropertiesToMaterial(platform::Material& material) override;
};

}  // namespace sr
