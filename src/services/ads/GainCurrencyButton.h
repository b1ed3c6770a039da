#pragma once

#include <string_view>

#include "foundation/core/IntVariable.h"
#include "foundation/events/ServiceRecords.h"
#include "foundation/events/Subscriptions.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// A button that offers currencyGain dollars for a rewarded ad. Its label is
// authored as a template with the placeholder {0}, or as the localization
// key of one ("GainCurrencyFormat"): on creation the label shows the
// template, localized, with currencyGain's value in place of {0}. Every
// showing after the first announces the offer (AdLureShown). The dollars
// are added only for a Watched answer to its own requests, so a rewarded
// ad that reports both its reward and its closing pays once.
//
// Scene building: an object named "GainCurrencyButton" with a graphic, a
// Button and this component; set currencyGain (an IntVariable asset, e.g.
// DesignSetup's getCurrencyValue) and currencyGainLabel (give the label no
// LocalizeText: the button localizes the template itself) before activation.
class GainCurrencyButton final : public platform::Cloneable<GainCurrencyButton> {
public:
    // The source id of its requests.
    static constexpr std::string_view AdSourceId = "GainCurrency";

    platform::Handle<IntVariable> currencyGain;
    platform::Handle<platform::Text> currencyGainLabel;
    // The button on the same object, taken on creation.
    platform::Handle<platform::Button> button;
    bool wasShown = false;

    // Fills the label, takes the button and listens to its clicks, subscribes to AdFinished.
    void Awake() override;
    // From the second enabling on, raises AdLureShown(AdSourceId).
    void OnEnable() override;
    void OnDestroy() override;

    // Raises AdRequested(Rewarded, AdSourceId).
    void OnButtonClicked();
    // Adds currencyGain's value to CurrencySavable for a Watched answer to AdSourceId.
    void OnAdFinished(const AdFinished& record);

private:
    platform::UiEvent<>::Token clickToken = 0;
    Subscriptions subscriptions_;
};

}  // namespace sr
