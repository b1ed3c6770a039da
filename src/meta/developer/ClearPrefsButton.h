#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"

namespace sr {

// Wipes every stored value (progress, settings, the policy acceptance,
// developer mode itself, the hint and rating flags) and reloads the scene,
// so the game comes back as on its first launch.
//
// Scene building: an object named "ClearPrefsButton" with a graphic and this component.
class ClearPrefsButton final : public platform::Cloneable<ClearPrefsButton>, public platform::PointerClickHandler {
public:
    // Prefs::DeleteAll, flushed, then the active scene is reloaded.
    void OnPointerClick(const platform::PointerEventData& event) override;
};

}  // namespace sr
