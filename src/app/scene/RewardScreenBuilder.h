#pragma once

#include "app/scene/ScenePieces.h"

namespace platform {
class Scene;
class Transform;
}  // namespace platform

namespace sr::app {

// The reward panel that a full reward progress leads to after the summary:
// a collectible while one is left to unlock, else a sum of currency, with
// the ad claim, the plain claim and the late decline. And the reward
// progress bar, placed in the summary's window, which shakes while full.
class RewardScreenBuilder {
public:
    RewardScreenBuilder() = delete;

    // The reward panel; drawn under the currency display (as the summary is),
    // so the balance and the arriving coins show above its dimmed screen.
    // Needs pieces.canvas, pieces.currencyIcon and pieces.currencyPanel.
    static void Build(platform::Scene& scene, const ScenePieces& pieces);
    // The reward progress bar with its caption and shaking gift, centred at
    // `y` in `window`.
    static void BuildProgressBar(platform::Scene& scene, platform::Transform& window, float y);
};

}  // namespace sr::app
