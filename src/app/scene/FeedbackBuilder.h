#pragma once

#include "app/scene/ScenePieces.h"

namespace platform {
class Scene;
}

namespace sr::app {

// The feedback graphics of scene 0 that float over the store: the "+N" of
// every score gain, popping up over the place where it was gained.
class FeedbackBuilder {
public:
    FeedbackBuilder() = delete;

    // The score popups, on the whole canvas (positions are measured from its
    // centre) and above every screen, so a win's popup shows over the level
    // summary opening beneath it. After the HUD, which makes the canvas.
    static void BuildScorePopups(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
