/*
 * Checks the shared random generator: repeatable sequences from a seed, the bounds of integer and
 * float draws, and replacing the source of random words. Fixed sources feed in chosen words to
 * reach the exact ends of a range.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <vector>

#include "platform/core/Random.h"

namespace platform {
namespace {

class RandomTest : public ::testing::Test {
protected:
    // The generator is static, so this also removes a source that a test left installed.
    void TearDown() override { Random::Seed(1); }
};

std::vector<int> Draws(std::uint32_t seed) {
    Random::Seed(seed);
    std::vector<int> draws;
    for (int i = 0; i < 32; ++i) draws.push_back(Random::Range(0, 1000));
    return draws;
}

TEST_F(RandomTest, TheSameSeedGivesTheSameDraws) {
    const std::vector<int> first = Draws(42);
    EXPECT_EQ(Draws(42), first);
    EXPECT_NE(Draws(43), first);
}

TEST_F(RandomTest, IntegerDrawsStayInsideAndCoverTheRange) {
    Random::Seed(7);
    std::array<int, 5> counts{};
    for (int i = 0; i < 50000; ++i) {
        const int value = Random::Range(-2, 3);
        ASSERT_GE(value, -2);
        ASSERT_LT(value, 3);
        ++counts[static_cast<std::size_t>(value + 2)];
    }
    // 50000 draws over five values give 10000 each on average with a standard deviation near 89,
    // so 500 leaves ample room.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST_F(RandomTest, EmptyAndExtremeIntegerRangesAreSafe) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, -5), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int.
        const int value = Random::Range(INT_MIN, INT_MAX);
        EXPECT_LT(value, INT_MAX);
    }
}

TEST_F(RandomTest, FloatDrawsReachBothBoundsExactly) {
    Random::SetSource([] { return 0xFFFFFFFFu; });
    EXPECT_EQ(Random::value(), 1.0f);
    EXPECT_EQ(Random::Range(3.0f, 5.0f), 5.0f);
    // Neither bound has an exact float form, so start plus width could round away from 0.7; the
    // comparison demands the bound itself.
    EXPECT_EQ(Random::Range(-0.1f, 0.7f), 0.7f);
    // The largest word still keeps the integer draw below its bound.
    EXPECT_EQ(Random::Range(3, 5), 4);

    // The result is exactly zero, so a word's lowest bit does not reach the float.
    Random::SetSource([] { return 1u; });
    EXPECT_EQ(Random::value(), 0.0f);
    EXPECT_EQ(Random::Range(3.0f, 5.0f), 3.0f);
}

TEST_F(RandomTest, SeedingDropsAnInstalledSource) {
    Random::SetSource([] { return 0xFFFFFFFFu; });
    const std::vector<int> afterSource = Draws(42);
    Random::SetSource(nullptr);
    EXPECT_EQ(Draws(42), afterSource);
    // A source stuck at the largest word would make each Range(0, 1000) draw 999.
    EXPECT_NE(afterSource, std::vector<int>(32, 999));
}

TEST_F(RandomTest, UnitDrawsStayInsideZeroToOne) {
    Random::Seed(3);
    double sum = 0.0;
    for (int i = 0; i < 20000; ++i) {
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        sum += u;
    }
    EXPECT_NEAR(sum / 20000.0, 0.5, 0.01);
}

}  // namespace
}  // namespace platform
