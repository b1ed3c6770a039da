#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"

namespace sr {

// A developer button that opens the ad SDK's diagnostics screen.
//
// Scene building: an object named "AppLovinDebugButton" with a graphic and
// this component.
class AppLovinDebugButton final : public platform::Cloneable<AppLovinDebugButton>,
                                  public platform::PointerClickHandler {
public:
    // Asks the SDK to show its mediation debugger.
    void OnPointerClick(const platform::PointerEventData& event) override;
};

}  // namespace sr
