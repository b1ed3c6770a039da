#pragma once

#include "foundation/events/NamedEnum.h"

namespace sr {

// The six kinds of goods; each name is also the pool tag of its pack template.
SR_ENUM(PickupType, SmallShelfItemPack, ShelfItemPack, FoodPack, ClothPack, Neckless, Ring);

}  // namespace sr
