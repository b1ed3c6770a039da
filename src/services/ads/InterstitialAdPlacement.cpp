/*
 * Spaces interstitials out with a single countdown: frames lower it, a request restarts it, and ad
 * answers extend or clear it. It is tested only when a level transition finishes, so running out
 * shows nothing by itself.
 */
#include "services/ads/InterstitialAdPlacement.h"

#include <algorithm>

#include "foundation/persistence/GameState.h"
#include "foundation/persistence/LevelIndexSavable.h"
#include "platform/scene/Engine.h"
#include "platform/time/Time.h"

namespace sr {

void InterstitialAdPlacement::Awake() {
    timer = platform::Engine::carry().Take(TimeLeft).value_or(initialInterval);
    subscriptions_.Add<&InterstitialAdPlacement::OnLevelTransitionFinished>(this);
    subscriptions_.Add<&InterstitialAdPlacement::OnAdFinished>(this);
}

void InterstitialAdPlacement::Update() { timer -= platform::Time::unscaledDeltaTime(); }

void InterstitialAdPlacement::OnDestroy() {
    platform::Engine::carry().Set(TimeLeft, timer);
}

bool InterstitialAdPlacement::ShouldShow() {
    return GameState::Default().Get<LevelIndexSavable>().Value() >= minLevelIndex && timer <= 0.0f;
}

void InterstitialAdPlacement::Show(const std::string& sourceId) {
    // Set before the request is raised, because an answer can arrive while Raise is still running;
    // set afterwards, it would overwrite the zero that a failed ad leaves for a quick retry.
    timer = repeatedInterval;
    AdRequested::Raise(AdType::Interstitial, sourceId);
}

void InterstitialAdPlacement::OnLevelTransitionFinished(const LevelTransitionFinished&) {
    if (ShouldShow()) Show(std::string(AdSourceId));
}

void InterstitialAdPlacement::OnAdFinished(const AdFinished& record) {
    const bool watched = record.AdResult == AdResult::Watched;
    if (record.AdType == AdType::Interstitial) {
        timer = watched ? std::max(timer, repeatedInterval) : 0.0f;
    } else if (watched) {
        // Only ever lengthens the wait: with 5 seconds left it becomes 20, with 45 left it stays
        // 45.
        timer = std::max(timer, afterRewardedInterval);
    }
}

}  // namespace sr
