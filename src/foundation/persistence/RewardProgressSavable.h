#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// The progress towards the next reward.
// Kept in GameState::Default().
class RewardProgressSavable : public SingleValueSavable<int> {
public:
    std::string_view ClassName() const override { return "RewardProgressSavable"; }
};

}  // namespace sr
