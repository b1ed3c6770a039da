#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

class AudioClip;

// Names one audio source towards the back end, so that muting, stopping or
// destroying the source reaches the sounds it started. Built from the
// source's object reference: never reused within a process; 0 names no source.
using AudioSourceId = std::uint64_t;

// The device's sound output behind AudioOutput: OpenAL on the desktop, the
// phone's mixer later. Headless runs install none, so sounds are only traced.
// Everything is called on the main thread. The operations after the first
// have defaults that do nothing, for back ends that only play one-shots.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays `clip` once, overlapping whatever else plays, at `pitch` (1:
    // as recorded; it also changes the speed) and `volume` (0 ... 1).
    // `source` names the playing source's object, for a back end that
    // positions or groups sounds by source. Called on the main thread; the
    // clip stays loaded for the whole process, so the back end may cache by it.
    virtual void PlayOneShot(const AudioClip& clip, float pitch, float volume, std::string_view source) = 0;

    // The same one-shot, started by the source `owner`, so that a later
    // SetSourceMuted, StopSource or ReleaseSource of it reaches this sound
    // too. A muted play starts silent and keeps running, so unmuting while it
    // lasts makes the rest of it heard. By default an audible play goes to
    // PlayOneShot and a muted one is dropped.
    virtual void PlayOneShotFrom(AudioSourceId owner, const AudioClip& clip, float pitch, float volume,
                                 std::string_view source, bool muted) {
        if (!muted) PlayOneShot(clip, pitch, volume, source);
    }

    // Starts `clip` from its beginning as the source's own sound (one per
    // source: it replaces the one playing), looping when `loop`. Silent but
    // running while `muted`.
    virtual void Play(AudioSourceId owner, const AudioClip& clip, float pitch, float volume, bool loop, bool muted) {}
    // Applies new settings to the source's own sound while it plays (its
    // one-shots keep the pitch and volume they started with).
    virtual void SetSourceSettings(AudioSourceId owner, float pitch, float volume) {}
    // Mutes or unmutes every sound of the source; sounds keep running, so
    // their playback position goes on.
    virtual void SetSourceMuted(AudioSourceId owner, bool muted) {}
    // Stops every sound of the source (its own and its one-shots).
    virtual void StopSource(AudioSourceId owner) {}
    // Stops the source's sounds and forgets it: the source is gone.
    virtual void ReleaseSource(AudioSourceId owner) {}
    // Whether the source's own sound is playing (a paused device still counts).
    virtual bool IsPlaying(AudioSourceId owner) const { return false; }
    // Seconds into the clip of the source's own sound; 0 when none plays.
    virtual float PlaybackTime(AudioSourceId owner) const { return 0.0f; }

    // Pauses (true) or resumes (false) all sound, for the app going to the
    // background; sounds resume where they were.
    virtual void SetPaused(bool paused) {}
};

}  // namespace platform
