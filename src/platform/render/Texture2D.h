#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/RenderTexture.h"

namespace platform {

// A rectangle of whole pixels (origin bottom-left).
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectInt&) const = default;
};

// A 2D texture made at run time, filled from the active render target. Its
// pixels live with the render back end (on the GPU in the window); headless
// there are none, and the back end only hears of each step. Main thread.
class Texture2D {
public:
    Texture2D(int width, int height, FilterMode filter = FilterMode::Bilinear);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Copies `source` of the active render target (RenderTexture::active)
    // to this texture at `destination`. False, doing nothing, when no target
    // is active.
    bool ReadPixels(RectInt source, glm::ivec2 destination);
    // Gives the texture these pixels: RGBA, 8 bits a channel, rows from the
    // bottom up, width × height × 4 bytes (a shorter or longer list is
    // refused with a warning). They become its content at Apply.
    bool SetPixels32(std::vector<std::uint8_t> rgba);
    // The pixels SetPixels32 gave; empty for a texture filled by ReadPixels.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Makes what was read, or the pixels given, the texture's content.
    void Apply();

    int id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filter_; }

private:
    int id_;
    int width_;
    int height_;
    FilterMode filter_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
