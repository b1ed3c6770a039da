/*
 * Switches the adjustments by `enabled` alone and publishes the three values unscaled. None of
 * them is tested, so even a contrast of 0 leaves the keyword on and goes to the shader.
 */
#include "presentation/postprocessing/ColorAdjustmentSettings.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace sr {

void ColorAdjustmentSettings::SetPropertiesToMaterial(platform::Material& material) {
    using platform::Shader;
    static const int contrastId = Shader::PropertyToID("_Contrast");
    static const int brightnessId = Shader::PropertyToID("_Brightness");
    static const int saturationId = Shader::PropertyToID("_Saturation");
    if (!SwitchKeyword(material, enabled)) return;
    Shader::SetGlobalFloat(contrastId, contrast);
    Shader::SetGlobalFloat(brightnessId, brightness);
    Shader::SetGlobalFloat(saturationId, saturation);
}

}  // namespace sr
