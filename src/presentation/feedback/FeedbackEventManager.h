#pragma once

#include "platform/async/Routine.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "presentation/feedback/FeedbackEventType.h"

namespace sr {

class FeedbackPlacementData;

// Plays the sounds and asks for the vibrations of a feedback moment, with a
// 0.01 s cooldown between accepted requests. One per scene.
//
// A request is accepted only while no cooldown runs (canPlay); a request in
// the cooldown is dropped, not queued, whatever its moment. An accepted
// request plays every entry of its moment in the placement's order: first
// VibrationRequested with the entry's kind when vibrations are on, then the
// entry's clip on audioSource at the requested pitch when sound is on. The
// cooldown then runs 0.01 s of game time, also when nothing matched, so a
// stopped game clock lets one request through and drops the rest.
class FeedbackEventManager : public platform::Cloneable<FeedbackEventManager> {
public:
    // The manager of the current scene, set on creation.
    static inline platform::Handle<FeedbackEventManager> instance;

    // Seconds of game time between two accepted requests.
    static constexpr float CooldownSeconds = 0.01f;

    // Plays every entry of `feedbackEvent`; dropped while the cooldown runs.
    // The pitch stays on audioSource until the next accepted request with a
    // sound. Main thread, while the scene runs.
    void PlayFeedback(FeedbackEventType feedbackEvent, float pitch);

    // The cooldown: waits CooldownSeconds of game time, then lets requests
    // through again. Started by PlayFeedback; stops with the component.
    platform::Routine Reset();

    // Editor-set: the placement to play from; without one every request only
    // runs the cooldown.
    platform::Handle<FeedbackPlacementData> feedbackPlacementData;
    // The audio source on the same object, taken on creation; without one
    // entries only vibrate.
    platform::Handle<platform::AudioSource> audioSource;
    // No cooldown running.
    bool canPlay = true;

    // Sets instance and takes audioSource; warns once about missing parts.
    void Awake() override;
    // A cooldown cut short by deactivation would otherwise keep the manager
    // closed for good: routines do not survive deactivation.
    void OnDisable() override;
    // Clears instance when it is this manager.
    void OnDestroy() override;
};

}  // namespace sr
