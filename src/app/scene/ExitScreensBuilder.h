#pragma once

#include "app/scene/ScenePieces.h"

namespace platform {
class Scene;
}

namespace sr::app {

// The screens on the ways out of a level: the summary after a completed
// level, the revive offer after a failed one, and the transition cover that
// hides the reload between levels. Built after the other screens (the
// summary's coins fly to the currency display); the summary and the revive
// offer are then drawn under the currency display, so the balance shows
// above their dimmed backdrop, and the cover above everything.
class ExitScreensBuilder {
public:
    ExitScreensBuilder() = delete;

    // Summary and revive offer; needs pieces.currencyIcon.
    static void BuildOffers(platform::Scene& scene, const ScenePieces& pieces);
    // The transition cover, on top of every screen.
    static void BuildTransition(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
