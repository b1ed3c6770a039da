#pragma once

#include "foundation/events/NamedEnum.h"

namespace sr {

// The two kinds of ads.
SR_ENUM(AdType, Interstitial, Rewarded);

}  // namespace sr
