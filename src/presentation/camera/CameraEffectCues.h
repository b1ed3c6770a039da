#pragma once

#include "foundation/events/Subscriptions.h"
#include "platform/scene/Component.h"

namespace sr {

class CartFull;
class LevelFinished;

// The moments the camera reacts to: a failed run shakes it (the energy ran
// out with the goods still in the cart), a cart that has just filled up
// flashes it (time to go to the checkout). Raises the camera requests; the
// shake and the blink do the rest.
class CameraEffectCues final : public platform::Cloneable<CameraEffectCues> {
public:
    // The shake's intensity for a failed run (world units at its start).
    float failedRunShake = 0.6f;

    void Awake() override;

    void OnLevelFinished(const LevelFinished& record);
    void OnCartFull(const CartFull& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
