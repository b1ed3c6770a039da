#pragma once

#include "foundation/events/NamedEnum.h"

namespace sr {

// Direction of a swipe gesture.
SR_ENUM(SwipeDirection, Left, Right, Up, Down);

}  // namespace sr
