#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sr {

// Keeps the camera at `offset` from the player every frame (its rotation is
// left alone) and plays the confetti of a won level. One per scene.
class CameraController final : public platform::Cloneable<CameraController> {
public:
    static inline platform::Handle<CameraController> instance;

    platform::Handle<platform::Transform> player;
    // Inactive until a win.
    platform::Handle<platform::GameObject> confetti;
    glm::vec3 offset{0.0f, 12.0f, -8.0f};

    CameraController() = default;

    // Shows the confetti and plays its feedback. Called by the level win.
    void PlayConfetii();

    void Awake() override;
    void Update() override;
};

}  // namespace sr
