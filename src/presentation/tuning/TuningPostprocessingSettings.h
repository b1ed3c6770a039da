#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "platform/render/RenderPassEvent.h"

namespace platform {
class Material;
class Texture2D;
}  // namespace platform

namespace sr {

// Every value of the live-tuned post-processing. Each effect has a switch
// and its amounts; an amount of 0 (a multiplier of 1, a white tint) leaves
// the picture as it was, so a switch turned on with its defaults changes
// nothing until an amount moves. The names are the designer's, as the
// tuning component (EditValues) and its overlay show them.
struct TuningPostprocessingSettings {
    // When the pass runs in the camera's frame.
    platform::RenderPassEvent renderPassEvent = platform::RenderPassEvent::AfterRendering;
    // The material of the pass's blits (the "tuning" shader); none draws nothing.
    std::shared_ptr<platform::Material> blitMaterial;
    // Where the blur applies (its red channel, 1 fully blurred); none: everywhere.
    const platform::Texture2D* blurMask = nullptr;

    bool Blur = false;
    float BlurAmount = 1.0f;  // texels between the blur's taps

    bool Bloom = false;
    glm::vec4 BloomColor{1.0f, 1.0f, 1.0f, 1.0f};
    float BloomAmount = 1.0f;     // how much of the glow is added
    float BloomDiffuse = 1.0f;    // texels between the glow's spreading taps
    float BloomThreshold = 0.0f;  // brightness (0-1) above which a pixel glows
    float BloomSoftness = 0.0f;   // the width of the threshold's knee

    bool LUT = false;
    float LutAmount = 0.0f;  // 0 the picture, 1 the table's colours
    const platform::Texture2D* SourceLut = nullptr;

    bool ImageFiltering = false;
    glm::vec4 Color{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies the picture
    float Contrast = 0.0f;                    // -1 flat grey, 0 as it is, 1 twice the contrast
    float Brightness = 0.0f;                  // added to every channel
    float Saturation = 0.0f;                  // -1 grey, 0 as it is, 1 twice as vivid
    float Exposure = 0.0f;                    // stops: each doubles the light
    float Gamma = 0.0f;                       // above 0 lifts the mid-tones, below darkens them
    float Sharpness = 0.0f;                   // how far edges are pushed apart

    bool ChromaticAberration = false;
    float Offset = 0.0f;             // the red and blue channels' shift at the edges (screen share)
    float FishEyeDistortion = 0.0f;  // bulges the picture around its centre
    float GlitchAmount = 0.0f;       // jerks of horizontal bands

    bool Distortion = false;
    float LensDistortion = 0.0f;  // barrel (above 0) or pincushion (below)

    bool Vignette = false;
    glm::vec4 VignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
    float VignetteAmount = 0.0f;
    float VignetteSoftness = 0.001f;

    // Whether any switched-on effect can change the picture.
    bool AnyEffect() const;
};

}  // namespace sr
