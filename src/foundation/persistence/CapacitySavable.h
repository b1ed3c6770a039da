#pragma once

#include <string_view>

#include "foundation/persistence/UpgradeLevelSavable.h"

namespace sr {

// The cart capacity upgrade level.
// Kept in GameState::Default().
class CapacitySavable : public UpgradeLevelSavable {
public:
    std::string_view ClassName() const override { return "CapacitySavable"; }
};

}  // namespace sr
