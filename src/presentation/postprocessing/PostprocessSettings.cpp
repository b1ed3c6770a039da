/*
 * Gives the effects one shared keyword switch. It returns the condition it was given, so an
 * override can switch the keyword and leave early in a single test when its effect is off.
 */
#include "presentation/postprocessing/PostprocessSettings.h"

#include "platform/log/Log.h"
#include "platform/render/Material.h"

namespace sr {

void PostprocessSettings::SetPropertiesToMaterial(platform::Material&) {
    platform::Log::Error("Postprocess settings of keyword" + shader_keyword +
                         " are not have implemented body of SetPropertiesToMaterial function");
}

bool PostprocessSettings::SwitchKeyword(platform::Material& material, bool applies) const {
    if (applies) material.EnableKeyword(shader_keyword);
    else material.DisableKeyword(shader_keyword);
    return applies;
}

}  // namespace sr
