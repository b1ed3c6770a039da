#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// The player's dollars.
// Kept in GameState::Default().
class CurrencySavable : public SingleValueSavable<int> {
public:
    std::string_view ClassName() const override { return "CurrencySavable"; }
};

}  // namespace sr
