/*
 * Decodes 16-bit PCM sound from memory or from disk. Read loads the whole file and hands the bytes
 * to Parse, which walks the chunks, checks the format and returns at the first data chunk. The
 * format must therefore come before the data. U16, U32 and Tag check no bounds, so Parse compares
 * sizes before it calls them.
 */
#include "platform/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

std::uint32_t U32(std::span<const std::byte> bytes, std::size_t at) {
    // Built byte by byte, lowest first, so neither host byte order nor alignment matters: 44 AC 00
    // 00 gives 44100.
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t U16(std::span<const std::byte> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(bytes[at]) | static_cast<unsigned>(bytes[at + 1]) << 8);
}

// The [5] admits a four-character literal with its terminator, which is not compared.
bool Tag(std::span<const std::byte> bytes, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(bytes.data() + at, tag, 4) == 0;
}

std::optional<WavFile> Refuse(std::string* why, const char* reason) {
    if (why != nullptr) *why = reason;
    return std::nullopt;
}

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

}  // namespace

std::optional<WavFile> WavFile::Parse(std::span<const std::byte> bytes, std::string* why) {
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        return Refuse(why, "not a RIFF/WAVE file");
    }
    bool haveFormat = false;
    std::uint16_t channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    // The RIFF size field is not trusted: some writers leave it at 0 when
    // streaming. The chunks themselves must fit in what was read.
    std::size_t at = 12;
    // Fewer than 8 bytes left cannot hold a chunk header, so a short tail ends the walk without an
    // error.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the bytes, so the subtraction cannot wrap, whereas
        // body + size could where size_t has 32 bits.
        if (size > bytes.size() - body) return Refuse(why, "a chunk runs past the end of the file (truncated)");
        if (Tag(bytes, at, "fmt ")) {
            // The fields read below end at byte 16, with bits at 14 and 15.
            if (size < 16) return Refuse(why, "the format chunk is too short");
            std::uint16_t format = U16(bytes, body);
            channels = U16(bytes, body + 2);
            rate = U32(bytes, body + 4);
            blockAlign = U16(bytes, body + 12);
            bits = U16(bytes, body + 14);
            // The extensible form carries the real format in the first two
            // bytes of its subformat GUID.
            if (format == FormatExtensible) {
                if (size < 40) return Refuse(why, "the extensible format chunk is too short");
                format = U16(bytes, body + 24);
            }
            if (format != FormatPcm) return Refuse(why, "not PCM (compressed or floating-point samples)");
            if (bits != 16) return Refuse(why, "not 16-bit samples");
            if (channels != 1 && channels != 2) return Refuse(why, "neither mono nor stereo");
            if (rate == 0) return Refuse(why, "a sample rate of 0");
            // Two bytes per sample: 2 for mono, 4 for stereo. This also keeps blockAlign from
            // being 0 in the remainder taken for the data chunk.
            if (blockAlign != channels * 2) return Refuse(why, "a block size that does not match the channels");
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (!haveFormat) return Refuse(why, "sound data before the format chunk");
            if (size == 0) return Refuse(why, "no samples");
            // 4410 bytes of stereo leave a remainder of 2 and are refused, so samples holds whole
            // frames only.
            if (size % blockAlign != 0) return Refuse(why, "sound data that ends inside a frame");
            WavFile wav;
            wav.channels = channels;
            wav.sampleRate = static_cast<int>(rate);
            wav.samples.resize(size / 2);
            for (std::size_t i = 0; i < wav.samples.size(); ++i) {
                // The cast restores the sign: 0xFFFF becomes -1.
                wav.samples[i] = static_cast<std::int16_t>(U16(bytes, body + 2 * i));
            }
            return wav;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1u);
    }
    return Refuse(why, haveFormat ? "no data chunk" : "no format chunk");
}

std::optional<WavFile> WavFile::Read(const std::filesystem::path& file, std::string* why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Refuse(why, "cannot be opened (missing?)");
    // One read of the whole file: a character at a time took longer than the decoding.
    std::vector<char> raw;
    in.seekg(0, std::ios::end);
    // tellg gives -1 on failure, which leads to the branch for streams that cannot seek.
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && in) {
        raw.resize(static_cast<std::size_t>(size));
        in.read(raw.data(), size);
        // Keeps only the bytes that arrived, so Parse never sees the zero filling after a short
        // read.
        raw.resize(static_cast<std::size_t>(in.gcount()));
        if (in.eof()) in.clear();
    } else {
        // Not seekable (a pipe): read what comes.
        in.clear();
        raw.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Only bad() counts, since merely reaching the end can set failbit too.
    if (in.bad()) return Refuse(why, "cannot be read");
    return Parse(std::as_bytes(std::span<const char>(raw)), why);
}

}  // namespace platform
