#pragma once

#include <climits>
#include <cmath>

namespace sr {

// Money, scores and counters are 32-bit integers. Sums and conversions that
// could leave that range stop at its ends instead of wrapping (which would be
// undefined behaviour, and show a player a negative fortune).

// a + b, held at INT_MIN or INT_MAX when the true sum lies beyond.
constexpr int AddSaturated(int a, int b) {
    int sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT_MAX : INT_MIN;
}

// a - b, held at INT_MIN or INT_MAX when the true difference lies beyond.
constexpr int SubtractSaturated(int a, int b) {
    int difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? INT_MAX : INT_MIN;
}

// `value` truncated toward zero and held inside the int range; NaN gives 0.
inline int TruncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace sr
