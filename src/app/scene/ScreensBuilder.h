#pragma once

#include "app/scene/ScenePieces.h"

namespace platform {
class Scene;
}

namespace sr::app {

// The screens of scene 0 around a run: the level's heads-up display, the
// home screen, the currency display, settings and the privacy-policy gate.
// Each screen is a panel on a holder object with its content below it, built
// inactive and activated once its fields are set. They are laid on the canvas
// in drawing order, so a later screen covers an earlier one: the gate covers
// everything, settings cover home.
class ScreensBuilder {
public:
    ScreensBuilder() = delete;

    // The in-level display (score, level number, home button, the hint); under the shop.
    static void BuildLevelHud(platform::Scene& scene, const ScenePieces& pieces);
    // Home, currency, settings and the policy gate; above the shop. Hands on
    // the currency display's icon.
    static void BuildMenus(platform::Scene& scene, ScenePieces& pieces);
};

}  // namespace sr::app
