/*
 * Pins int arithmetic that stops at INT_MIN and INT_MAX instead of overflowing, and a
 * double-to-int conversion that stops at the same ends.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <vector>

#include "foundation/core/SaturatingMath.h"

namespace sr {
namespace {

TEST(SaturatingMath, SumsAndDifferencesStopAtTheEndsOfTheIntRange) {
    struct Case {
        int a;
        int b;
        int sum;
        int difference;
    };
    // The exact result decides each row. In the last one INT_MIN - INT_MAX would be -4294967295,
    // so the difference stops at INT_MIN, while the sum of the same two is exactly -1.
    const std::vector<Case> cases = {
        {2, 3, 5, -1},
        {INT_MAX, 1, INT_MAX, INT_MAX - 1},
        {INT_MAX - 3, 1182, INT_MAX, INT_MAX - 1185},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1},
        {0, INT_MIN, INT_MIN, INT_MAX},
        {-1, INT_MIN, INT_MIN, INT_MAX},
        {INT_MAX, INT_MIN, -1, INT_MAX},
        {INT_MIN, INT_MAX, -1, INT_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddSaturated(c.a, c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(SubtractSaturated(c.a, c.b), c.difference) << c.a << " - " << c.b;
    }
}

TEST(SaturatingMath, ConversionsTruncateTowardZeroInsideTheIntRange) {
    EXPECT_EQ(TruncateToInt(2.9), 2);
    EXPECT_EQ(TruncateToInt(-2.9), -2);
    EXPECT_EQ(TruncateToInt(3e9), INT_MAX);
    EXPECT_EQ(TruncateToInt(-3e9), INT_MIN);
    EXPECT_EQ(TruncateToInt(std::numeric_limits<double>::infinity()), INT_MAX);
    // NaN lies at neither end of the range, so it has its own result, 0.
    EXPECT_EQ(TruncateToInt(std::nan("")), 0);
    // INT_MAX is exact as a double, so this input sits on the limit and not past it.
    EXPECT_EQ(TruncateToInt(2147483647.0), INT_MAX);
}

}  // namespace
}  // namespace sr
