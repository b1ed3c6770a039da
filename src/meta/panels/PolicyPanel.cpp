/*
 * Shows the panel at start-up while the saved acceptance is false. Awake wires the button, Start
 * checks the saved value, and a click stores true, hides the panel and raises PolicyAccepted.
 */
#include "meta/panels/PolicyPanel.h"

#include <string>

#include "foundation/events/PanelRecords.h"
#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"
#include "meta/panels/ButtonFeedback.h"
#include "platform/log/Log.h"

namespace sr {

void PolicyPanel::Awake() {
    if (platform::Button* button = acceptButton.Get()) {
        acceptToken = button->onClick().AddListener([this] { OnAcceptButtonClicked(); });
    } else {
        platform::Log::Warning("[PolicyPanel] " + std::string(GetName()) + ": no acceptButton; the policy cannot be accepted");
    }
}

void PolicyPanel::Start() {
    // The base start hides the panel, so it must come before TryShow or it would undo the show.
    Panel::Start();
    TryShow();
}

void PolicyPanel::OnDestroy() {
    if (platform::Button* button = acceptButton.Get()) button->onClick().RemoveListener(acceptToken);
    Panel::OnDestroy();
}

void PolicyPanel::TryShow() {
    if (GameSettings::Default().Get<PolicyAcceptedSavable>().Value()) return;
    ButtonFeedback::PlayClick();
    Show(false);
}

void PolicyPanel::OnAcceptButtonClicked() {
    // Stored before the raise, so a PolicyAccepted handler that reads the setting finds true.
    GameSettings::Default().Get<PolicyAcceptedSavable>().SetValue(true);
    Hide(true);
    ButtonFeedback::PlayClick();
    PolicyAccepted::Raise();
}

}  // namespace sr
