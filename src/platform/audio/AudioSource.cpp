/*
 * Turns a source's fields and calls into back-end requests keyed by Id(). Play and LateUpdate
 * finish with Push, which records the pitch, volume and mute last handed over, so LateUpdate sends
 * only differences. Without a back end, one-shots are still announced through AudioOutput.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace platform {

AudioSourceId AudioSource::Id() const {
    const ObjectRef ref = Ref();
    // The slot fills the high 32 bits: slot 2, generation 3 gives 0x200000003.
    return static_cast<AudioSourceId>(ref.slot) << 32 | ref.generation;
}

void AudioSource::Push() const {
    pushedPitch_ = pitch;
    pushedVolume_ = volume;
    pushedMute_ = mute;
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) const {
    if (!isActiveAndEnabled()) return;
    // A muted one-shot still runs in the back end, so unmuting while it
    // lasts brings it back as it would have been.
    if (AudioBackend* device = AudioOutput::backend(); device != nullptr && mute != pushedMute_) {
        device->SetSourceMuted(Id(), mute);
        // Recorded here so LateUpdate does not send the same change again.
        pushedMute_ = mute;
    }
    // A volume of 0.5 with a scale of 0.5 plays at 0.25.
    AudioOutput::PlayOneShotFrom(Id(), clip, pitch, volume * volumeScale, GetName(), mute);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    const AudioClip* sound = clip.Get();
    AudioBackend* device = AudioOutput::backend();
    if (sound == nullptr || device == nullptr) return;
    device->SetSourceMuted(Id(), mute);
    device->Play(Id(), *sound, pitch, volume, loop, mute);
    Push();
}

void AudioSource::Stop() {
    if (AudioBackend* device = AudioOutput::backend()) device->StopSource(Id());
}

bool AudioSource::isPlaying() const {
    const AudioBackend* device = AudioOutput::backend();
    return device != nullptr && device->IsPlaying(Id());
}

float AudioSource::time() const {
    const AudioBackend* device = AudioOutput::backend();
    return device != nullptr ? device->PlaybackTime(Id()) : 0.0f;
}

void AudioSource::Start() {
    if (playOnAwake && clip.Get() != nullptr) Play();
}

void AudioSource::LateUpdate() {
    AudioBackend* device = AudioOutput::backend();
    // Returning before Push keeps the difference pending, so it is sent once a back end is
    // installed.
    if (device == nullptr) return;
    if (mute != pushedMute_) device->SetSourceMuted(Id(), mute);
    if (pitch != pushedPitch_ || volume != pushedVolume_) device->SetSourceSettings(Id(), pitch, volume);
    Push();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    if (AudioBackend* device = AudioOutput::backend()) device->ReleaseSource(Id());
}

}  // namespace platform
