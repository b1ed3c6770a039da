#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace platform {

// A post-processing volume: while enabled on an active object it lays its
// profile over the whole picture of every camera, by its blend weight. The
// profile here is a tint: the picture is moved towards `tint`'s colour by
// weight × tint's alpha (a flash of white, a red warning). Several volumes
// apply one after another in the order they were enabled.
class Volume final : public Cloneable<Volume> {
public:
    struct Profile {
        glm::vec4 tint{1.0f, 1.0f, 1.0f, 0.6f};
    };

    // The blend weight, 0 (no effect) to 1; values outside are clamped when read.
    float weight = 1.0f;
    Profile profile;

    void OnEnable() override;
    void OnDisable() override;

    // The tint of every enabled volume together: rgb the colour, a how far
    // the picture moves towards it (0 when no volume weighs anything).
    static glm::vec4 Blend();
};

}  // namespace platform
