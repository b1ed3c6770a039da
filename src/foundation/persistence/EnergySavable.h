#pragma once

#include <string_view>

#include "foundation/persistence/UpgradeLevelSavable.h"

namespace sr {

// The energy upgrade level.
// Kept in GameState::Default().
class EnergySavable : public UpgradeLevelSavable {
public:
    std::string_view ClassName() const override { return "EnergySavable"; }
};

}  // namespace sr
