/*
 * Checks the WAV parser on byte strings built in memory, then the audio clip that loads such files
 * from a resource folder. The parser tests cover accepted layouts and a table of broken files,
 * each with a phrase that the reported reason must contain. Most broken files are made from one
 * good file by overwriting a field at a known offset. The clip test adds what the parser cannot
 * show: that a result is remembered, and that a bad file is logged once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/audio/WavBytes.h"
#include "presentation/TempResources.h"
#include "support/EngineFixture.h"

namespace {

using namespace testsupport;
using platform::WavFile;

// The parser gets a view of the string's bytes, not a copy. A temporary string passed in lives
// until the end of the calling expression, which covers the parse.
std::optional<WavFile> ParseText(const std::string& bytes, std::string* why = nullptr) {
    return WavFile::Parse(std::as_bytes(std::span<const char>(bytes.data(), bytes.size())), why);
}

// Writes `value` over the bytes at `at` of a file.
void Poke16(std::string& file, std::size_t at, std::uint16_t value) {
    // Overwrites in place, little-endian, without changing the file's length; the offset must
    // leave room for both bytes.
    file[at] = static_cast<char>(value & 0xFF);
    file[at + 1] = static_cast<char>(value >> 8);
}
void Poke32(std::string& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Offsets in a plain file as Wav() writes it.
constexpr std::size_t FormatTag = 20, Channels = 22, Rate = 24, BlockAlign = 32, Bits = 34, DataSize = 40;

TEST(WavFileTest, ReadsMonoAndStereoSamplesInOrder) {
    // Includes both 16-bit extremes and -1, which would come out wrong if bytes were swapped or
    // the sign lost.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    const std::optional<WavFile> mono = ParseText(Wav(samples, 1, 22050));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->sampleRate, 22050);
    EXPECT_EQ(mono->samples, samples);
    EXPECT_EQ(mono->frameCount(), 6u);

    const std::optional<WavFile> stereo = ParseText(Wav(samples, 2, 44100));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels, 2);
    // The same six samples make three frames in stereo, and the length follows from frames, not
    // samples.
    EXPECT_EQ(stereo->frameCount(), 3u);
    EXPECT_FLOAT_EQ(stereo->length(), 3.0f / 44100.0f);
    EXPECT_EQ(stereo->samples, samples);
}

TEST(WavFileTest, SkipsOtherChunksWithTheirPaddingAndTakesTheExtensibleForm) {
    // An odd-sized chunk is padded to even length; a reader that forgets the
    // pad byte finds no "data" tag after it.
    const std::vector<std::int16_t> samples = {100, -100, 200, -200};
    // Placed once before the format chunk and once before the data, so skipping has to work in
    // both positions.
    const std::string list = Chunk("LIST", "abc");
    const std::optional<WavFile> padded =
        ParseText(Riff(list + Chunk("fmt ", FormatBody(1, 8000)) + list + Chunk("data", SampleBytes(samples))));
    ASSERT_TRUE(padded);
    EXPECT_EQ(padded->samples, samples);

    // The extensible form: a 40-byte format chunk whose subformat starts with PCM's tag.
    std::string extensible = FormatBody(2, 22050, 0xFFFE);
    // Counts the bytes that follow it: 2 + 4 + 2 + 14 = 22. With the 16 basic bytes and this field
    // itself that makes 40.
    PutU16(extensible, 22);     // extra size
    PutU16(extensible, 16);     // valid bits
    PutU32(extensible, 3);      // channel mask
    PutU16(extensible, 1);      // subformat: PCM ...
    // The filler is not the real rest of PCM's GUID, so this file is accepted on the subformat's
    // first two bytes.
    extensible += std::string(14, '\x01');  // ... and the rest of its GUID
    const std::optional<WavFile> wide = ParseText(Riff(Chunk("fmt ", extensible) + Chunk("data", SampleBytes(samples))));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->channels, 2);
    EXPECT_EQ(wide->samples, samples);
}

// The bytes come from a function, so a file is built when its case runs; why is a part of the
// expected reason, not its full text.
struct Malformed {
    const char* name;
    std::function<std::string()> bytes;
    const char* why;
};

TEST(WavFileTest, RefusesMalformedFilesSayingWhy) {
    const std::vector<std::int16_t> samples = {1, 2, 3, 4};
    const std::string good = Wav(samples);
    // Turns an edit into a file builder. The good file and the edit are captured by value, so
    // every call starts from an undamaged copy.
    auto edited = [good](std::function<void(std::string&)> edit) {
        return [good, edit] {
            std::string file = good;
            edit(file);
            return file;
        };
    };
    // Some edits break two rules, which fixes the order of checks. With bits set to 8 the block
    // size of 2 no longer fits mono either, yet "not 16-bit" must be the reason given; three
    // channels likewise have to be reported before the block size. In the last case 6 bytes of
    // stereo data hold one 4-byte frame and half of another.
    const Malformed cases[] = {
        {"empty", [] { return std::string(); }, "not a RIFF/WAVE file"},
        {"big-endian RIFX", edited([](std::string& f) { f.replace(0, 4, "RIFX"); }), "not a RIFF/WAVE file"},
        {"another RIFF form", edited([](std::string& f) { f.replace(8, 4, "AVI "); }), "not a RIFF/WAVE file"},
        {"header only", [good] { return good.substr(0, 12); }, "no format chunk"},
        {"floating-point samples", edited([](std::string& f) { Poke16(f, FormatTag, 3); }), "not PCM"},
        {"8-bit samples", edited([](std::string& f) { Poke16(f, Bits, 8); }), "not 16-bit"},
        {"three channels", edited([](std::string& f) { Poke16(f, Channels, 3); }), "neither mono nor stereo"},
        {"no channels", edited([](std::string& f) { Poke16(f, Channels, 0); }), "neither mono nor stereo"},
        {"rate 0", edited([](std::string& f) { Poke32(f, Rate, 0); }), "sample rate of 0"},
        {"block size of stereo on mono", edited([](std::string& f) { Poke16(f, BlockAlign, 4); }), "block size"},
        {"format chunk too short", [samples] {
             // Fourteen bytes end right after the block size, so the bits per sample are missing.
             return Riff(Chunk("fmt ", FormatBody(1, 22050).substr(0, 14)) + Chunk("data", SampleBytes(samples)));
         }, "format chunk is too short"},
        {"data cut short", [good] { return good.substr(0, good.size() - 3); }, "truncated"},
        {"data size past the end", edited([](std::string& f) { Poke32(f, DataSize, 0x7FFFFFF0u); }), "truncated"},
        {"data before format", [samples] {
             // Both chunks are valid here; their order alone is the fault, as the samples cannot
             // be interpreted before the format is known.
             return Riff(Chunk("data", SampleBytes(samples)) + Chunk("fmt ", FormatBody(1, 22050)));
         }, "before the format chunk"},
        {"no data chunk", [] { return Riff(Chunk("fmt ", FormatBody(1, 22050))); }, "no data chunk"},
        {"empty data", [] { return Riff(Chunk("fmt ", FormatBody(1, 22050)) + Chunk("data", "")); }, "no samples"},
        {"half a frame", [] { return Riff(Chunk("fmt ", FormatBody(2, 22050)) + Chunk("data", "abcdef")); },
         "ends inside a frame"},
    };
    for (const Malformed& c : cases) {
        SCOPED_TRACE(c.name);
        std::string why;
        EXPECT_FALSE(ParseText(c.bytes(), &why));
        EXPECT_NE(why.find(c.why), std::string::npos) << "why: " << why;
    }
}

class AudioClipFileTest : public EngineFixture {};

TEST_F(AudioClipFileTest, AClipReadsItsFileOnceAndABadFileCostsOneWarningNamingIt) {
    TempResources resources;
    resources.Write("Sounds/Tone.wav", Wav(Sine(0.5, 440, 0.5)));
    // The header is accepted, but the four bytes after it are too few for a chunk's tag and size,
    // so no format chunk is found.
    resources.Write("Sounds/Broken.wav", "RIFF....WAVEjunk");
    LogCapture log;

    platform::AudioClip tone;
    tone.file = "Sounds/Tone.wav";
    EXPECT_NEAR(tone.length(), 0.5f, 1e-4f);
    ASSERT_NE(tone.samples(), nullptr);
    // Half a second at Sine's default 22050 Hz is 11025 frames, one sample each in mono.
    EXPECT_EQ(tone.samples()->frameCount(), 11025u);

    platform::AudioClip broken;
    broken.file = "Sounds/Broken.wav";
    EXPECT_EQ(broken.samples(), nullptr);
    // Asks the broken clip a second time, through length; the failure must be remembered, or
    // another warning would follow.
    EXPECT_EQ(broken.length(), 0.0f);
    platform::AudioClip missing;
    missing.file = "Sounds/Nowhere.wav";
    EXPECT_EQ(missing.samples(), nullptr);
    EXPECT_EQ(missing.samples(), nullptr);
    platform::AudioClip none;  // no file: a silent clip, not a fault
    EXPECT_EQ(none.samples(), nullptr);

    // Five requests on two bad files leave two warnings, in the order of first use; the clip
    // without a file adds none.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("Sounds/Broken.wav"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("no format chunk"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[1].find("Sounds/Nowhere.wav"), std::string::npos) << log.lines[1];

    // A clip pointed at another file reads that one.
    broken.file = "Sounds/Tone.wav";
    // The remembered failure belongs to the old path, so a changed file name must lead to a new
    // read.
    EXPECT_NEAR(broken.length(), 0.5f, 1e-4f);
}

}  // namespace
