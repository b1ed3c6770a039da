/*
 * Sells a currency gain for a rewarded ad: a click raises a request under a fixed source id, and
 * the answer carrying that id comes back over the bus and pays. The amount is read again at each
 * payout while the label is filled once on creation, so a later change of the variable reaches the
 * payout but not the label.
 */
#include "services/ads/GainCurrencyButton.h"

#include <string>

#include "foundation/core/SaturatingMath.h"
#include "foundation/persistence/CurrencySavable.h"
#include "foundation/persistence/GameState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "services/localization/LocalizationManager.h"
#include "services/localization/TextFormat.h"

namespace sr {

void GainCurrencyButton::Awake() {
    const IntVariable* gain = currencyGain.Get();
    if (gain == nullptr) {
        platform::Log::Warning("[GainCurrencyButton] " + std::string(GetName()) +
                               ": no currencyGain is set; a watched ad grants nothing");
    }
    // The label's own text serves as the template and is overwritten here. With a gain of 50,
    // "+{0}" becomes "+50".
    if (platform::Text* label = currencyGainLabel.Get(); label != nullptr && gain != nullptr) {
        // A key that the tables lack localizes to itself, so a literal template works as well.
        label->SetText(TextFormat::Format(LocalizationManager::Localize(label->text()), gain->Value));
    }
    button = platform::Handle<platform::Button>(gameObject().GetComponent<platform::Button>());
    if (platform::Button* control = button.Get()) {
        clickToken = control->onClick().AddListener([this] { OnButtonClicked(); });
    } else {
        platform::Log::Warning("[GainCurrencyButton] " + std::string(GetName()) + ": no Button on the object");
    }
    subscriptions_.Add<&GainCurrencyButton::OnAdFinished>(this);
}

void GainCurrencyButton::OnEnable() {
    if (wasShown) AdLureShown::Raise(std::string(AdSourceId));
    wasShown = true;
}

void GainCurrencyButton::OnDestroy() {
    if (platform::Button* control = button.Get()) control->onClick().RemoveListener(clickToken);
}

void GainCurrencyButton::OnButtonClicked() { AdRequested::Raise(AdType::Rewarded, std::string(AdSourceId)); }

void GainCurrencyButton::OnAdFinished(const AdFinished& record) {
    // Answers to other requesters arrive on the same bus, and a skipped or failed ad carries this
    // id too, so both checks are needed.
    if (record.SourceId != AdSourceId || record.AdResult != AdResult::Watched) return;
    const IntVariable* gain = currencyGain.Get();
    if (gain == nullptr) return;
    auto& currency = GameState::Default().Get<CurrencySavable>();
    currency.SetValue(AddSaturated(currency.Value(), gain->Value));
}

}  // namespace sr
