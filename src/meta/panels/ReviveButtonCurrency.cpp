#include "meta/panels/ReviveButtonCurrency.h"

#include <string>

#include "meta/counters/CompositeFormatter.h"
#include "platform/log/Log.h"

namespace sr {

void ReviveButtonCurrency::Awake() {
    platform::Text* label = reviveCostLabel.Get();
    if (label == nullptr) {
        platform::Log::Warning("[ReviveButtonCurrency] " + std::string(GetName()) + ": reviveCostLabel is not set");
        return;
    }
    if (!reviveCost) {
        platform::Log::Warning("[ReviveButtonCurrency] " + std::string(GetName()) +
                               ": reviveCost is not set; the label keeps its text");
        return;
    }
    CompositeFormatter formatter("ReviveButtonCurrency");
    // Copied out first: the view is the formatter's buffer, the label's text its input.
    const std::string shown(formatter.Format(label->text(), reviveCost->Value));
    label->SetText(shown);
}

}  // namespace sr
