#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace platform::desktop {

// Writes RGBA pixels as a PNG file (libpng).
class PngWriter {
public:
    // `pixels` holds `width` x `height` RGBA bytes, the first row at the top.
    // False when the file cannot be written.
    static bool Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& pixels);
};

}  // namespace platform::desktop
