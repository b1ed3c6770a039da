#pragma once

#include <string_view>

#include "foundation/persistence/BoundedIntSavable.h"

namespace sr {

// The zero-based index of the level to play next.
// Kept in GameState::Default().
class LevelIndexSavable : public BoundedIntSavable {
public:
    // Far beyond any level count a player reaches; the one-based number and
    // the next index stay inside an int.
    static constexpr int MaxLevelIndex = 100'000'000;
    std::string_view ClassName() const override { return "LevelIndexSavable"; }
    int Min() const override { return 0; }
    int Max() const override { return MaxLevelIndex; }
};

}  // namespace sr
