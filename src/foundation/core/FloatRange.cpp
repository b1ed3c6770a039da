/*
 * The float arguments select a draw that can return either bound.
 */
#include "foundation/core/FloatRange.h"

#include "platform/core/Random.h"

namespace sr {

float FloatRange::RandomValue() const { return platform::Random::Range(min, max); }

}  // namespace sr
