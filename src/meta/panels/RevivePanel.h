#pragma once

#include <string_view>

#include "foundation/core/IntVariable.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// The second chance after a failed level: pay reviveCost in currency, watch
// the "Revive" rewarded ad, or decline. A revive (paid, or ad watched)
// unpauses, raises ReviveUsed and closes; declining raises ReviveDeclined,
// which starts the level transition, and closes. While an ad is pending
// the buttons are hidden; an ad that is not watched brings them back and
// the player may choose again. The buttons take input as soon as the panel
// has finished opening; there are no timed entrances.
//
// The currency revive does not look at the balance: it may go negative.
//
// Scene building (the composition root), before activation:
//   content                   the panel's group (Panel)
//   buttonGroup               group wrapping the four buttons, inside content
//   reviveButton              Button object "reviveButton" (the ad)
//   reviveButtonCurrency      Button object "reviveButtonCurrency" (pay), with a
//                             ReviveButtonCurrency for its price label
//   declineReviveButton       Button object "declineReviveButton"
//   declineReviveButtonBasic  Button object "declineReviveButtonBasic"
//   reviveCost                IntVariable asset, the price (the same asset as
//                             the ReviveButtonCurrency's)
// The panel wires the buttons' clicks itself. Missing pieces are reported
// on creation and skipped.
class RevivePanel : public platform::Cloneable<RevivePanel, Panel> {
public:
    // The source identifier of this panel's rewarded ads.
    static constexpr std::string_view AdSourceId = "Revive";

    RevivePanel() = default;
    // A copy shares no button wiring with its original.
    RevivePanel(const RevivePanel& other);

    platform::Handle<IntVariable> reviveCost;
    platform::Handle<platform::Button> declineReviveButtonBasic;
    platform::Handle<platform::Button> reviveButton;
    platform::Handle<platform::Button> reviveButtonCurrency;
    platform::Handle<platform::Button> declineReviveButton;
    platform::Handle<platform::CanvasGroup> buttonGroup;

    // Wires the four buttons, subscribes LevelFinished and AdFinished.
    void Awake() override;
    // Unwires the buttons.
    void OnDestroy() override;

    // Failed only: raises PauseToggled(true), then Show(true).
    void OnLevelFinished(const LevelFinished& record);
    // "Revive" only: Watched revives (PauseToggled(false), ReviveUsed,
    // Hide(true)); any other result brings the buttons back.
    void OnAdFinished(const AdFinished& record);

    // Base Show, then the buttons are shown (input waits for OnShow as the
    // content's does).
    void Show(bool shouldAnimate) override;
    // Base OnShow, then AdLureShown("Revive").
    void OnShow() override;

    // Hides the buttons and asks for the "Revive" rewarded ad.
    virtual void OnReviveButtonClicked();
    // Raises ReviveDeclined, then Hide(true).
    virtual void OnDeclineReviveButtonClicked();
    // PauseToggled(false); the price is taken from CurrencySavable without
    // checking the balance; ReviveUsed; Hide(true).
    void OnReviveButtonCurrencyClicked();
    // The same as the decline button.
    void OnDeclineReviveButtonBasicClicked();

private:
    // The ad last asked for has been answered Watched; reset by the next request.
    bool rewarded_ = false;
    void ShowButtons();
    void HideButtons();

    platform::UiEvent<>::Token declineBasicToken = 0;
    platform::UiEvent<>::Token reviveToken = 0;
    platform::UiEvent<>::Token currencyToken = 0;
    platform::UiEvent<>::Token declineToken = 0;
    Subscriptions subscriptions_;
};

}  // namespace sr
