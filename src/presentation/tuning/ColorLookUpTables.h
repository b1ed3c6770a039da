#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

namespace platform {
class Texture2D;
}

namespace sr {

// The game's own colour look-up tables, made by code: a 16 × 16 × 16 cube of
// colours laid out as a strip 256 texels wide and 16 high, where the blue
// step picks the 16-texel slice, red runs along it and green up it (the
// layout the tuning shader reads). Each look maps a colour to its graded one.
class ColorLookUpTables {
public:
    enum class Look { Neutral, Warm, Cool, Vintage, Night };
    static constexpr std::array<std::string_view, 5> LookNames = {"Neutral", "Warm", "Cool", "Vintage", "Night"};
    static constexpr int Size = 16;

    // The graded colour of `color` (each channel 0 to 1) under `look`.
    static glm::vec3 Grade(Look look, glm::vec3 color);
    // The strip's RGBA bytes (bottom row first), as SetPixels32 takes them.
    static std::vector<std::uint8_t> Strip(Look look);
    // The look's texture, made and applied on first use and kept for the process.
    static const platform::Texture2D& Texture(Look look);
};

}  // namespace sr
