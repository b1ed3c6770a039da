#pragma once

#include <string>
#include <string_view>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneCarry.h"

namespace sr {

// Decides when an interstitial is shown between levels: after a level
// transition, from level index minLevelIndex on, once `timer` has run out.
// The timer starts at initialInterval and runs down in unscaled time, so a
// paused game keeps counting; it may go below zero. Every AdFinished moves
// it, whatever its source id: a shown interstitial waits at least
// repeatedInterval, a failed one lets the next transition try again, a
// watched rewarded ad postpones the next interstitial by at least
// afterRewardedInterval.
//
// The scene is rebuilt for every level, and the transition that offers the
// interstitial ends a quarter of a second into the new scene; a timer that
// restarted with each scene would never run out. So the countdown belongs
// to the session: a placement leaves the time left in the engine's scene
// carry when it goes, and the next one takes it over (the first of the
// process, or after Engine::Shutdown, starts at initialInterval).
//
// Scene building: one object "InterstitialAdPlacement" with this
// component; the defaults below are the designed intervals (see InstallAds).
class InterstitialAdPlacement final : public platform::Cloneable<InterstitialAdPlacement> {
public:
    // The source id of its requests.
    static constexpr std::string_view AdSourceId = "LevelTransition";
    // In the scene carry: the seconds the last placement had left.
    static constexpr platform::CarryKey<float> TimeLeft{"InterstitialAdPlacement.timeLeft"};

    int minLevelIndex = 4;
    float initialInterval = 30.0f;
    float repeatedInterval = 60.0f;
    float afterRewardedInterval = 20.0f;
    // Seconds left before an interstitial may be shown.
    float timer = 0.0f;

    // timer = what the previous placement of the session left (taken from
    // the carry), else initialInterval; subscribes to LevelTransitionFinished
    // and AdFinished.
    void Awake() override;
    // Counts timer down by the frame's unscaled time.
    void Update() override;
    // Leaves the time left in the carry for the next placement.
    void OnDestroy() override;

    // LevelIndexSavable >= minLevelIndex and timer <= 0. Any time on the main thread.
    bool ShouldShow();
    // timer = repeatedInterval, then raises AdRequested(Interstitial, sourceId).
    void Show(const std::string& sourceId);

    // Show(AdSourceId) when ShouldShow.
    void OnLevelTransitionFinished(const LevelTransitionFinished& record);
    void OnAdFinished(const AdFinished& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
