#pragma once

#include "foundation/events/NamedEnum.h"

namespace sr {

// The haptic kinds.
SR_ENUM(VibrationType, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None);

}  // namespace sr
