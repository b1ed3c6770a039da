#pragma once

#include "app/scene/ScenePieces.h"
#include "platform/scene/Scene.h"

namespace sr::app {

// The level flow: the level manager with the authored levels (every usable
// CustomLevel under resources/Levels, in file-name order), its two curves and
// its played-levels size (resources/LevelFlow/), and the game controller
// with the joystick and the in-level group as its panel.
class LevelFlowBuilder {
public:
    // Built last: the level manager spawns the level on its first frame, and
    // the level joins the player, the cart and the arrow built before it.
    static void Build(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
