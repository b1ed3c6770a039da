#pragma once

#include <vector>

#include "foundation/core/SceneSingleton.h"
#include "gameplay/PickupDisplay.h"
#include "platform/core/Handle.h"

namespace sr {

// The designers' grouping of shelf goods by colour. Nothing in the game
// reads it; it is kept so that level data can name the groups.
class PickupCollection final : public platform::Cloneable<PickupCollection, SceneSingleton<PickupCollection>> {
public:
    std::vector<platform::Handle<PickupDisplay>> yellow;
    std::vector<platform::Handle<PickupDisplay>> green;
    std::vector<platform::Handle<PickupDisplay>> blue;
    std::vector<platform::Handle<PickupDisplay>> purple;
};

}  // namespace sr
