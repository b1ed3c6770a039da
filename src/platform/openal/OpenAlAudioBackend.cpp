/*
 * Plays clips through OpenAL on two kinds of voice: a fixed pool shared by one-shots, and one
 * lasting source per owner for sounds started with Play. Both paths fetch an uploaded buffer from
 * a cache and hand it to Start, which sets the source up and plays it. Mute state is kept per
 * owner, apart from the voices, so volume changes and mutes can arrive in either order. Pausing
 * goes through the device when its extension is there, and otherwise through a list of the sources
 * that were paused.
 */
#include "platform/openal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// A pitch OpenAL accepts: it refuses negative ones, and a NaN would stick.
float SafePitch(float pitch) {
    // Tested first because std::max(NaN, 0.0f) would hand the NaN back.
    if (!std::isfinite(pitch)) return 1.0f;
    return std::max(pitch, 0.0f);
}

// Limits a volume to 0..1, so 1.7 becomes 1 and -0.2 becomes 0; NaN and infinities turn into
// silence rather than full gain.
float SafeVolume(float volume) {
    if (!std::isfinite(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

// Packs the slot into the high 32 bits and the generation into the low ones: slot 3, generation 2
// gives 0x0000000300000002. The cast must come before the shift, or a 32-bit slot would lose its
// bits.
std::uint64_t ClipKey(const ObjectRef& ref) { return static_cast<std::uint64_t>(ref.slot) << 32 | ref.generation; }

}  // namespace

struct OpenAlAudioBackend::Impl {
    struct Voice {
        ALuint source = 0;
        // 0 means no owner, so no source's mute or stop reaches the voice.
        AudioSourceId owner = 0;
        float volume = 1.0f;         // the gain when not muted
        std::uint64_t started = 0;   // play order, to pick the oldest to cut
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // Null means no device pause: SetPaused and Start then work source by source.
    LPALCDEVICEPAUSESOFT devicePause = nullptr;
    LPALCDEVICERESUMESOFT deviceResume = nullptr;

    // Sized once in the constructor and never empty, which FreeOneShot relies on.
    std::vector<Voice> oneShots;
    std::unordered_map<AudioSourceId, Voice> own;  // each source's own sound
    // Read by SetSourceSettings, so that a new volume does not make a muted source audible.
    std::unordered_map<AudioSourceId, bool> muted;
    // Uploaded sound per clip and file; 0: the clip has no playable sound.
    std::map<std::pair<std::uint64_t, std::string>, ALuint> buffers;
    std::uint64_t playCount = 0;
    bool paused = false;
    std::vector<ALuint> pausedSources;  // paused one by one (no device pause)

    // Several back ends may live at once (tests); AL calls go to the current context.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Paused counts as active: a paused one-shot is not handed out as free, and PlayingCount
    // includes it. A source that was never started, or has run out, is idle.
    static bool Active(ALuint source) {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING || state == AL_PAUSED;
    }

    bool IsMuted(AudioSourceId owner) const {
        const auto found = muted.find(owner);
        return found != muted.end() && found->second;
    }

    // Returns the clip's buffer, uploading it on first use. The file name is part of the key, so a
    // clip that switches to another file gets a new upload, while the old buffer stays cached
    // until the back end is destroyed.
    ALuint BufferFor(const AudioClip& clip) {
        const auto key = std::make_pair(ClipKey(clip.Ref()), clip.file);
        if (const auto found = buffers.find(key); found != buffers.end()) return found->second;
        ALuint buffer = 0;
        if (const WavFile* wav = clip.samples()) {
            // Clears any error left by an earlier call, so the check below concerns this upload
            // alone.
            alGetError();
            alGenBuffers(1, &buffer);
            alBufferData(buffer, wav->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, wav->samples.data(),
                         static_cast<ALsizei>(wav->samples.size() * sizeof(std::int16_t)), wav->sampleRate);
            if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
                Log::Warning("[Audio] " + clip.file + ": the device refused the sound (" +
                             std::to_string(error) + ")");
                alDeleteBuffers(1, &buffer);
                buffer = 0;
            }
        }
        // Failures are stored as 0 too, so a refused clip is neither uploaded nor warned about
        // again.
        buffers.emplace(key, buffer);
        return buffer;
    }

    // Sets up `voice` for `buffer` and starts it.
    void Start(Voice& voice, ALuint buffer, float pitch, float volume, bool loop, bool silent) {
        // OpenAL refuses to change the buffer of a playing or paused source, so a reused voice is
        // stopped first.
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(buffer));
        // Game sounds are not placed in space: at the listener, panned centre.
        alSourcei(voice.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(voice.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(voice.source, AL_PITCH, SafePitch(pitch));
        // The real volume is remembered even when starting silent; unmuting restores the gain from
        // it.
        voice.volume = SafeVolume(volume);
        alSourcef(voice.source, AL_GAIN, silent ? 0.0f : voice.volume);
        alSourcei(voice.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        // Counts up before storing, so the first sound gets 1 and a higher number always means a
        // later start.
        voice.started = ++playCount;
        alSourcePlay(voice.source);
        // Paused source by source: a sound started in the background waits too.
        if (paused && devicePause == nullptr) {
            // Pausing only takes hold on a playing source, hence play first, then pause. The
            // source ends up in AL_PAUSED, the state SetPaused(false) looks for.
            alSourcePause(voice.source);
            // A voice restarted during the same pause may already be listed; it is kept there
            // once.
            if (std::find(pausedSources.begin(), pausedSources.end(), voice.source) == pausedSources.end()) {
                pausedSources.push_back(voice.source);
            }
        }
    }

    // Returns the first idle voice, or the one started longest ago when all are active: with start
    // numbers 5, 3 and 4 the voice with 3 is cut. The caller's Start stops it before reuse.
    Voice& FreeOneShot() {
        Voice* oldest = &oneShots.front();
        for (Voice& voice : oneShots) {
            if (!Active(voice.source)) return voice;
            if (voice.started < oldest->started) oldest = &voice;
        }
        return *oldest;
    }

    // Runs `action` on the owner's one-shots and then on its own voice, if it has one. Voices that
    // have finished are visited as well, which does no harm to a stop or a gain change.
    void ForEachVoiceOf(AudioSourceId owner, const std::function<void(Voice&)>& action) {
        for (Voice& voice : oneShots) {
            if (voice.owner == owner && owner != 0) action(voice);
        }
        if (const auto found = own.find(owner); found != own.end()) action(found->second);
    }
};

std::shared_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const char* deviceName, Options options) {
    ALCdevice* device = alcOpenDevice(deviceName);
    if (device == nullptr) {
        Log::Info("[Audio] No sound device; the game runs without sound");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr) {
        // Nothing owns the device yet, so it has to be closed by hand on this path.
        alcCloseDevice(device);
        Log::Info("[Audio] The sound device cannot be used; the game runs without sound");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE) {
        impl->devicePause = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        impl->deviceResume = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
        // Pausing needs both functions. Only devicePause is tested later, so it is cleared when
        // either is missing; otherwise a resume could call a null pointer.
        if (impl->devicePause == nullptr || impl->deviceResume == nullptr) impl->devicePause = nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl), options));
}

bool OpenAlAudioBackend::Install(const char* deviceName) {
    std::shared_ptr<OpenAlAudioBackend> device = Open(deviceName);
    if (!device) return false;
    AudioOutput::SetBackend(std::move(device));
    return true;
}

std::shared_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int frequency, Options options) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        Log::Info("[Audio] OpenAL has no loopback device");
        return nullptr;
    }
    // Looked up on the null device because these functions are needed before any device is open.
    const auto openLoopback =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    const auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    if (device == nullptr || renderSamples == nullptr) {
        // The device may have opened although the render function is missing, so it still needs
        // closing.
        if (device != nullptr) alcCloseDevice(device);
        Log::Info("[Audio] OpenAL cannot open a loopback device");
        return nullptr;
    }
    // Key and value pairs ended by a single 0. Render depends on the stereo float format for the
    // size of its buffer.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,            frequency,       ALC_HRTF_SOFT,        ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr) {
        alcCloseDevice(device);
        Log::Info("[Audio] OpenAL refuses the loopback format");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = device;
    impl->context = context;
    impl->loopback = true;
    // The device pause functions are left null here, so a loopback device pauses source by source.
    impl->renderSamples = renderSamples;
    return std::shared_ptr<OpenAlAudioBackend>(new OpenAlAudioBackend(std::move(impl), options));
}

// Sources are created in the current context, so this one is made current first. At least one
// voice is made even when the options ask for 0.
OpenAlAudioBackend::OpenAlAudioBackend(std::unique_ptr<Impl> impl, Options options) : impl_(std::move(impl)) {
    impl_->MakeCurrent();
    impl_->oneShots.resize(std::max<std::size_t>(options.oneShotVoices, 1));
    for (Impl::Voice& voice : impl_->oneShots) alGenSources(1, &voice.source);
}

// The order matters: OpenAL will not delete a buffer that a source still uses, so sources go
// before buffers. The context is then released, destroyed, and only after that is its device
// closed.
OpenAlAudioBackend::~OpenAlAudioBackend() {
    impl_->MakeCurrent();
    for (Impl::Voice& voice : impl_->oneShots) alDeleteSources(1, &voice.source);
    for (auto& [owner, voice] : impl_->own) alDeleteSources(1, &voice.source);
    for (auto& [key, buffer] : impl_->buffers) {
        if (buffer != 0) alDeleteBuffers(1, &buffer);
    }
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(impl_->context);
    alcCloseDevice(impl_->device);
}

std::vector<float> OpenAlAudioBackend::Render(int frames) {
    if (!impl_->loopback || frames <= 0) return {};
    impl_->MakeCurrent();
    // Two floats per frame: 480 frames need 960 values.
    std::vector<float> mixed(static_cast<std::size_t>(frames) * 2);
    impl_->renderSamples(impl_->device, mixed.data(), frames);
    return mixed;
}

std::size_t OpenAlAudioBackend::PlayingCount() const {
    impl_->MakeCurrent();
    std::size_t count = 0;
    for (const Impl::Voice& voice : impl_->oneShots) count += Impl::Active(voice.source) ? 1 : 0;
    for (const auto& [owner, voice] : impl_->own) count += Impl::Active(voice.source) ? 1 : 0;
    return count;
}

bool OpenAlAudioBackend::paused() const { return impl_->paused; }

void OpenAlAudioBackend::PlayOneShot(const AudioClip& clip, float pitch, float volume, std::string_view source) {
    PlayOneShotFrom(0, clip, pitch, volume, source, false);
}

void OpenAlAudioBackend::PlayOneShotFrom(AudioSourceId owner, const AudioClip& clip, float pitch, float volume,
                                         std::string_view source, bool muted) {
    impl_->MakeCurrent();
    const ALuint buffer = impl_->BufferFor(clip);
    // Leaves before a voice is picked, so a clip without sound never cuts another one-shot.
    if (buffer == 0) return;
    // The caller's flag is the source's state now; later mutes reach the sound through it.
    if (owner != 0) impl_->muted[owner] = muted;
    Impl::Voice& voice = impl_->FreeOneShot();
    voice.owner = owner;
    impl_->Start(voice, buffer, pitch, volume, false, muted);
}

void OpenAlAudioBackend::Play(AudioSourceId owner, const AudioClip& clip, float pitch, float volume, bool loop,
                              bool muted) {
    impl_->MakeCurrent();
    impl_->muted[owner] = muted;
    const ALuint buffer = impl_->BufferFor(clip);
    // The owner's source is generated on its first Play and reused afterwards, so a new Play
    // replaces the sound already running on it.
    auto [found, created] = impl_->own.try_emplace(owner);
    Impl::Voice& voice = found->second;
    if (created) {
        voice.owner = owner;
        alGenSources(1, &voice.source);
    }
    // The owner's previous sound ends even though the new clip has nothing to play.
    if (buffer == 0) {
        alSourceStop(voice.source);
        return;
    }
    impl_->Start(voice, buffer, pitch, volume, loop, muted);
}

// Changes only the owner's own sound; its one-shots keep the pitch and volume they started with.
// Does nothing before the owner's first Play.
void OpenAlAudioBackend::SetSourceSettings(AudioSourceId owner, float pitch, float volume) {
    const auto found = impl_->own.find(owner);
    if (found == impl_->own.end()) return;
    impl_->MakeCurrent();
    Impl::Voice& voice = found->second;
    voice.volume = SafeVolume(volume);
    alSourcef(voice.source, AL_PITCH, SafePitch(pitch));
    // While muted the gain stays 0, and the new volume waits in voice.volume until the source is
    // unmuted.
    alSourcef(voice.source, AL_GAIN, impl_->IsMuted(owner) ? 0.0f : voice.volume);
}

void OpenAlAudioBackend::SetSourceMuted(AudioSourceId owner, bool muted) {
    impl_->MakeCurrent();
    impl_->muted[owner] = muted;
    impl_->ForEachVoiceOf(owner, [muted](Impl::Voice& voice) {
        alSourcef(voice.source, AL_GAIN, muted ? 0.0f : voice.volume);
    });
}

// A source stopped during a pause leaves the paused state, so resuming does not bring it back.
void OpenAlAudioBackend::StopSource(AudioSourceId owner) {
    impl_->MakeCurrent();
    impl_->ForEachVoiceOf(owner, [](Impl::Voice& voice) { alSourceStop(voice.source); });
}

void OpenAlAudioBackend::ReleaseSource(AudioSourceId owner) {
    // Must run while the voices still carry the owner, since that is how they are found.
    StopSource(owner);
    for (Impl::Voice& voice : impl_->oneShots) {
        // Detaches the pooled voices, so a later source given the same id cannot mute or stop
        // them.
        if (voice.owner == owner) voice.owner = 0;
    }
    if (const auto found = impl_->own.find(owner); found != impl_->own.end()) {
        // OpenAL may give a deleted source's name to a new one, so the name must not stay in the
        // resume list.
        std::erase(impl_->pausedSources, found->second.source);
        alDeleteSources(1, &found->second.source);
        impl_->own.erase(found);
    }
    impl_->muted.erase(owner);
}

bool OpenAlAudioBackend::IsPlaying(AudioSourceId owner) const {
    const auto found = impl_->own.find(owner);
    if (found == impl_->own.end()) return false;
    impl_->MakeCurrent();
    return Impl::Active(found->second.source);
}

// The position within the clip in seconds, 0 when nothing is active. It counts clip time, not
// elapsed time: at pitch 2, one second of playing advances it by about 2, and a looping sound
// starts over from 0.
float OpenAlAudioBackend::PlaybackTime(AudioSourceId owner) const {
    const auto found = impl_->own.find(owner);
    if (found == impl_->own.end()) return 0.0f;
    impl_->MakeCurrent();
    if (!Impl::Active(found->second.source)) return 0.0f;
    ALfloat seconds = 0.0f;
    alGetSourcef(found->second.source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::SetPaused(bool paused) {
    // A repeated call changes nothing, so the list of paused sources is built once per pause.
    if (paused == impl_->paused) return;
    impl_->MakeCurrent();
    impl_->paused = paused;
    // With the whole device halted, sources keep their own states, and sounds started meanwhile
    // wait without being listed.
    if (impl_->devicePause != nullptr) {
        (paused ? impl_->devicePause : impl_->deviceResume)(impl_->device);
        return;
    }
    if (paused) {
        auto pauseIfPlaying = [this](ALuint source) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // Finished or idle sources are left out, so resuming cannot start them again.
            if (state != AL_PLAYING) return;
            alSourcePause(source);
            impl_->pausedSources.push_back(source);
        };
        for (const Impl::Voice& voice : impl_->oneShots) pauseIfPlaying(voice.source);
        for (const auto& [owner, voice] : impl_->own) pauseIfPlaying(voice.source);
    } else {
        for (const ALuint source : impl_->pausedSources) {
            ALint state = AL_STOPPED;
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            // A source stopped or restarted meanwhile is not ours to resume.
            if (state == AL_PAUSED) alSourcePlay(source);
        }
        impl_->pausedSources.clear();
    }
}

}  // namespace platform
