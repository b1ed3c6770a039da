#pragma once

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"

namespace sr {

// The panel that holds the currency display. Shown (without animation) once
// the privacy policy counts as accepted and after every level; hidden
// (without animation) while a level is played.
//
// Scene building: set content before activation.
class CurrencyPanel : public platform::Cloneable<CurrencyPanel, Panel> {
public:
    // Subscribes the handlers below.
    void Awake() override;
    // Hide(false), then TryShow().
    void Start() override;

    // Shows the panel without animation when the policy was accepted.
    virtual void TryShow();

    // Show(false).
    void OnPolicyAccepted(const PolicyAccepted& record);
    // Hide(false).
    void OnLevelStarted(const LevelStarted& record);
    // Show(false), whatever the result.
    void OnLevelFinished(const LevelFinished& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
