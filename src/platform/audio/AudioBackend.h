#pragma once

#include <string_view>

namespace platform {

class AudioClip;

// The device's sound output behind AudioOutput: OpenAL on the desktop, the
// phone's mixer later. Headless runs install none, so sounds are only traced.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays `clip` once, overlapping whatever else plays, at `pitch` (1:
    // as recorded; it also changes the speed) and `volume` (0 ... 1).
    // `source` names the playing source's object, for a back end that
    // positions or groups sounds by source. Called on the main thread; the
    // clip stays loaded for the whole process, so the back end may cache by it.
    virtual void PlayOneShot(const AudioClip& clip, float pitch, float volume, std::string_view source) = 0;
};

}  // namespace platform
