/*
 * Pushes this component's values one way into the settings of the current feature, found through
 * its static instance, and has the feature rebuild. Because the copy runs every Update, whatever
 * else writes these settings fields is overwritten on the next one.
 */
#include "presentation/tuning/EditValues.h"

#include "presentation/tuning/TuningPostprocessingRendererFeature.h"

namespace sr {

void EditValues::Update() {
    TuningPostprocessingRendererFeature* feature = TuningPostprocessingRendererFeature::instance;
    if (feature == nullptr) return;
    // The record's pass event, blit material and blur mask stay as they are.
    TuningPostprocessingSettings& s = feature->settings;
    s.Blur = Blur;
    s.BlurAmount = BlurAmount;
    s.Bloom = Bloom;
    s.BloomColor = BloomColor;
    s.BloomAmount = BloomAmount;
    s.BloomDiffuse = BloomDiffuse;
    s.BloomThreshold = BloomThreshold;
    s.BloomSoftness = BloomSoftness;
    s.LUT = LUT;
    s.LutAmount = LutAmount;
    s.SourceLut = SourceLut;
    s.ImageFiltering = ImageFiltering;
    s.Color = Color;
    s.Contrast = Contrast;
    s.Brightness = Brightness;
    s.Saturation = Saturation;
    s.Exposure = Exposure;
    s.Gamma = Gamma;
    s.Sharpness = Sharpness;
    s.ChromaticAberration = ChromaticAberration;
    s.Offset = Offset;
    s.FishEyeDistortion = FishEyeDistortion;
    s.GlitchAmount = GlitchAmount;
    s.Distortion = Distortion;
    s.LensDistortion = LensDistortion;
    s.Vignette = Vignette;
    s.VignetteColor = VignetteColor;
    s.VignetteAmount = VignetteAmount;
    s.VignetteSoftness = VignetteSoftness;
    // Must follow the copies: Create pushes the record into the material and works out isActive
    // again, so a blur just switched on would otherwise leave an idle feature inactive.
    feature->Create();
}

}  // namespace sr
