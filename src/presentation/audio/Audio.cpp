/*
 * Shared base of the event sounds: Awake adds a source and ties its mute flag to the sound setting
 * and to ads, and Play sends one clip to it. Play does not look at the setting; a muted source
 * still receives its plays.
 */
#include "presentation/audio/Audio.h"

#include <cassert>
#include <string>

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "platform/core/Random.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void Audio::Awake() {
    // A source of its own: the object may carry others (music, another player).
    audioSource = platform::Handle<platform::AudioSource>(&gameObject().AddComponent<platform::AudioSource>());
    AdjustVolume();
    subscriptions_.Add<&Audio::OnSavableChanged>(this);
    subscriptions_.Add<&Audio::OnAdStarted>(this);
    subscriptions_.Add<&Audio::OnAdFinished>(this);
}

void Audio::Play(int index) {
    if (audioClips.empty()) return;
    const int count = static_cast<int>(audioClips.size());
    // Stops builds with assertions on; where NDEBUG removes it, the check below still keeps the
    // bad index from reaching the vector.
    assert(index < count && "Audio::Play index past the end of audioClips");
    if (index >= count) {
        platform::Log::Warning("[Audio] " + std::string(GetName()) + ": clip " + std::to_string(index) +
                               " asked of " + std::to_string(count) + "; nothing played");
        return;
    }
    // The lookup below relies on the integer Range leaving out count. A draw that lands on an
    // empty slot plays nothing and is not repeated.
    if (index < 0) index = platform::Random::Range(0, count);
    const platform::AudioClip* clip = audioClips[static_cast<std::size_t>(index)].Get();
    if (clip == nullptr) return;
    platform::AudioSource* source = audioSource.Get();
    if (source == nullptr) return;
    // A pitchVariation of 0.1 gives pitches from 0.9 to 1.1; the default 0 keeps it at 1.
    source->pitch = 1.0f + platform::Random::Range(-pitchVariation, pitchVariation);
    source->volume = volume;
    source->PlayOneShot(*clip);
}

void Audio::AdjustVolume() {
    // Fetched at every use: a prefs reload replaces the savables.
    const bool on = GameSettings::Default().Get<AudioSettingSavable>().Value();
    if (platform::AudioSource* source = audioSource.Get()) source->mute = !on;
}

void Audio::OnSavableChanged(const SavableChanged&) { AdjustVolume(); }

void Audio::OnAdStarted(const AdStarted&) {
    if (platform::AudioSource* source = audioSource.Get()) source->mute = true;
}

void Audio::OnAdFinished(const AdFinished&) { AdjustVolume(); }

}  // namespace sr
