#pragma once

namespace platform {

class Scene;

// A per-scene engine service (the physics world, for one), created on first
// use and destroyed with its scene after every object is gone.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Once per physics step, after every component's FixedUpdate.
    virtual void FixedStep(Scene& scene) {}
    // Once per frame, after LateUpdate.
    virtual void LateFrame(Scene& scene) {}
};

}  // namespace platform
