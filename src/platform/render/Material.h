#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace platform {

// The look of a surface: the name of the shader that draws it, the values
// of that shader's properties and the keywords that switch its variants on.
// A plain value: copying a Material gives an independent one. Renderers and
// components share a material through std::shared_ptr<Material> (see
// MeshRenderer for who may change a shared one).
//
// Properties are named as the shader names them ("_BaseColor",
// "_StripesDirection"). Colours and vectors are one kind of property, four
// floats each: SetColor and SetVector write the same value, GetColor and
// GetVector read it. Floats are a second kind; one name may hold one of each
// without the two meeting. Reading a property the material does not have
// gives zero, as an unset shader property would; HasColor and HasFloat say
// whether it was set.
class Material {
public:
    // The main colour's property, the one color() and SetColor(colour) address.
    static constexpr std::string_view MainColor = "_BaseColor";

    // No properties and no keywords yet.
    explicit Material(std::string name = "New Material", std::string shader = "Lit");

    // The name logs and the renderer's debug views show.
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The shader's name, which the renderer resolves to its program.
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // Sets the colour (or vector) property `property`, adding it when new.
    void SetColor(std::string_view property, glm::vec4 value);
    // The colour (or vector) property `property`; (0, 0, 0, 0) when unset.
    glm::vec4 GetColor(std::string_view property) const;
    // The same property kind under the names a vector-valued shader input reads better with.
    void SetVector(std::string_view property, glm::vec4 value) { SetColor(property, value); }
    glm::vec4 GetVector(std::string_view property) const { return GetColor(property); }
    // Whether the colour (or vector) property `property` was set.
    bool HasColor(std::string_view property) const;

    // The main colour (MainColor); (0, 0, 0, 0) when unset.
    glm::vec4 color() const { return GetColor(MainColor); }
    void SetColor(glm::vec4 value) { SetColor(MainColor, value); }

    // Sets the float property `property`, adding it when new.
    void SetFloat(std::string_view property, float value);
    // The float property `property`; 0 when unset.
    float GetFloat(std::string_view property) const;
    // Whether the float property `property` was set.
    bool HasFloat(std::string_view property) const;

    // Sets the texture property `property` to the run-time texture of id
    // `textureId` (Texture2D::id(); 0 for none), adding it when new.
    void SetTexture(std::string_view property, int textureId);
    // The texture property's id; 0 when unset.
    int GetTexture(std::string_view property) const;
    bool HasTexture(std::string_view property) const { return GetTexture(property) != 0; }

    // Switches the shader variant keyword on; enabling twice is harmless.
    void EnableKeyword(std::string_view keyword);
    // Switches it off; a keyword that is not on is left alone.
    void DisableKeyword(std::string_view keyword);
    // Whether the keyword is switched on.
    bool IsKeywordEnabled(std::string_view keyword) const;
    // The keywords switched on, sorted by name.
    std::vector<std::string> enabledKeywords() const;

    // Sets every colour, vector and float property that `start` or `end` has
    // to the interpolation from start's value to end's by `t`, clamped to
    // [0, 1]. A property only one of them has is copied from that one; the
    // other properties of this material, its shader and keywords stay.
    // `start` or `end` may be this material itself (blend "from where it is").
    void Lerp(const Material& start, const Material& end, float t);

private:
    std::string name_;
    std::string shader_;
    std::map<std::string, glm::vec4, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> textures_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace platform
