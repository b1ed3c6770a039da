#pragma once

#include <string_view>

#include "foundation/persistence/UpgradeLevelSavable.h"

namespace sr {

// The speed upgrade level.
// Kept in GameState::Default().
class SpeedSavable : public UpgradeLevelSavable {
public:
    std::string_view ClassName() const override { return "SpeedSavable"; }
};

}  // namespace sr
