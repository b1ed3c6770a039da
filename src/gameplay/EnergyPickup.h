#pragma once

#include "platform/scene/Component.h"

namespace sr {

// An energy pickup lying in the store, turning without end. The first body
// to bump into it refills a quarter of the energy bar, gives the player a
// one-second booster and plays its feedback; then the pickup is destroyed.
class EnergyPickup final : public platform::Cloneable<EnergyPickup> {
public:
    EnergyPickup() = default;

    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

private:
    // Taken already: a second collider of the same body may touch it in the
    // same physics step, before the destruction at the end of the frame.
    bool taken_ = false;
};

}  // namespace sr
