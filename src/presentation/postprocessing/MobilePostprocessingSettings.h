#pragma once

#include "presentation/postprocessing/BloomSettings.h"
#include "presentation/postprocessing/BlurSettings.h"
#include "presentation/postprocessing/ChromaticAberrationSettings.h"
#include "presentation/postprocessing/ColorAdjustmentSettings.h"
#include "presentation/postprocessing/GrainSettings.h"
#include "presentation/postprocessing/ScreenDepthOutlineSettings.h"
#include "presentation/postprocessing/VignetteSettings.h"

namespace sr {

// The settings of every effect of the mobile post-processing, as the
// designer sets them.
struct MobilePostprocessingSettings {
    ChromaticAberrationSettings chromaticAbberationSettings;
    ScreenDepthOutlineSettings outlineSettings;
    BlurSettings blurSettings;
    BloomSettings bloomSettings;
    ColorAdjustmentSettings adjustmentsSettings;
    GrainSettings grainSettings;
    VignetteSettings vignetteSettings;
};

}  // namespace sr
