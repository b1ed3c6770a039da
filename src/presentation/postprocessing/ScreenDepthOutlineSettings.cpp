/*
 * Switches the depth outline's keyword and publishes its offset, threshold and colour as global
 * shader values.
 */
#include "presentation/postprocessing/ScreenDepthOutlineSettings.h"

#include "platform/render/Material.h"
#include "platform/render/Shader.h"

namespace sr {

void ScreenDepthOutlineSettings::SetPropertiesToMaterial(platform::Material& material) {
    using platform::Shader;
    static const int screenOutlineOffsetId = Shader::PropertyToID("_ScreenOutlineOffset");
    static const int screenOutlineThresholdId = Shader::PropertyToID("_ScreenOutlineThreshold");
    static const int screenOutlineColorId = Shader::PropertyToID("_ScreenOutlineColor");
    // An offset of zero or less counts as off.
    if (!SwitchKeyword(material, enabled && offset > 0.0f)) return;
    // The sign is flipped: the default 0.01 is sent as -0.01, and the test above means a sent
    // value is negative.
    Shader::SetGlobalFloat(screenOutlineOffsetId, -offset);
    Shader::SetGlobalFloat(screenOutlineThresholdId, threshold);
    Shader::SetGlobalColor(screenOutlineColorId, color);
}

}  // namespace sr
