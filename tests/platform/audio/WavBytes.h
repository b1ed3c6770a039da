/*
 * Builds WAV files in memory from small pieces, so that tests can also assemble damaged or unusual
 * ones. Bodies are wrapped by Chunk, chunks are joined and wrapped by Riff, and Wav does both for
 * the ordinary case. Sine supplies samples to put in.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// Little-endian RIFF pieces, to write sound files byte by byte in tests.
inline void PutU16(std::string& out, std::uint16_t value) {
    // Low byte first: 22050 is 0x5622 and is written as 22 56.
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
inline void PutU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}
inline std::string Chunk(const std::string& tag, const std::string& body) {
    std::string out = tag;
    // The size leaves out the pad byte: a body of "abc" is recorded as 3 but takes 4 bytes, 12
    // with tag and size.
    PutU32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2 != 0) out.push_back('\0');
    return out;
}
inline std::string FormatBody(std::uint16_t channels, std::uint32_t rate, std::uint16_t format = 1,
                              std::uint16_t bits = 16) {
    std::string body;
    PutU16(body, format);
    PutU16(body, channels);
    PutU32(body, rate);
    // Bytes per second, then bytes per frame below: 22050 Hz mono at 16 bits gives 44100 and 2.
    PutU32(body, rate * channels * (bits / 8));
    PutU16(body, static_cast<std::uint16_t>(channels * (bits / 8)));
    PutU16(body, bits);
    return body;
}
inline std::string SampleBytes(const std::vector<std::int16_t>& samples) {
    std::string body;
    for (const std::int16_t sample : samples) PutU16(body, static_cast<std::uint16_t>(sample));
    return body;
}
// A whole file from its chunks.
inline std::string Riff(const std::string& chunks) {
    std::string out = "RIFF";
    // The 4 counts the "WAVE" tag, which lies inside the RIFF size; the first 8 bytes do not.
    PutU32(out, static_cast<std::uint32_t>(4 + chunks.size()));
    return out + "WAVE" + chunks;
}
// A plain 16-bit PCM file.
inline std::string Wav(const std::vector<std::int16_t>& samples, std::uint16_t channels = 1,
                       std::uint32_t rate = 22050) {
    return Riff(Chunk("fmt ", FormatBody(channels, rate)) + Chunk("data", SampleBytes(samples)));
}
// `seconds` of a sine at `frequency` Hz and peak `amplitude` (0 ... 1), mono.
inline std::vector<std::int16_t> Sine(double seconds, double frequency, double amplitude, int rate = 22050) {
    // Adding 0.5 rounds to the nearest count, so 0.5 s at 22050 Hz is 11025 samples even if the
    // product falls just short.
    const int count = static_cast<int>(seconds * rate + 0.5);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Scaling by 32767 keeps both peaks within 16 bits at amplitude 1.
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(
            std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * frequency * i / rate)));
    }
    return samples;
}

}  // namespace testsupport
