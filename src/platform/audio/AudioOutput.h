#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/AudioBackend.h"

namespace platform {

class AudioClip;

// The engine's sound output: where every audio source sends its plays.
// Every audible one-shot is announced as the platform call "PlaySound"
// {"clip", "pitch", "volume", "source"} (that is how a headless run shows it),
// then handed to the back end when one is installed. Headless runs install
// none; the window build installs the device's back end once at start-up
// (SetBackend), so this class knows no back end. Main thread only.
class AudioOutput {
public:
    // Announces and plays one overlapping play of `clip` (see AudioBackend).
    static void PlayOneShot(const AudioClip& clip, float pitch, float volume, std::string_view source);
    // The same for a play started by the source `owner`; a muted play is not
    // announced (nothing is heard) but reaches the back end, which keeps it
    // running silently (see AudioBackend::PlayOneShotFrom).
    static void PlayOneShotFrom(AudioSourceId owner, const AudioClip& clip, float pitch, float volume,
                                std::string_view source, bool muted);

    // Installs the back end; null removes it, so plays are only announced.
    static void SetBackend(std::shared_ptr<AudioBackend> backend);
    // The installed back end; null when none.
    static AudioBackend* backend();

    // Pauses (true) or resumes (false) the back end's sound; nothing without
    // a back end. The window build calls it when the app goes to the
    // background (SDL_APP_WILLENTERBACKGROUND) and when it comes back.
    static void SetPaused(bool paused);
};

}  // namespace platform
