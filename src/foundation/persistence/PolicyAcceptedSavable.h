#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// Whether the player accepted the privacy policy.
// Kept in GameSettings::Default().
class PolicyAcceptedSavable : public SingleValueSavable<bool> {
public:
    std::string_view ClassName() const override { return "PolicyAcceptedSavable"; }
};

}  // namespace sr
