/*
 * Switches the aberration keyword and publishes a scaled-down offset.
 */
#include "presentation/postprocessing/ChromaticAberrationSettings.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace sr {

void ChromaticAberrationSettings::SetPropertiesToMaterial(platform::Material& material) {
    using platform::Shader;
    static const int aberrationOffsetId = Shader::PropertyToID("_AberrationOffset");
    // An offset of zero counts as off.
    if (!SwitchKeyword(material, enabled && offset > 0.0f)) return;
    // The default offset of 1 reaches the shader as 0.005.
    Shader::SetGlobalFloat(aberrationOffsetId, offset * 0.005f);
}

}  // namespace sr
