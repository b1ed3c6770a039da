#pragma once

#include <string>
#include <string_view>

#include "foundation/persistence/SingleValueSavable.h"

namespace sr {

// The identifier of the featured collectible.
// Kept in GameState::Default().
class ItemFeaturedSavable : public SingleValueSavable<std::string> {
public:
    ItemFeaturedSavable() { internalValue = DefaultValue(); }

    std::string_view ClassName() const override { return "ItemFeaturedSavable"; }

protected:
    std::string DefaultValue() const override { return "Default"; }
};

}  // namespace sr
