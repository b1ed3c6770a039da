#pragma once

#include "foundation/events/Subscriptions.h"
#include "platform/async/Routine.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace sr {

class AddEnergy;
class LevelStartRequested;
class ReviveUsed;

// The run's energy, shown on a slider. Full energy for upgrade level L is
// E(L) = 0.8 + 0.25 L (single precision throughout, as the drain cadence
// depends on it). Filled at LevelStartRequested, drained by the player's
// driving, refilled by pickups up to E(L); the run fails below -0.1. A paid
// revive (ReviveUsed) fills it again and shows the bar. One per level scene,
// reached through `instance`.
class EnergyBar final : public platform::Cloneable<EnergyBar> {
public:
    static inline platform::Handle<EnergyBar> instance;

    platform::Handle<platform::Slider> slider;
    // The bar's fill, hidden when energy is nearly gone.
    platform::Handle<platform::GameObject> fillArea;
    platform::Handle<platform::Text> lowEnergyText;
    float current = 1.0f;
    float startEnergy = 0.8f;

    EnergyBar() = default;

    // E(L) for upgrade level `level`.
    static float FullEnergyFor(int level, float startEnergy = 0.8f);
    // E(L) for the saved energy level.
    float FullEnergy() const;

    // Drains 0.01 x `multiplier`. Called by the player.
    void Decrease(float multiplier);
    // Adds `fraction` of the bar's maximum, up to the maximum. Called by energy pickups.
    void Add(float fraction);
    // The bar's shake, played twice.
    void EnergyBarAnimation();
    // Shows the warning text for about two seconds.
    void LowEnergyTextAnimation();

    void OnLevelStartRequested(const LevelStartRequested& record);
    void IncreaseEnergy(const AddEnergy& record);
    void OnReviveUsed(const ReviveUsed& record);

    void Awake() override;

private:
    // Fills the run's energy and the bar to E(L), the fill shown.
    void Refill();
    static platform::Routine LowEnergyText(platform::Handle<platform::Text> text);
    Subscriptions subscriptions_;
};

}  // namespace sr
