/*
 * Connects records to the inherited Show and Hide, so the panel opens and closes without its
 * senders knowing it.
 */
#include "meta/developer/DeveloperPanel.h"

namespace sr {

void DeveloperPanel::Awake() {
    subscriptions_.Add<&DeveloperPanel::OnDeveloperPanelRequested>(this);
    subscriptions_.Add<&DeveloperPanel::OnBackToHomeRequested>(this);
    subscriptions_.Add<&DeveloperPanel::OnBackpackRoomRequested>(this);
    // This class defines no OnEscapeClicked of its own; the handler subscribed here is the
    // inherited one.
    subscriptions_.Add<&DeveloperPanel::OnEscapeClicked>(this);
}

void DeveloperPanel::OnDeveloperPanelRequested(const DeveloperPanelRequested&) { Show(true); }

void DeveloperPanel::OnBackToHomeRequested(const BackToHomeRequested&) { Hide(true); }

void DeveloperPanel::OnBackpackRoomRequested(const BackpackRoomRequested&) { Hide(true); }

}  // namespace sr
