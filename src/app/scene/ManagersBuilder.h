#pragma once

#include "platform/scene/Scene.h"

namespace sr::app {

// The scene's services that nothing else is built on: the object pooler with
// the pack and dollar-text pools, the feedback manager with its placement,
// the vibrations manager, the back-key manager, the touch gestures and the
// daily activity.
class ManagersBuilder {
public:
    // Call first: the store's components reach these through their instances.
    static void Build(platform::Scene& scene);
};

}  // namespace sr::app
