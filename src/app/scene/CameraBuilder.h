#pragma once

#include "app/scene/ScenePieces.h"
#include "platform/scene/Scene.h"

namespace sr::app {

// The main camera (tagged "MainCamera"), following the player at a fixed
// offset and looking down on the store, with the confetti of a won level.
class CameraBuilder {
public:
    // Needs pieces.player.
    static void Build(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
