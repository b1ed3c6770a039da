/*
 * Shows and hides the currency display as policy and level records arrive, with a check of the
 * stored policy setting at start-up for a policy accepted earlier.
 */
#include "meta/panels/CurrencyPanel.h"

#include "foundation/persistence/GameSettings.h"
#include "foundation/persistence/PolicyAcceptedSavable.h"

namespace sr {

void CurrencyPanel::Awake() {
    subscriptions_.Add<&CurrencyPanel::OnPolicyAccepted>(this);
    subscriptions_.Add<&CurrencyPanel::OnLevelStarted>(this);
    subscriptions_.Add<&CurrencyPanel::OnLevelFinished>(this);
}

void CurrencyPanel::Start() {
    // Has to come before TryShow: it hides the panel and would otherwise undo the showing.
    Panel::Start();
    TryShow();
}

void CurrencyPanel::TryShow() {
    if (GameSettings::Default().Get<PolicyAcceptedSavable>().Value()) Show(false);
}

void CurrencyPanel::OnPolicyAccepted(const PolicyAccepted&) { Show(false); }

void CurrencyPanel::OnLevelStarted(const LevelStarted&) { Hide(false); }

void CurrencyPanel::OnLevelFinished(const LevelFinished&) { Show(false); }

}  // namespace sr
