#pragma once

#include "foundation/events/NamedEnum.h"

namespace sr {

// The answer to an ad request.
SR_ENUM(AdResult, NoConnection, NotReady, Skipped, Watched);

}  // namespace sr
