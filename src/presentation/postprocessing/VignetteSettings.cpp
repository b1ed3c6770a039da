/*
 * Switches the vignette's keyword and publishes its radius, strength and colour as global shader
 * values.
 */
#include "presentation/postprocessing/VignetteSettings.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace sr {

void VignetteSettings::SetPropertiesToMaterial(platform::Material& material) {
    using platform::Shader;
    static const int vignetteRadiusId = Shader::PropertyToID("_VignetteRadius");
    static const int vignetteIntensityId = Shader::PropertyToID("_VignetteIntensity");
    static const int vignetteColorId = Shader::PropertyToID("_VignetteColor");
    // Intensity decides whether it is on; the radius is not tested.
    if (!SwitchKeyword(material, enabled && intensity > 0.0f)) return;
    // The radius is sent negated, so the default 1 arrives as -1.
    Shader::SetGlobalFloat(vignetteRadiusId, -radius);
    Shader::SetGlobalFloat(vignetteIntensityId, intensity);
    Shader::SetGlobalColor(vignetteColorId, color);
}

}  // namespace sr
