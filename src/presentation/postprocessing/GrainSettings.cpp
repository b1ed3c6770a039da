/*
 * Switches the grain keyword and publishes the grain's strength and colour as global shader
 * values.
 */
#include "presentation/postprocessing/GrainSettings.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace sr {

void GrainSettings::SetPropertiesToMaterial(platform::Material& material) {
    using platform::Shader;
    static const int grainIntensityId = Shader::PropertyToID("_GrainIntensity");
    static const int grainColorId = Shader::PropertyToID("_GrainColor");
    // Zero intensity counts as off, so the keyword goes off even while `enabled` is true.
    if (!SwitchKeyword(material, enabled && intensity > 0.0f)) return;
    Shader::SetGlobalFloat(grainIntensityId, intensity);
    Shader::SetGlobalColor(grainColorId, color);
}

}  // namespace sr
