#pragma once

#include <glm/vec4.hpp>

#include "platform/scene/Component.h"

namespace platform {
class Texture2D;
}

namespace sr {

// Live tuning of the screen's look: one value per setting of the tuning
// post-processing feature, copied into the feature's settings every frame,
// after which the feature rebuilds its pass, so a value changed now shows in
// the next rendered frame. Without a feature it does nothing. In the game the
// live tuning overlay (developer mode) edits these fields.
class EditValues final : public platform::Cloneable<EditValues> {
public:
    bool Blur = false;
    float BlurAmount = 1.0f;
    bool Bloom = false;
    glm::vec4 BloomColor{1.0f, 1.0f, 1.0f, 1.0f};
    float BloomAmount = 1.0f;
    float BloomDiffuse = 1.0f;
    float BloomThreshold = 0.0f;
    float BloomSoftness = 0.0f;
    bool LUT = false;
    float LutAmount = 0.0f;
    const platform::Texture2D* SourceLut = nullptr;
    bool ImageFiltering = false;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};
    float Contrast = 0.0f;
    float Brightness = 0.0f;
    float Saturation = 0.0f;
    float Exposure = 0.0f;
    float Gamma = 0.0f;
    float Sharpness = 0.0f;
    bool ChromaticAberration = false;
    float Offset = 0.0f;
    float FishEyeDistortion = 0.0f;
    float GlitchAmount = 0.0f;
    bool Distortion = false;
    float LensDistortion = 0.0f;
    bool Vignette = false;
    glm::vec4 VignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    float VignetteAmount = 0.0f;
    float VignetteSoftness = 0.001f;

    void Update() override;
};

}  // namespace sr
