/*
 * Plays an ambient clip over and over from a coroutine, and mutes its source by the sound setting
 * and around ads. Awake secures the source before Start launches Loop, which plays on it. The
 * handlers touch only the mute flag, so Loop keeps its timing whether or not anything is heard.
 */
#include "presentation/audio/AmbientSound.h"

#include <string>

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void AmbientSound::Awake() {
    platform::AudioSource* source = gameObject().GetComponent<platform::AudioSource>();
    if (source == nullptr) {
        // Loop starts the plays, so a source added here must not start by itself; one already
        // present keeps its own settings.
        source = &gameObject().AddComponent<platform::AudioSource>();
        source->playOnAwake = false;
    }
    audioSource = platform::Handle<platform::AudioSource>(source);
    AdjustVolume();
    subscriptions_.Add<&AmbientSound::OnSavableChanged>(this);
    subscriptions_.Add<&AmbientSound::OnAdStarted>(this);
    subscriptions_.Add<&AmbientSound::OnAdFinished>(this);
}

void AmbientSound::Start() { StartRoutine(Loop(), "AmbientSound.Loop"); }

platform::Routine AmbientSound::Loop() {
    bool warnedShort = false;
    while (true) {
        // Read again on each pass: a clip swapped at run time is used from the next play, while a
        // cleared one ends the loop for good.
        const platform::AudioClip* clip = audioClip.Get();
        if (clip == nullptr) co_return;
        const float length = clip->length();
        // A clip without sound would restart every frame; the clip warned already.
        if (length <= 0.0f) co_return;
        if (platform::AudioSource* source = audioSource.Get()) source->PlayOneShot(*clip);
        // A 30 s clip with the default 2 s overlap waits 28 s. A 1.5 s clip would give -0.5 s, so
        // it waits its full 1.5 s instead.
        float wait = length - transitionDuration;
        if (wait <= 0.0f) {
            if (!warnedShort) {
                platform::Log::Warning("[AmbientSound] " + std::string(clip->GetName()) + " (" +
                                       std::to_string(length) + " s) is not longer than the transition (" +
                                       std::to_string(transitionDuration) + " s); plays follow back to back");
                warnedShort = true;
            }
            wait = length;
        }
        co_await platform::WaitForSeconds(wait);
    }
}

void AmbientSound::AdjustVolume() {
    // Fetched at every use: a prefs reload replaces the savables.
    const bool on = GameSettings::Default().Get<AudioSettingSavable>().Value();
    if (platform::AudioSource* source = audioSource.Get()) source->mute = !on;
}

void AmbientSound::OnSavableChanged(const SavableChanged&) { AdjustVolume(); }

void AmbientSound::OnAdStarted(const AdStarted&) {
    if (platform::AudioSource* source = audioSource.Get()) source->mute = true;
}

void AmbientSound::OnAdFinished(const AdFinished&) { AdjustVolume(); }

}  // namespace sr
