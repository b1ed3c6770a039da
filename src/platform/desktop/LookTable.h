#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace platform::desktop {

// The solid shapes the window draws; every one is instanced.
// Tiles is the Plane drawn as a tiled floor; Blob a soft round shadow, a
// 1 x 1 disc on the ground that the renderer blends after every solid.
enum class Shape { Box, Sphere, Cylinder, Cone, Torus, Gem, Plane, Quad, Tiles, Blob, Count };

// The flat shapes interface sprites are drawn as (signed distance fields in
// the interface shader; the numbers are the shader's shape codes).
enum class SpriteShape { Rect = 0, Rounded = 1, Circle = 2, Pill = 3, Arrow = 4, Coin = 5, Panel = 6, Cross = 7,
                         Gear = 8, Play = 9, House = 10, Ring = 11, Star = 12 };

// One solid piece of an object's look, relative to the object.
struct LookPart {
    Shape shape = Shape::Box;
    glm::mat4 local{1.0f};
    // Alpha 0: use the renderer's colour (the material's or the base colour).
    glm::vec4 color{0.0f};
};

struct ObjectLook {
    std::vector<LookPart> parts;
};

struct ParticleLook {
    std::vector<glm::vec4> colors{{1.0f, 1.0f, 1.0f, 1.0f}};
    float speed = 3.0f;    // outward speed, units per second
    float size = 0.25f;    // edge of one particle, units
    float gravity = 4.0f;  // downward acceleration
    float up = 2.0f;       // upward start speed
};

struct SpriteLook {
    SpriteShape shape = SpriteShape::Rounded;
    glm::vec4 tint{1.0f};
};

// The window's look table: how scene objects, particle effects and sprites
// are drawn, read from design data (Render/Looks.json) so the renderer knows
// no game names. Lookups never fail: what the table lacks gets a default.
class LookTable {
public:
    // Reads `file`; a missing or malformed file gives one warning and an
    // empty table (every object drawn as its mesh, every sprite a rounded box).
    bool Load(const std::filesystem::path& file);

    // The look of an object named `name` ("(Clone)" suffixes are ignored);
    // null when the table has none.
    const ObjectLook* ObjectFor(std::string_view name) const;
    // The particle look of an effect named `name`; a default one when none.
    const ParticleLook& ParticleFor(std::string_view name) const;
    // The look of `sprite`; a white rounded box when the table has none.
    const SpriteLook& SpriteFor(std::string_view sprite) const;

    // The name without instantiation suffixes ("Ring(Clone)(Clone)" -> "Ring").
    static std::string_view BaseName(std::string_view name);
    static bool ParseShape(std::string_view text, Shape& shape);
    static bool ParseSpriteShape(std::string_view text, SpriteShape& shape);

private:
    std::unordered_map<std::string, ObjectLook> objects_;
    std::unordered_map<std::string, ParticleLook> particles_;
    std::unordered_map<std::string, SpriteLook> sprites_;
    ParticleLook defaultParticle_;
    SpriteLook defaultSprite_;
};

}  // namespace platform::desktop
