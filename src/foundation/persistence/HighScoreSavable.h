#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// A high score. Declared for the template; no part of the game asks for it.
class HighScoreSavable : public SingleValueSavable<int> {
public:
    std::string_view ClassName() const override { return "HighScoreSavable"; }
};

}  // namespace sr
