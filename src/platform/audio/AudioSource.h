#pragma once

#include "platform/scene/Component.h"

namespace platform {

class AudioClip;

// A point sounds play from, on a scene object. Its pitch and volume apply to
// every play started on it; a one-shot play takes them when it starts, so
// changing them later leaves plays already running as they are. A muted
// source plays nothing (nothing is announced either).
class AudioSource final : public Cloneable<AudioSource> {
public:
    // Playback speed and pitch factor; 1 plays as recorded. Any time.
    float pitch = 1.0f;
    // Loudness in [0, 1]. Any time.
    float volume = 1.0f;
    // Silences the source. Any time.
    bool mute = false;

    AudioSource() = default;

    // Plays `clip` once at the source's pitch and volume × `volumeScale`,
    // overlapping any sound still playing on it, through AudioOutput (traced
    // as "PlaySound" with this object's name as "source"). Only while the
    // source is enabled on an active object, as in the engine; ignored otherwise.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f) const;
};

}  // namespace platform
