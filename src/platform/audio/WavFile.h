#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// A decoded sound file: 16-bit PCM, mono or stereo, samples interleaved.
// The reader takes RIFF/WAVE files as our sox script writes them: a "fmt "
// chunk (PCM, or the extensible form with a PCM subformat), a "data" chunk,
// any other chunks skipped. Everything else is refused with the reason, so a
// bad file costs one warning and silence instead of noise.
struct WavFile {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;  // frames × channels, interleaved

    // Frames in the file (one sample per channel each).
    std::size_t frameCount() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
    // Seconds of sound at the file's own rate.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frameCount()) / static_cast<float>(sampleRate) : 0.0f;
    }

    // Decodes `bytes`; nothing, with `why` (when given) set to a short
    // reason, when they are not such a file. Pure: logs nothing.
    static std::optional<WavFile> Parse(std::span<const std::byte> bytes, std::string* why = nullptr);

    // Reads and decodes `file`; nothing, with the reason in `why`, when the
    // file cannot be read or is refused by Parse. Pure: logs nothing.
    static std::optional<WavFile> Read(const std::filesystem::path& file, std::string* why = nullptr);
};

}  // namespace platform
