#pragma once

#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// Whether the first level's hint (how to steer, where a full cart goes) has
// been followed to its end; once set it is never shown again. Kept in
// GameState::Default(), so clearing the game's data shows it again.
class FirstLevelHintSavable : public SingleValueSavable<bool> {
public:
    std::string_view ClassName() const override { return "FirstLevelHintSavable"; }
};

}  // namespace sr
