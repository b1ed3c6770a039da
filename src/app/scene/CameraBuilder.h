#pragma once

#include "app/scene/ScenePieces.h"
#include "platform/scene/Scene.h"

namespace sr::app {

// The main camera (tagged "MainCamera") under its follow rig, which keeps a
// fixed offset from the player; the camera looks down on the store and
// carries the confetti of a won level, the shake (a failed run) and the
// blink of its post-processing volume (a full cart).
class CameraBuilder {
public:
    // Needs pieces.player.
    static void Build(platform::Scene& scene, const ScenePieces& pieces);
};

}  // namespace sr::app
