#pragma once

#include <vector>

#include "foundation/events/Subscriptions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace sr {

class SavableChanged;
class AdStarted;
class AdFinished;

// A one-shot player of a list of clips, with a source of its own on its
// object. Each subclass plays a random clip of the list when its event comes.
//
// Lifecycle: Awake (the creation step) adds the source, applies the sound
// setting and subscribes to SavableChanged, AdStarted and AdFinished;
// subclasses run it first, then subscribe to their own event through the
// same subscriptions, which end with the component.
//
// Muting: the source is muted while AudioSettingSavable is off, and from
// AdStarted until the next AdFinished; any SavableChanged or AdFinished
// re-applies the setting, so sound may return before an ad closes.
//
// For the composition root: the subclasses may share one object (each adds
// its own source); their clips are the "Sounds/..." assets, e.g. Coin for
// CurrencyChangedAudio, LevelWon for LevelCompletedAudio, UpgradeBought for
// CollectibleUnlockedAudio and RewardPanelRequestedAudio, ButtonClick for
// CollectionElementFeaturedAudio, Confetti for LevelSummaryStartedAudio.
class Audio : public platform::Component {
public:
    // Editor-set; empty slots are skipped silently.
    std::vector<platform::Handle<platform::AudioClip>> audioClips;
    // The source volume used for each play.
    float volume = 1.0f;
    // The largest random deviation of the pitch from 1.
    float pitchVariation = 0.0f;
    // Added to the component's own object on creation.
    platform::Handle<platform::AudioSource> audioSource;

    // Plays clip `index` once (one-shot: overlapping plays allowed), or a
    // random clip when `index` < 0, at pitch 1 ± pitchVariation and at
    // `volume`. Nothing when the list is empty or the slot is empty. An index
    // at or past the end is a caller error: asserted, then ignored with a warning.
    void Play(int index);

    // Applies the sound setting to the source: mute = not AudioSettingSavable.
    void AdjustVolume();

    // Re-applies the setting, whatever changed.
    void OnSavableChanged(const SavableChanged& record);
    // Mutes the source for the length of the ad.
    void OnAdStarted(const AdStarted& record);
    // Re-applies the setting, whatever the ad's type, result or placement.
    void OnAdFinished(const AdFinished& record);

    // The creation step (see above).
    void Awake() override;

protected:
    Audio() = default;
    Audio(const Audio& other) = default;
    Subscriptions subscriptions_;
};

}  // namespace sr
