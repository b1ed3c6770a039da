#pragma once

#include "foundation/events/NamedEnum.h"

namespace sr {

// How a collectible is obtained.
SR_ENUM(CollectibleType, None, RewardProgress, Currency);

}  // namespace sr
