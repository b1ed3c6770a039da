#pragma once

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// The developer switch between the ad network and the simulated ad screens
// (FakeAdsSavable in the settings, kept across runs).
//
// Scene building: an object named "FakeAdsToggle" with a graphic, a Toggle
// and this component.
class FakeAdsToggle final : public platform::Cloneable<FakeAdsToggle> {
public:
    // The toggle on the same object, taken on creation.
    platform::Handle<platform::Toggle> toggle;

    // Takes the toggle, shows the stored setting on it without notifying,
    // and listens to its changes.
    void Awake() override;
    void OnDestroy() override;

    // Stores `isOn` as FakeAdsSavable.
    void OnValueChanged(bool isOn);

private:
    platform::UiEvent<bool>::Token changeToken = 0;
};

}  // namespace sr
