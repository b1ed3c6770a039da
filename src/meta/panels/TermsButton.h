#pragma once

#include "foundation/core/StringVariable.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"

namespace sr {

// The button that opens the terms of use in the system browser. The
// address is design data (termsUrl, referenced from DesignSetup), read at
// each tap.
//
// Scene building: set termsUrl; the object needs a graphic that the ray
// cast hits and is named "TermsButton" for the runner's tap.
class TermsButton final : public platform::Cloneable<TermsButton>, public platform::PointerClickHandler {
public:
    // The terms of use address (design asset).
    platform::Handle<StringVariable> termsUrl;

    // Plays the click, then opens the address.
    void OnPointerClick(const platform::PointerEventData& event) override;
};

}  // namespace sr
