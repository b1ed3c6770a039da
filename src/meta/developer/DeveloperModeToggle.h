#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"

namespace sr {

// The hidden spot that switches developer mode: `requiredClicksCount` taps
// in a row, each within `timeout` seconds (unscaled) of the one before. The
// tap that completes a row is also the first of the next row, so tapping on
// switches again after requiredClicksCount - 1 more taps. Every switch, on
// or off, opens the developer panel.
//
// Scene building: an object named "DeveloperModeToggle" with a graphic that
// the ray cast hits (it may be fully transparent) and this component.
class DeveloperModeToggle final : public platform::Cloneable<DeveloperModeToggle>,
                                  public platform::PointerClickHandler {
public:
    // Taps needed in a row.
    int requiredClicksCount = 5;
    // Longest gap between two taps of a row, in seconds.
    float timeout = 0.4f;
    // Taps counted in the current row.
    int counter = 0;
    // Unscaled time of the previous tap.
    float lastClicked = 0.0f;

    // Counts the tap into the current row, or starts a new row when the gap
    // was too long; then remembers the time of this tap.
    void OnClick();
    // One more tap in the row; a completed row switches the mode and counts
    // as the first tap of the next.
    void IncrementCounter();
    // This tap starts a new row.
    void ResetCounter();
    // Flips DeveloperModeSavable and raises DeveloperPanelRequested.
    void ToggleDeveloperMode();

    void OnPointerClick(const platform::PointerEventData& event) override;
};

}  // namespace sr
