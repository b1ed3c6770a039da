/*
 * Parses a JSON file into three maps, keyed by name, and answers lookups from them. Load fills the
 * maps through the small readers at the top, which swap an absent or ill-typed value for a
 * fallback, so one bad entry does not cost the rest of the file. Object and particle lookups pass
 * the name through BaseName first, while sprite lookups use it unchanged. What a lookup returns
 * points into the table, so it must not be kept across another Load.
 */
#include "platform/desktop/LookTable.h"

#include <fstream>

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/scene/Transform.h"

namespace platform::desktop {
namespace {

using nlohmann::json;

// Demands exactly `count` numbers, but writes them as it goes: [1, 2, "x"] read with a count of 3
// fails after two floats of `out` have changed. Callers must therefore drop `out` on false.
bool ReadVec(const json& value, int count, float* out) {
    if (!value.is_array() || static_cast<int>(value.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

glm::vec3 Vec3Or(const json& object, const char* key, glm::vec3 fallback) {
    glm::vec3 v = fallback;
    // Returns `fallback` and not `v`, which a failed ReadVec may have half overwritten. The test
    // with contains comes first because operator[] on a const json must not be given a missing
    // key.
    if (object.contains(key) && !ReadVec(object[key], 3, &v.x)) return fallback;
    return v;
}

glm::vec4 Vec4Or(const json& object, const char* key, glm::vec4 fallback) {
    glm::vec4 v = fallback;
    if (object.contains(key) && !ReadVec(object[key], 4, &v.x)) return fallback;
    return v;
}

float FloatOr(const json& object, const char* key, float fallback) {
    // Integers count as numbers too, so 3 and 3.0 read alike; a quoted "3" gives the fallback.
    if (object.contains(key) && object[key].is_number()) return object[key].get<float>();
    return fallback;
}

}  // namespace

// Trims spaces and suffixes in turn until neither is left: "Ring (Clone) " becomes "Ring (Clone)",
// then "Ring ", then "Ring". The result is a view into the caller's characters and lives only as
// long as they do.
std::string_view LookTable::BaseName(std::string_view name) {
    constexpr std::string_view suffix = "(Clone)";
    for (;;) {
        while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
        if (name.size() < suffix.size() || name.substr(name.size() - suffix.size()) != suffix) return name;
        name.remove_suffix(suffix.size());
    }
}

// Matches the exact, case-sensitive name and leaves `shape` untouched when there is no match. A
// new Shape needs a row here before the JSON can name it.
bool LookTable::ParseShape(std::string_view text, Shape& shape) {
    static constexpr std::pair<std::string_view, Shape> names[] = {
        {"Box", Shape::Box},     {"Sphere", Shape::Sphere}, {"Cylinder", Shape::Cylinder}, {"Cone", Shape::Cone},
        {"Torus", Shape::Torus}, {"Gem", Shape::Gem},       {"Plane", Shape::Plane},       {"Quad", Shape::Quad},
        {"Tiles", Shape::Tiles}, {"Blob", Shape::Blob},
    };
    for (const auto& [name, value] : names) {
        if (name == text) {
            shape = value;
            return true;
        }
    }
    return false;
}

bool LookTable::ParseSpriteShape(std::string_view text, SpriteShape& shape) {
    static constexpr std::pair<std::string_view, SpriteShape> names[] = {
        {"Rect", SpriteShape::Rect},   {"Rounded", SpriteShape::Rounded}, {"Circle", SpriteShape::Circle},
        {"Pill", SpriteShape::Pill},   {"Arrow", SpriteShape::Arrow},     {"Coin", SpriteShape::Coin},
        {"Panel", SpriteShape::Panel}, {"Cross", SpriteShape::Cross},     {"Gear", SpriteShape::Gear},
        {"Play", SpriteShape::Play},   {"House", SpriteShape::House},     {"Ring", SpriteShape::Ring},
        {"Star", SpriteShape::Star},
    };
    for (const auto& [name, value] : names) {
        if (name == text) {
            shape = value;
            return true;
        }
    }
    return false;
}

bool LookTable::Load(const std::filesystem::path& file) {
    // Cleared before the file is opened, so a failed reload leaves an empty table and not the
    // previous one.
    objects_.clear();
    particles_.clear();
    sprites_.clear();
    std::ifstream in(file);
    if (!in) {
        Log::Warning("[LookTable] " + file.string() + " cannot be read; objects are drawn as their meshes");
        return false;
    }
    // With false as the last argument a syntax error yields a discarded value instead of an
    // exception, and the is_object test below catches that too.
    const json root = json::parse(in, nullptr, false);
    if (!root.is_object()) {
        Log::Warning("[LookTable] " + file.string() + " is not a JSON object; objects are drawn as their meshes");
        return false;
    }
    if (root.contains("objects") && root["objects"].is_object()) {
        for (const auto& [name, entry] : root["objects"].items()) {
            if (!entry.is_object() || !entry.contains("parts") || !entry["parts"].is_array()) continue;
            ObjectLook look;
            for (const json& part : entry["parts"]) {
                if (!part.is_object() || !part.contains("shape") || !part["shape"].is_string()) continue;
                LookPart made;
                // A part with an unknown shape is dropped alone; the object's other parts still
                // load.
                if (!ParseShape(part["shape"].get<std::string>(), made.shape)) {
                    Log::Warning("[LookTable] " + name + ": unknown shape '" + part["shape"].get<std::string>() + "'");
                    continue;
                }
                const glm::vec3 offset = Vec3Or(part, "offset", glm::vec3(0.0f));
                const glm::vec3 scale = Vec3Or(part, "scale", glm::vec3(1.0f));
                const glm::vec3 rotate = Vec3Or(part, "rotate", glm::vec3(0.0f));
                // Applied right to left: scale, then rotate, then move, so the offset is not
                // scaled. With scale (2, 1, 1), no rotation and offset (0, 1, 0), the point (0.5,
                // 0, 0) lands on (1, 1, 0).
                made.local = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(Euler(rotate)) *
                             glm::scale(glm::mat4(1.0f), scale);
                made.color = Vec4Or(part, "color", glm::vec4(0.0f));
                look.parts.push_back(made);
            }
            // Stored even when no part was usable, so ObjectFor can return a look with an empty
            // part list, which is not the same as null.
            objects_[name] = std::move(look);
        }
    }
    if (root.contains("particles") && root["particles"].is_object()) {
        for (const auto& [name, entry] : root["particles"].items()) {
            if (!entry.is_object()) continue;
            ParticleLook look;
            if (entry.contains("colors") && entry["colors"].is_array()) {
                std::vector<glm::vec4> colors;
                for (const json& c : entry["colors"]) {
                    glm::vec4 v;
                    if (ReadVec(c, 4, &v.x)) colors.push_back(v);
                }
                // Replaced only by a list with at least one valid colour, so `colors` is never
                // empty after loading; ParticleSimulator takes an index modulo its size.
                if (!colors.empty()) look.colors = std::move(colors);
            }
            look.speed = FloatOr(entry, "speed", look.speed);
            look.size = FloatOr(entry, "size", look.size);
            look.gravity = FloatOr(entry, "gravity", look.gravity);
            look.up = FloatOr(entry, "up", look.up);
            particles_[name] = std::move(look);
        }
    }
    if (root.contains("sprites") && root["sprites"].is_object()) {
        for (const auto& [name, entry] : root["sprites"].items()) {
            if (!entry.is_object()) continue;
            SpriteLook look;
            // Unlike an object's part, a sprite with an unknown shape is kept: look.shape stays at
            // its default and the tint is still read.
            if (entry.contains("shape") && entry["shape"].is_string() &&
                !ParseSpriteShape(entry["shape"].get<std::string>(), look.shape)) {
                Log::Warning("[LookTable] sprite " + name + ": unknown shape '" + entry["shape"].get<std::string>() + "'");
            }
            look.tint = Vec4Or(entry, "tint", look.tint);
            sprites_[name] = look;
        }
    }
    return true;
}

const ObjectLook* LookTable::ObjectFor(std::string_view name) const {
    // The keys are stored as written in the file, so one that itself ends in "(Clone)" or a space
    // can never match the stripped name.
    const auto found = objects_.find(std::string(BaseName(name)));
    return found != objects_.end() ? &found->second : nullptr;
}

const ParticleLook& LookTable::ParticleFor(std::string_view name) const {
    const auto found = particles_.find(std::string(BaseName(name)));
    return found != particles_.end() ? found->second : defaultParticle_;
}

const SpriteLook& LookTable::SpriteFor(std::string_view sprite) const {
    const auto found = sprites_.find(std::string(sprite));
    return found != sprites_.end() ? found->second : defaultSprite_;
}

}  // namespace platform::desktop
