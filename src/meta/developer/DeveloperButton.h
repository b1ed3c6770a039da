#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"

namespace sr {

// The home screen's way into the developer panel, shown only in developer
// mode (with a DeveloperModeVisibility beside it). Plays no click.
//
// Scene building: an object named "DeveloperButton" with a graphic and this component.
class DeveloperButton final : public platform::Cloneable<DeveloperButton>, public platform::PointerClickHandler {
public:
    // Raises DeveloperPanelRequested.
    void OnPointerClick(const platform::PointerEventData& event) override;
};

}  // namespace sr
