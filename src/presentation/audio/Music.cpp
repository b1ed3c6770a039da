/*
 * Drives the mute flag of a music source it finds on its own object and never starts or stops it.
 * The setting and the ad events both write that one flag, so the latest event decides.
 */
#include "presentation/audio/Music.h"

#include <string>

#include "foundation/events/FoundationRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/MusicSettingSavable.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace sr {

void Music::Awake() {
    audioSource = platform::Handle<platform::AudioSource>(gameObject().GetComponent<platform::AudioSource>());
    // Not fatal: the handlers check the handle at each use and do nothing without a source.
    if (!audioSource) {
        platform::Log::Warning("[Music] No audio source on " + std::string(GetName()) + "; there is no music to mute");
    }
    AdjustVolume();
    subscriptions_.Add<&Music::OnSavableChanged>(this);
    subscriptions_.Add<&Music::OnAdStarted>(this);
    subscriptions_.Add<&Music::OnAdFinished>(this);
}

void Music::AdjustVolume() {
    // Fetched at every use: a prefs reload replaces the savables.
    const bool on = GameSettings::Default().Get<MusicSettingSavable>().Value();
    if (platform::AudioSource* source = audioSource.Get()) source->mute = !on;
}

void Music::OnSavableChanged(const SavableChanged&) { AdjustVolume(); }

void Music::OnAdStarted(const AdStarted&) {
    if (platform::AudioSource* source = audioSource.Get()) source->mute = true;
}

// Reads the setting instead of simply unmuting, so music switched off in the settings stays silent
// after an ad.
void Music::OnAdFinished(const AdFinished&) { AdjustVolume(); }

}  // namespace sr
