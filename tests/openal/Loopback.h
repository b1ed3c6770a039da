#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/openal/OpenAlAudioBackend.h"

namespace testsupport {

// Output of OpenAL Soft's loopback device: stereo frames rendered on demand
// at the clips' own rate (no resampling), so what comes out can be compared
// with what the clips hold.
constexpr int LoopbackRate = 22050;

// Energy of rendered stereo frames: the sum of left² + right². For a centred
// mono sound it is the sum of the sound's own samples² (as floats in
// [-1, 1]) times its gain² times the device's centred power (below).
inline double Energy(const std::vector<float>& frames) {
    double sum = 0.0;
    for (const float value : frames) sum += static_cast<double>(value) * value;
    return sum;
}

inline double Energy(const std::vector<std::int16_t>& samples) {
    double sum = 0.0;
    for (const std::int16_t sample : samples) sum += (sample / 32768.0) * (sample / 32768.0);
    return sum;
}

// Sign changes of the left channel: twice the frequency per second of a tone.
inline int ZeroCrossings(const std::vector<float>& frames) {
    int count = 0;
    for (std::size_t i = 2; i < frames.size(); i += 2) {
        if ((frames[i - 2] < 0.0f) != (frames[i] < 0.0f)) ++count;
    }
    return count;
}

inline int Frames(double seconds) { return static_cast<int>(seconds * LoopbackRate + 0.5); }

// A loopback back end installed as the engine's sound output for one test.
class LoopbackOutput {
public:
    explicit LoopbackOutput(platform::OpenAlAudioOptions options = {})
        : device(platform::OpenAlAudioBackend::OpenLoopback(LoopbackRate, options)) {
        platform::AudioOutput::SetBackend(device);
    }
    ~LoopbackOutput() { platform::AudioOutput::SetBackend(nullptr); }
    LoopbackOutput(const LoopbackOutput&) = delete;
    LoopbackOutput& operator=(const LoopbackOutput&) = delete;

    std::vector<float> Render(double seconds) { return device->Render(Frames(seconds)); }

    // The fraction of a centred mono sound's power the device puts out,
    // measured by playing `reference` (holding `samples`) once, straight to
    // the device. OpenAL Soft spreads such a sound over both channels at a
    // little over a third of its power each; the fraction is the device's,
    // so tests measure it rather than assume it.
    double CentredPower(const platform::AudioClip& reference, const std::vector<std::int16_t>& samples) {
        device->PlayOneShot(reference, 1.0f, 1.0f, "reference");
        const double heard = Energy(Render(static_cast<double>(samples.size()) / LoopbackRate + 0.05));
        return heard / Energy(samples);
    }

    std::shared_ptr<platform::OpenAlAudioBackend> device;
};

}  // namespace testsupport
