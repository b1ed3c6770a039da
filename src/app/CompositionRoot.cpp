#include "app/CompositionRoot.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"

namespace sr::app {

void BuildSceneZero(platform::Scene& scene) {
    // The game's objects join here subsystem by subsystem, each from its own builder.
    scene.CreateObject("GameRoot");
}

void RegisterScenes() { platform::Engine::RegisterScene(0, &BuildSceneZero); }

}  // namespace sr::app
