#pragma once

#include "app/scene/ScenePieces.h"

namespace platform {
class Scene;
}

namespace sr::app {

// Scene 0's developer mode: the hidden spot and the developer button on the
// home screen, the developer panel, the backpack test room (its panel and
// its corner of the world) and the frame-rate readout.
class DeveloperBuilder {
public:
    DeveloperBuilder() = delete;

    // The spot over the home screen's logo that switches developer mode (5
    // taps, each within 0.4 s of the last) and the developer button beside the
    // settings button. Call after the home screen exists.
    static void BuildHomeSpots(platform::Scene& scene, const ScenePieces& pieces);
    // The developer panel and the backpack room; drawn over the home screen.
    static void BuildPanels(platform::Scene& scene, const ScenePieces& pieces);
    // The frame-rate readout, over every screen; shown in developer mode only.
    static void BuildFrameCounter(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
