/*
 * Counts quick successive taps and flips the stored developer mode when a row is complete.
 */
#include "meta/developer/DeveloperModeToggle.h"

#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/DeveloperModeSavable.h"
#include "foundation/persistence/GameSettings.h"
#include "platform/time/Time.h"

namespace sr {

void DeveloperModeToggle::OnPointerClick(const platform::PointerEventData&) { OnClick(); }

void DeveloperModeToggle::OnClick() {
    const float now = platform::Time::unscaledTime();
    // A gap of exactly timeout starts a new row. For the very first tap both branches leave the
    // counter at 1.
    if (timeout > now - lastClicked) {
        IncrementCounter();
    } else {
        ResetCounter();
    }
    lastClicked = now;
}

void DeveloperModeToggle::IncrementCounter() {
    counter += 1;
    if (counter >= requiredClicksCount) {
        counter = 1;
        ToggleDeveloperMode();
    }
}

void DeveloperModeToggle::ResetCounter() { counter = 1; }

void DeveloperModeToggle::ToggleDeveloperMode() {
    auto& mode = GameSettings::Default().Get<DeveloperModeSavable>();
    // Flipped before the request is raised, so whoever handles it reads the new mode.
    mode.SetValue(!mode.Value());
    DeveloperPanelRequested::Raise();
}

}  // namespace sr
