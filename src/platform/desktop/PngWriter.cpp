/*
 * Writes a buffer of four-byte pixels, first row on top, to a PNG file through libpng, and reports
 * failure as false.
 */
#include "platform/desktop/PngWriter.h"

#include <cstdio>

#include <png.h>

namespace platform::desktop {

bool PngWriter::Write(const std::filesystem::path& file, int width, int height,
                      const std::vector<std::uint8_t>& pixels) {
    // The cast makes the product size_t, so large dimensions do not overflow int.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height * 4) return false;
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in a later call ends in
    // this cleanup too.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    // Screenshots are opaque; dropping alpha makes them a quarter smaller.
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    // Tells libpng to skip the fourth byte of each pixel; it has to follow png_write_info.
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y) {
        png_write_row(png, const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(y) * width * 4));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered data may only reach the disk here, so a failed close counts as a failed write.
    return std::fclose(out) == 0;
}

}  // namespace platform::desktop
