#pragma once

#include <string>

namespace platform {
class Material;
}

namespace sr {

// The base of the post-processing effects' settings: whether the effect is
// on, and the shader keyword that switches it on in the post-processing
// material. SetPropertiesToMaterial pushes the settings into the material's
// keywords and the global shader properties; every effect overrides it.
class PostprocessSettings {
public:
    virtual ~PostprocessSettings() = default;

    bool enabled = false;
    std::string shader_keyword = "NO_KEYWORD";

    // The base only logs that its effect forgot to override it.
    virtual void SetPropertiesToMaterial(platform::Material& material);

protected:
    PostprocessSettings() = default;
    explicit PostprocessSettings(std::string keyword) : shader_keyword(std::move(keyword)) {}
    PostprocessSettings(const PostprocessSettings&) = default;
    PostprocessSettings& operator=(const PostprocessSettings&) = default;

    // Switches shader_keyword on in `material` when `applies`, else off;
    // returns `applies`.
    bool SwitchKeyword(platform::Material& material, bool applies) const;
};

}  // namespace sr
