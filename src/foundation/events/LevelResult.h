#pragma once

#include "foundation/events/NamedEnum.h"

namespace sr {

// How a level ended.
SR_ENUM(LevelResult, Failed, Completed, Exited);

}  // namespace sr
