#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// The speed upgrade level.
// Kept in GameState::Default().
class SpeedSavable : public SingleValueSavable<int> {
public:
    std::string_view ClassName() const override { return "SpeedSavable"; }
};

}  // namespace sr
