/*
 * Switches bloom's keyword in the given material, then publishes its numbers as global shader
 * values. `quality` is not pushed from here: the render pass reads it directly when it sizes the
 * bloom targets.
 */
#include "presentation/postprocessing/BloomSettings.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace sr {

void BloomSettings::SetPropertiesToMaterial(platform::Material& material) {
    using platform::Shader;
    static const int bloomIntensityId = Shader::PropertyToID("_BloomIntensity");
    static const int bloomThresholdId = Shader::PropertyToID("_BloomThreshold");
    static const int bloomOffsetId = Shader::PropertyToID("_BloomOffset");
    if (!SwitchKeyword(material, enabled)) return;
    Shader::SetGlobalFloat(bloomIntensityId, intensity);
    Shader::SetGlobalFloat(bloomThresholdId, threshold);
    Shader::SetGlobalFloat(bloomOffsetId, offset);
}

}  // namespace sr
