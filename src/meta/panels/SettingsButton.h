#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"

namespace sr {

// The button that opens the settings screen (the home screen hides).
//
// Scene building: the object needs a graphic that the ray cast hits; it is
// named "SettingsButton" for the runner's tap.
class SettingsButton final : public platform::Cloneable<SettingsButton>, public platform::PointerClickHandler {
public:
    // Plays the click, then raises SettingsPanelRequested.
    void OnPointerClick(const platform::PointerEventData& event) override;
};

}  // namespace sr
