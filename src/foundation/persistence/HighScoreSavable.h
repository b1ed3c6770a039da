#pragma once

#include <climits>
#include <string_view>

#include "foundation/persistence/BoundedIntSavable.h"

namespace sr {

// A high score. Declared for the template; no part of the game asks for it.
class HighScoreSavable : public BoundedIntSavable {
public:
    std::string_view ClassName() const override { return "HighScoreSavable"; }
    int Min() const override { return 0; }
    int Max() const override { return INT_MAX; }
};

}  // namespace sr
