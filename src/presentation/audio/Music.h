#pragma once

#include "foundation/events/Subscriptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace sr {

class SavableChanged;
class AdStarted;
class AdFinished;

// Mutes and unmutes the music source on its object; the source itself
// holds the clip and plays it (loop and play-on-awake are its settings).
// Muted while MusicSettingSavable is off, and from AdStarted until the next
// AdFinished; muting leaves the music running, so it goes on from where it
// is when heard again.
//
// For the composition root: one object per scene (e.g. "Music") carrying,
// in this order, an AudioSource with clip = the "Sounds/MusicLoop" asset,
// loop = true, playOnAwake = true and a volume to taste (about 0.5 sits under
// the effects), then this component. The window build selects the sound
// device (OpenAlAudioBackend::Install); headless runs keep the music untraced.
class Music final : public platform::Cloneable<Music> {
public:
    // The source already on this object, taken on creation.
    platform::Handle<platform::AudioSource> audioSource;

    // Applies the music setting: mute = not MusicSettingSavable.
    void AdjustVolume();
    // Re-applies the setting, whatever changed.
    void OnSavableChanged(const SavableChanged& record);
    // Mutes the music for the length of the ad.
    void OnAdStarted(const AdStarted& record);
    // Re-applies the setting, whatever the ad's type, result or placement.
    void OnAdFinished(const AdFinished& record);

    // Takes the source (one warning when there is none), applies the
    // setting and subscribes to SavableChanged, AdStarted and AdFinished.
    void Awake() override;

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
