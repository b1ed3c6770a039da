#pragma once

#include <climits>
#include <string_view>

#include "foundation/persistence/BoundedIntSavable.h"

namespace sr {

// The player's dollars.
// Kept in GameState::Default().
class CurrencySavable : public BoundedIntSavable {
public:
    std::string_view ClassName() const override { return "CurrencySavable"; }
    int Min() const override { return 0; }
    int Max() const override { return INT_MAX; }
};

}  // namespace sr
