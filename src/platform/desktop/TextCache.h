#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include <glm/vec2.hpp>

struct _TTF_Font;

namespace platform::desktop {

// Text rasterized by SDL2_ttf into GL textures, one per distinct string,
// size and wrap width, kept while it is drawn: SDL2_ttf renders on the CPU,
// so a label is only rasterized again when its text changes. Needs a current
// GL context and TTF_Init; main thread only.
class TextCache {
public:
    struct Texture {
        unsigned id = 0;
        glm::ivec2 size{0};  // pixels
    };

    // Uses the TrueType font at `font`; false (one warning) when it cannot be opened.
    bool Open(const std::filesystem::path& font);
    // Frees every texture and font.
    void Close();

    // The texture of `text` at `pixelSize` (the font's em in pixels), wrapped
    // at `wrapWidth` pixels (0: no wrapping) and aligned by `align` (0 left,
    // 1 centre, 2 right) between lines; an empty texture when the text is
    // empty or cannot be rendered. Valid until EndFrame drops it.
    Texture Get(const std::string& text, int pixelSize, int wrapWidth, int align);

    // Drops the textures no frame has asked for in a while.
    void EndFrame();

    std::size_t size() const { return entries_.size(); }
    // Texts rasterized since Open (for the frame figures).
    std::uint64_t rasterized() const { return rasterized_; }

private:
    _TTF_Font* FontFor(int pixelSize);

    using Key = std::tuple<std::string, int, int, int>;
    struct Entry {
        Texture texture;
        std::uint64_t lastUsed = 0;
    };
    std::filesystem::path fontPath_;
    std::map<int, _TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t rasterized_ = 0;
};

}  // namespace platform::desktop
