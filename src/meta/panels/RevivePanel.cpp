/*
 * Offers a way back into a failed level and turns the player's choice into events. Control enters
 * through two subscribed events and four button clicks, all hooked up in Awake. A paid revive or a
 * decline is settled within its click, while an ad request leaves the panel open with its buttons
 * hidden until OnAdFinished settles it. The button group's state and rewarded_ are what link the
 * request to its answer.
 */
#include "meta/panels/RevivePanel.h"

#include <string>

#include "foundation/core/SaturatingMath.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "meta/panels/ButtonWiring.h"
#include "platform/log/Log.h"

namespace sr {

// Tokens, rewarded_ and subscriptions_ are left out of the list, so a copy starts with their
// defaults and gets its own wiring in Awake. A new scene handle has to be added here, or copies
// come up without it.
RevivePanel::RevivePanel(const RevivePanel& other)
    : platform::Cloneable<RevivePanel, Panel>(other),
      reviveCost(other.reviveCost),
      declineReviveButtonBasic(other.declineReviveButtonBasic),
      reviveButton(other.reviveButton),
      reviveButtonCurrency(other.reviveButtonCurrency),
      declineReviveButton(other.declineReviveButton),
      buttonGroup(other.buttonGroup) {}

void RevivePanel::Awake() {
    const std::string prefix = "[RevivePanel] " + std::string(GetName()) + ": ";
    if (!reviveCost) platform::Log::Warning(prefix + "reviveCost is not set; a revive costs nothing");
    if (!buttonGroup) platform::Log::Warning(prefix + "buttonGroup is not set");
    declineBasicToken = ButtonWiring::Wire(*this, declineReviveButtonBasic, "RevivePanel", "declineReviveButtonBasic",
                                           &RevivePanel::OnDeclineReviveButtonBasicClicked);
    reviveToken = ButtonWiring::Wire(*this, reviveButton, "RevivePanel", "reviveButton",
                                     &RevivePanel::OnReviveButtonClicked);
    currencyToken = ButtonWiring::Wire(*this, reviveButtonCurrency, "RevivePanel", "reviveButtonCurrency",
                                       &RevivePanel::OnReviveButtonCurrencyClicked);
    declineToken = ButtonWiring::Wire(*this, declineReviveButton, "RevivePanel", "declineReviveButton",
                                      &RevivePanel::OnDeclineReviveButtonClicked);
    subscriptions_.Add<&RevivePanel::OnLevelFinished>(this);
    subscriptions_.Add<&RevivePanel::OnAdFinished>(this);
}

void RevivePanel::OnDestroy() {
    ButtonWiring::Unwire(declineReviveButtonBasic, declineBasicToken);
    ButtonWiring::Unwire(reviveButton, reviveToken);
    ButtonWiring::Unwire(reviveButtonCurrency, currencyToken);
    ButtonWiring::Unwire(declineReviveButton, declineToken);
    Panel::OnDestroy();
}

void RevivePanel::OnLevelFinished(const LevelFinished& record) {
    if (record.LevelResult != LevelResult::Failed) return;
    PauseToggled::Raise(true);
    Show(true);
}

void RevivePanel::Show(bool shouldAnimate) {
    Panel::Show(shouldAnimate);
    // Needed at each opening: a revive by ad closes the panel with its buttons still hidden, so
    // the next failed level would otherwise offer nothing to tap.
    ShowButtons();
}

void RevivePanel::OnShow() {
    Panel::OnShow();
    AdLureShown::Raise(std::string(AdSourceId));
}

void RevivePanel::ShowButtons() {
    if (platform::CanvasGroup* group = buttonGroup.Get()) {
        group->SetInteractable(true);
        group->SetAlpha(1.0f);
    }
}

void RevivePanel::HideButtons() {
    if (platform::CanvasGroup* group = buttonGroup.Get()) {
        group->SetInteractable(false);
        group->SetAlpha(0.0f);
    }
}

void RevivePanel::OnReviveButtonClicked() {
    HideButtons();
    // Cleared before the request goes out, so an answer that arrives during the Raise is already
    // judged as belonging to this ad.
    rewarded_ = false;
    AdRequested::Raise(AdType::Rewarded, std::string(AdSourceId));
}

void RevivePanel::OnReviveButtonCurrencyClicked() {
    PauseToggled::Raise(false);
    CurrencySavable& currency = GameState::Default().Get<CurrencySavable>();
    // A missing price counts as 0. With a balance of 30 and a price of 50, -20 is stored.
    currency.SetValue(SubtractSaturated(currency.Value(), reviveCost ? reviveCost->Value : 0));
    ReviveUsed::Raise();
    Hide(true);
}

// Goes through the virtual handler, so an override of the decline behaviour covers both buttons.
void RevivePanel::OnDeclineReviveButtonBasicClicked() { OnDeclineReviveButtonClicked(); }

void RevivePanel::OnDeclineReviveButtonClicked() {
    ReviveDeclined::Raise();
    Hide(true);
}

void RevivePanel::OnAdFinished(const AdFinished& record) {
    if (record.SourceId != AdSourceId) return;
    // A rewarded ad watched to the end is answered twice, Watched and then
    // Skipped when it closes: once rewarded, the closing is no refusal.
    if (rewarded_) return;
    if (record.AdResult == AdResult::Watched) {
        rewarded_ = true;
        PauseToggled::Raise(false);
        ReviveUsed::Raise();
        Hide(true);
    } else {
        // rewarded_ stays false here and the panel stays open, so the ad can be requested again.
        ShowButtons();
    }
}

}  // namespace sr
