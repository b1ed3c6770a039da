/*
 * Turns a tap into click feedback and a request event, without knowing the panel that answers.
 */
#include "meta/panels/SettingsButton.h"

#include "foundation/events/PanelRecords.h"
#include "meta/panels/ButtonFeedback.h"

namespace sr {

void SettingsButton::OnPointerClick(const platform::PointerEventData&) {
    ButtonFeedback::PlayClick();
    SettingsPanelRequested::Raise();
}

}  // namespace sr
