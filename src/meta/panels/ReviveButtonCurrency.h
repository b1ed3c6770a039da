#pragma once

#include "foundation/core/IntVariable.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/Text.h"

namespace sr {

// The price on the currency revive button. On creation the label's
// authored text becomes a format with the price as its only argument ("{0}"
// shows the number); the text is not localized. A malformed text is shown
// as written, with one warning.
//
// Scene building: sits on the "reviveButtonCurrency" object; set reviveCost
// (the same IntVariable as the RevivePanel's) and reviveCostLabel before
// activation.
class ReviveButtonCurrency final : public platform::Cloneable<ReviveButtonCurrency> {
public:
    platform::Handle<IntVariable> reviveCost;
    platform::Handle<platform::Text> reviveCostLabel;

    // Writes the price into the label.
    void Awake() override;
};

}  // namespace sr
