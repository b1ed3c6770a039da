/*
 * Turns a pointer click on its object into a developer panel request.
 */
#include "meta/developer/DeveloperButton.h"

#include "foundation/events/PanelRecords.h"

namespace sr {

void DeveloperButton::OnPointerClick(const platform::PointerEventData&) { DeveloperPanelRequested::Raise(); }

}  // namespace sr
