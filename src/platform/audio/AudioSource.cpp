#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"

namespace platform {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) const {
    if (mute || !isActiveAndEnabled()) return;
    AudioOutput::PlayOneShot(clip, pitch, volume * volumeScale, GetName());
}

}  // namespace platform
