/*
 * Stores a material's properties in separate tables by kind, with its keywords in a sorted set.
 * Setters overwrite or add, getters fall back to zero for a missing name, and neither kind of
 * access affects another table. Lerp works out its results from two materials first and then
 * writes them through the ordinary setters, leaving textures, shader and keywords alone.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <utility>

namespace platform {
namespace {
// Blends two property tables into a new one, so that `start` and `end` may
// be the table that receives the result.
template <class V>
std::vector<std::pair<std::string, V>> Blend(const std::map<std::string, V, std::less<>>& start,
                                             const std::map<std::string, V, std::less<>>& end, float t) {
    std::vector<std::pair<std::string, V>> blended;
    for (const auto& [name, from] : start) {
        const auto to = end.find(name);
        // A name missing from end keeps start's value whatever t is. Otherwise, from 2 to 6 at t =
        // 0.25 gives 2 + 4 * 0.25 = 3.
        blended.emplace_back(name, to == end.end() ? from : from + (to->second - from) * t);
    }
    // Names found only in end are copied whole, even at t = 0; those in both were blended above,
    // so no name appears twice.
    for (const auto& [name, to] : end) {
        if (start.find(name) == start.end()) blended.emplace_back(name, to);
    }
    return blended;
}
}  // namespace

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

void Material::SetColor(std::string_view property, glm::vec4 value) {
    // The map's std::less<> compares string_view keys directly, so a std::string is built only
    // when the property is new.
    auto found = colors_.find(property);
    if (found == colors_.end()) {
        colors_.emplace(std::string(property), value);
    } else {
        found->second = value;
    }
}

glm::vec4 Material::GetColor(std::string_view property) const {
    const auto found = colors_.find(property);
    return found != colors_.end() ? found->second : glm::vec4(0.0f);
}

bool Material::HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

void Material::SetFloat(std::string_view property, float value) {
    auto found = floats_.find(property);
    if (found == floats_.end()) {
        floats_.emplace(std::string(property), value);
    } else {
        found->second = value;
    }
}

float Material::GetFloat(std::string_view property) const {
    const auto found = floats_.find(property);
    return found != floats_.end() ? found->second : 0.0f;
}

bool Material::HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

void Material::SetTexture(std::string_view property, int textureId) {
    auto found = textures_.find(property);
    if (found == textures_.end()) {
        textures_.emplace(std::string(property), textureId);
    } else {
        found->second = textureId;
    }
}

int Material::GetTexture(std::string_view property) const {
    const auto found = textures_.find(property);
    // An unset property and one set to 0 read the same.
    return found == textures_.end() ? 0 : found->second;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keywords_.find(keyword) == keywords_.end()) keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    const auto found = keywords_.find(keyword);
    if (found != keywords_.end()) keywords_.erase(found);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.find(keyword) != keywords_.end(); }

std::vector<std::string> Material::enabledKeywords() const { return {keywords_.begin(), keywords_.end()}; }

void Material::Lerp(const Material& start, const Material& end, float t) {
    // A t of 1.5 acts as 1, so the blend never overshoots end. With this material as start,
    // repeated calls compound: from 0 towards 1 at t = 0.5 gives 0.5, then 0.75.
    const float clamped = std::clamp(t, 0.0f, 1.0f);
    // Both tables are computed before either is written: start or end may be *this.
    const auto colors = Blend(start.colors_, end.colors_, clamped);
    const auto floats = Blend(start.floats_, end.floats_, clamped);
    for (const auto& [name, value] : colors) SetColor(name, value);
    for (const auto& [name, value] : floats) SetFloat(name, value);
}

}  // namespace platform
