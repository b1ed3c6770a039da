/*
 * Publishes the blur's offset as a global shader value and touches no keyword, so the material
 * parameter goes unused.
 */
#include "presentation/postprocessing/BlurSettings.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace sr {

void BlurSettings::SetPropertiesToMaterial(platform::Material&) {
    using platform::Shader;
    static const int blurOffsetId = Shader::PropertyToID("_BlurOffset");
    if (!(enabled && iterations != 1)) return;
    Shader::SetGlobalFloat(blurOffsetId, offset);
}

}  // namespace sr
