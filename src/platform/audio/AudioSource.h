#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {

class AudioClip;

// A point sounds play from, on a scene object. It plays one-shots (any
// number, overlapping) and one sound of its own (`clip`, started by Play,
// looping when `loop`: music, ambience).
//
// A one-shot takes the source's pitch and volume when it starts, so changing
// them later leaves one-shots already running as they are; the source's own
// sound follows them. Muting silences every sound of the source but leaves
// them running, so a muted sound keeps its position and is heard again from
// there on unmuting; a one-shot started while muted runs silently and is not
// announced (nothing is heard). Changes of pitch, volume and mute reach
// sounds already playing at the end of the frame (LateUpdate). Disabling the
// source or deactivating its object stops its sounds.
class AudioSource final : public Cloneable<AudioSource> {
public:
    // Playback speed and pitch factor; 1 plays as recorded. Any time.
    float pitch = 1.0f;
    // Loudness in [0, 1]. Any time.
    float volume = 1.0f;
    // Silences the source without stopping it. Any time.
    bool mute = false;
    // The source's own sound, for Play. Editor setting; any time (takes effect at the next Play).
    Handle<AudioClip> clip;
    // Whether Play repeats `clip` until stopped. Takes effect at the next Play.
    bool loop = false;
    // Starts `clip` in the source's first frame (Start), as the editor's
    // play-on-awake does; nothing without a clip.
    bool playOnAwake = true;

    AudioSource() = default;

    // Plays `clip` once at the source's pitch and volume × `volumeScale`,
    // overlapping any sound still playing on it, through AudioOutput (traced
    // as "PlaySound" with this object's name as "source", unless muted). Only
    // while the source is enabled on an active object, as in the engine;
    // ignored otherwise.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f) const;

    // Starts `clip` from its beginning as the source's own sound, replacing
    // the one playing; not traced (music and ambience are not moments of the
    // game). Only while enabled on an active object; nothing without a clip
    // or a back end.
    void Play();
    // Stops every sound of the source, one-shots included.
    void Stop();
    // Whether the source's own sound is playing; false without a back end.
    bool isPlaying() const;
    // Seconds into `clip` of the source's own sound; 0 when none plays.
    float time() const;

    // How the back end knows this source; fixed for its life.
    AudioSourceId Id() const;

    // Plays `clip` when playOnAwake.
    void Start() override;
    // Hands changed pitch, volume and mute to the back end.
    void LateUpdate() override;
    // Stops the source's sounds, as the engine does for a disabled source.
    void OnDisable() override;
    // Releases the source's sounds in the back end.
    void OnDestroy() override;

private:
    void Push() const;

    // What the back end was last told, to send only changes.
    mutable float pushedPitch_ = 1.0f;
    mutable float pushedVolume_ = 1.0f;
    mutable bool pushedMute_ = false;
};

}  // namespace platform
