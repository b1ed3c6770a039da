#pragma once

#include "foundation/core/StringVariable.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerClickHandler.h"

namespace sr {

// The button that opens the privacy policy in the system browser. The
// address is design data (policyUrl, referenced from DesignSetup), read at
// each tap.
//
// Scene building: set policyUrl; the object needs a graphic that the ray
// cast hits and is named "PolicyButton" for the runner's tap.
class PolicyButton final : public platform::Cloneable<PolicyButton>, public platform::PointerClickHandler {
public:
    // The privacy policy address (design asset).
    platform::Handle<StringVariable> policyUrl;

    // Plays the click, then opens the address.
    void OnPointerClick(const platform::PointerEventData& event) override;
};

}  // namespace sr
