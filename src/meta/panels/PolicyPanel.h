#pragma once

#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// The first-run gate: until the player accepts the privacy policy it covers
// the game, and the home screen and the currency display stay hidden.
// Accepting stores the fact and raises PolicyAccepted; from then on, until
// the preferences are cleared, the panel never shows again.
//
// Scene building: set content and acceptButton before activation; the
// button's object is named "acceptButton" for the runner. The panel should
// be drawn above the home screen.
class PolicyPanel final : public platform::Cloneable<PolicyPanel, Panel> {
public:
    platform::Handle<platform::Button> acceptButton;

    // Wires acceptButton to OnAcceptButtonClicked.
    void Awake() override;
    // Hide(false), then TryShow().
    void Start() override;
    void OnDestroy() override;

    // While the policy is not accepted: plays the click and shows the panel
    // without animation. Nothing once it is accepted.
    void TryShow();
    // Stores the acceptance, hides the panel, plays the click, raises PolicyAccepted.
    void OnAcceptButtonClicked();

private:
    platform::UiEvent<>::Token acceptToken = 0;
};

}  // namespace sr
