#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// The energy upgrade level.
// Kept in GameState::Default().
class EnergySavable : public SingleValueSavable<int> {
public:
    std::string_view ClassName() const override { return "EnergySavable"; }
};

}  // namespace sr
