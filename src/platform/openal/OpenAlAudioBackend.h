#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace platform {

// How an OpenAlAudioBackend is set up.
struct OpenAlAudioOptions {
    // OpenAL sources kept for one-shots: the most that overlap.
    std::size_t oneShotVoices = 16;
};

// The desktop sound output through OpenAL Soft. The OpenAL headers stay in
// this back end's source; nothing else in the game sees them.
//
// One-shots play on a small pool of OpenAL sources, so several overlap;
// when all are busy the oldest one-shot is cut for the new one. Each audio
// source that calls Play gets an OpenAL source of its own (music, ambience),
// kept until the source is released. Muting sets the gain to 0 and leaves the
// sound running, so its position goes on. Clips are uploaded once per clip
// and file, at their first play; a clip whose file is missing or refused
// plays nothing (AudioClip warns once).
//
// A missing device is not an error: Open returns null with one info line,
// and the caller runs silently. Main thread only.
class OpenAlAudioBackend final : public AudioBackend {
public:
    using Options = OpenAlAudioOptions;

    // Opens the device named `deviceName` (null: the system's default) and
    // makes its context current. Null, with one info line "[Audio] ...",
    // when there is no such device or no context can be made on it.
    static std::shared_ptr<OpenAlAudioBackend> Open(const char* deviceName = nullptr, Options options = {});
    // Opens a loopback device (ALC_SOFT_loopback) that mixes only when asked
    // (Render): stereo 32-bit float frames at `frequency` Hz, no HRTF and no
    // output limiter, so what comes out is the sources' own sound. For tests
    // and offline rendering; null, with one info line, without the extension.
    static std::shared_ptr<OpenAlAudioBackend> OpenLoopback(int frequency, Options options = {});
    // Opens the device `deviceName` (null: the system's default) and installs
    // it as AudioOutput's back end. Returns false, with one info line in the
    // log and the current back end left as it is, when there is no device (a
    // headless machine, CI): the game then runs silently. Call once, at
    // start-up, from the window build; headless runs never call it (their
    // trace stays as it is).
    static bool Install(const char* deviceName = nullptr);

    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    // Loopback devices only: mixes the next `frames` frames of everything
    // playing and returns them interleaved (left, right). Empty on a device
    // that plays to speakers.
    std::vector<float> Render(int frames);

    // The number of sounds playing (or paused) now, one-shots and sources' own.
    std::size_t PlayingCount() const;
    // Whether SetPaused(true) is in force.
    bool paused() const;

    // The AudioBackend operations, as documented there. A one-shot without
    // an owner (PlayOneShot) is reached by no source's mute or stop.
    void PlayOneShot(const AudioClip& clip, float pitch, float volume, std::string_view source) override;
    void PlayOneShotFrom(AudioSourceId owner, const AudioClip& clip, float pitch, float volume,
                         std::string_view source, bool muted) override;
    void Play(AudioSourceId owner, const AudioClip& clip, float pitch, float volume, bool loop, bool muted) override;
    void SetSourceSettings(AudioSourceId owner, float pitch, float volume) override;
    void SetSourceMuted(AudioSourceId owner, bool muted) override;
    void StopSource(AudioSourceId owner) override;
    void ReleaseSource(AudioSourceId owner) override;
    bool IsPlaying(AudioSourceId owner) const override;
    float PlaybackTime(AudioSourceId owner) const override;
    // Pauses the whole device (ALC_SOFT_pause_device) when it can, else
    // every playing source; resuming restarts exactly what was paused.
    void SetPaused(bool paused) override;

private:
    struct Impl;
    // Takes an open device and its context and makes the one-shot voices.
    OpenAlAudioBackend(std::unique_ptr<Impl> impl, Options options);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
