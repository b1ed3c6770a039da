/*
 * Gates feedback requests through canPlay: PlayFeedback closes it, walks the placement entries
 * that match the moment, and starts the Reset routine that reopens it. OnDisable reopens it too,
 * because a pending routine would not get there. The vibration and sound settings are read for
 * each matching entry, so a change made while the entries are walked counts from the next check
 * on.
 */
#include "presentation/feedback/FeedbackEventManager.h"

#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/AudioSettingSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/VibrationsSettingSavable.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "presentation/feedback/FeedbackPlacementData.h"

namespace sr {

void FeedbackEventManager::Awake() {
    instance = platform::Handle<FeedbackEventManager>(this);
    audioSource = platform::Handle<platform::AudioSource>(gameObject().GetComponent<platform::AudioSource>());
    if (!feedbackPlacementData) {
        platform::Log::Warning("[FeedbackEventManager] No feedback placement data is set; feedback plays nothing");
    }
    if (!audioSource) {
        platform::Log::Warning("[FeedbackEventManager] No audio source on " + std::string(GetName()) +
                               "; feedback sounds are not played");
    }
}

void FeedbackEventManager::OnDisable() { canPlay = true; }

void FeedbackEventManager::OnDestroy() {
    // Another manager may have taken instance in its own Awake before this one is destroyed; the
    // comparison leaves that one registered.
    if (instance.Ref() == Ref()) instance = nullptr;
}

void FeedbackEventManager::PlayFeedback(FeedbackEventType feedbackEvent, float pitch) {
    if (!canPlay) return;
    // Closed before any record is raised, so a listener that calls PlayFeedback while the entries
    // are walked is dropped instead of recursing.
    canPlay = false;

    if (const FeedbackPlacementData* placement = feedbackPlacementData.Get()) {
        // Settings are fetched at every use: a prefs reload replaces the savables.
        SavableSet& settings = GameSettings::Default();
        // A listener may edit the placement or raise more feedback; walk a copy.
        const std::vector<FeedbackEventData> entries = placement->feedbacks;
        for (const FeedbackEventData& entry : entries) {
            if (entry.feedbackEventType != feedbackEvent) continue;
            if (settings.Get<VibrationsSettingSavable>().Value()) VibrationRequested::Raise(entry.vibrationType);
            const platform::AudioClip* clip = entry.audioClip.Get();
            // A missing clip or muted sound skips only the sound; the vibration for this entry has
            // already been handled above.
            if (clip == nullptr || !settings.Get<AudioSettingSavable>().Value()) continue;
            if (platform::AudioSource* source = audioSource.Get()) {
                source->pitch = pitch;
                source->PlayOneShot(*clip);
            }
        }
    }

    // An inactive manager cannot run the cooldown; it must not stay closed.
    if (!StartRoutine(Reset(), "FeedbackEventManager.Reset").Valid()) canPlay = true;
}

platform::Routine FeedbackEventManager::Reset() {
    co_await platform::WaitForSeconds(CooldownSeconds);
    canPlay = true;
}

}  // namespace sr
