#pragma once

#include <string>
#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// The identifier of the last unlocked collectible.
// Kept in GameState::Default().
class LastUnlockedCollectibleSavable : public SingleValueSavable<std::string> {
public:
    LastUnlockedCollectibleSavable() { internalValue = DefaultValue(); }

    std::string_view ClassName() const override { return "LastUnlockedCollectibleSavable"; }

protected:
    std::string DefaultValue() const override { return ""; }
};

}  // namespace sr
