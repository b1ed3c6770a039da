#pragma once

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"

namespace sr {

// The developer panel: opened by DeveloperPanelRequested (the home screen
// hides on the same record), closed by BackToHomeRequested, which the back
// key raises while it is shown, and when the backpack room takes over.
//
// Scene building: set content before activation.
class DeveloperPanel final : public platform::Cloneable<DeveloperPanel, Panel> {
public:
    void Awake() override;

    // Show(true).
    void OnDeveloperPanelRequested(const DeveloperPanelRequested& record);
    // Hide(true).
    void OnBackToHomeRequested(const BackToHomeRequested& record);
    // Hide(true): the room covers the screen and brings the panel back when it closes.
    void OnBackpackRoomRequested(const BackpackRoomRequested& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
