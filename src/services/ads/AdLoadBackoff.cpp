#include "services/ads/AdLoadBackoff.h"

#include <algorithm>
#include <cmath>

namespace sr {

float AdLoadBackoff::NextDelay() {
    ++failures_;
    // Doubling stops at the cap, so the exponent never needs to exceed it.
    constexpr int LargestExponent = 6;  // 1 s * 2^6 = 64 s
    const float delay = std::ldexp(FirstDelay, std::min(failures_ - 1, LargestExponent));
    return std::min(delay, MaxDelay);
}

}  // namespace sr
