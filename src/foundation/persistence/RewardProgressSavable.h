#pragma once

#include <string_view>

#include "foundation/persistence/BoundedIntSavable.h"

namespace sr {

// The progress towards the next reward.
// Kept in GameState::Default().
class RewardProgressSavable : public BoundedIntSavable {
public:
    // A full bar.
    static constexpr int MaxProgress = 100;
    std::string_view ClassName() const override { return "RewardProgressSavable"; }
    int Min() const override { return 0; }
    int Max() const override { return MaxProgress; }
};

}  // namespace sr
