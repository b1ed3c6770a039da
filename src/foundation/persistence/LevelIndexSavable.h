#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// The zero-based index of the level to play next.
// Kept in GameState::Default().
class LevelIndexSavable : public SingleValueSavable<int> {
public:
    std::string_view ClassName() const override { return "LevelIndexSavable"; }
};

}  // namespace sr
