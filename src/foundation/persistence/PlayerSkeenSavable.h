#pragma once

#include <string>
#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// The player's skin. Declared for the template; no part of the game asks for it.
class PlayerSkeenSavable : public SingleValueSavable<std::string> {
public:
    PlayerSkeenSavable() { internalValue = DefaultValue(); }

    std::string_view ClassName() const override { return "PlayerSkeenSavable"; }

protected:
    std::string DefaultValue() const override { return "BigDefault"; }
};

}  // namespace sr
