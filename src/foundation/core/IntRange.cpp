/*
 * The int arguments select a draw that never returns max.
 */
#include "foundation/core/IntRange.h"

#include "platform/core/Random.h"

namespace sr {

int IntRange::RandomValue() const { return platform::Random::Range(min, max); }

}  // namespace sr
