#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioClip;

// The engine's sound output: where every audio source sends its plays.
// Every play is announced as the platform call "PlaySound" {"clip", "pitch",
// "volume", "source"} (that is how a headless run shows it), then handed to
// the back end when one is installed. Main thread only.
class AudioOutput {
public:
    // Announces and plays one overlapping play of `clip` (see AudioBackend).
    static void PlayOneShot(const AudioClip& clip, float pitch, float volume, std::string_view source);

    // Installs the back end; null removes it, so plays are only announced.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    // The installed back end; null when none.
    static AudioBackend* backend();
};

}  // namespace platform
