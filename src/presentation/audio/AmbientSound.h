#pragma once

#include "foundation/events/Subscriptions.h"
#include "platform/async/Routine.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace sr {

class SavableChanged;
class AdStarted;
class AdFinished;

// Loops one ambient clip without a seam: each play starts
// `transitionDuration` seconds of game time before the previous one ends,
// so consecutive plays overlap by that much (a loop point would click on a
// noise bed). The wait follows the game clock: it stops while the time
// scale is 0. Muted while AudioSettingSavable is off, and from AdStarted
// until the next AdFinished; muted plays keep running silently.
//
// For the composition root: one object per scene (e.g. "AmbientSound")
// carrying, in this order, an AudioSource with playOnAwake = false and a
// volume to taste (about 0.4), then this component with audioClip = the
// "Sounds/AmbientStore" asset. The loop starts in the component's first frame.
class AmbientSound final : public platform::Cloneable<AmbientSound> {
public:
    // The ambient clip; the loop ends when it is missing.
    platform::Handle<platform::AudioClip> audioClip;
    // Seconds by which consecutive plays overlap. The clip must be longer:
    // with a clip no longer than this the plays follow back to back instead
    // (one warning).
    float transitionDuration = 2.0f;
    // The source on this object, taken on creation (added when missing).
    platform::Handle<platform::AudioSource> audioSource;

    // Applies the sound setting: mute = not AudioSettingSavable.
    void AdjustVolume();
    // Re-applies the setting, whatever changed.
    void OnSavableChanged(const SavableChanged& record);
    // Mutes the ambience for the length of the ad.
    void OnAdStarted(const AdStarted& record);
    // Re-applies the setting, whatever the ad's type, result or placement.
    void OnAdFinished(const AdFinished& record);

    // The loop: play the clip once, wait its length less the overlap, again;
    // ends when the clip is missing or has no sound. Started by Start; stops
    // with the object.
    platform::Routine Loop();

    // Takes the source, applies the setting, subscribes.
    void Awake() override;
    // Starts Loop.
    void Start() override;

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
