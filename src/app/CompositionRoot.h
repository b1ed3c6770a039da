#pragma once

namespace platform {
class Scene;
}

namespace sr::app {

// Builds scene 0: every object and component of the game, their editor
// fields and the design data they load. The engine calls it at start-up and
// on every reload.
void BuildSceneZero(platform::Scene& scene);

// Registers the scene builders with the engine.
void RegisterScenes();

}  // namespace sr::app
