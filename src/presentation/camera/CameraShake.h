#pragma once

#include <glm/vec3.hpp>

#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace sr {

class CameraShakeRequested;

// Jitters the parent of its object (the camera under its follow rig) around
// the parent's rest place. Requests add intensity; every frame, after the
// ordinary updates, the parent is put at originalPosition plus a random
// point of the unit disc (in x and y) times the intensity, and the
// intensity then loses `decay` per second of unscaled time, so the shake
// runs on while the game is paused. At intensity 0 the parent sits exactly
// at originalPosition.
//
// The place is local to the parent's own parent: the rig above it follows
// the player, and the shake only adds its jitter to wherever the rig is.
class CameraShake final : public platform::Cloneable<CameraShake> {
public:
    // Intensity lost per second of unscaled time.
    float decay = 2.0f;
    float currentIntensity = 0.0f;
    // The parent's local position on creation (its rest place under the rig).
    glm::vec3 originalPosition{0.0f};

    // Adds `intensity`; requests in one frame add up. Any time.
    void Shake(float intensity);

    // Takes originalPosition (warns when the object has no parent) and subscribes.
    void Awake() override;
    // Places the parent and lets the intensity decay (after the frame's updates).
    void LateUpdate() override;

    // Shake(record.Intensity).
    void OnCameraShakeRequested(const CameraShakeRequested& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
