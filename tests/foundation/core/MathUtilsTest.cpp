/*
 * Pins down the results of the numeric, vector, random and camera helpers, mostly by comparing
 * exact values from small tables, with tolerances where trigonometry or matrices round. The random
 * tests work on one shared generator, so they seed it before drawing and count the raw words it
 * gives. The camera test needs a loaded scene and a fixed screen size, which its fixture sets up
 * first and puts back afterwards.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "foundation/core/MathUtils.h"
#include "platform/core/Device.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

// Results are compared with EXPECT_EQ, so expected must be the very float that the decimal literal
// gives, not merely a close one.
struct RoundCase {
    float input;
    float expected;
};

TEST(MathUtilsRounding, DecimalsRoundExactHalvesToTheEvenNeighbour) {
    // 12.5, 62.5, 37.5 and -12.5 are exact in float: these are true halves.
    const RoundCase twoDecimals[] = {
        {0.125f, 0.12f}, {0.625f, 0.62f}, {0.375f, 0.38f}, {-0.125f, -0.12f}, {0.875f, 0.88f},
        {1.234f, 1.23f}, {1.236f, 1.24f}, {-2.5f, -2.5f},  {0.0f, 0.0f},
    };
    // 0.125 scales to 12.5, midway between 12 and 13, and goes to the even 12, giving 0.12; 0.375
    // scales to 37.5 and goes up to 38, giving 0.38.
    for (const RoundCase& c : twoDecimals) {
        EXPECT_EQ(MathUtils::Round2dec(c.input), c.expected) << c.input;
    }
    // 0.5 / 1e6 steps are not exact in binary; whole micro-units must survive.
    EXPECT_FLOAT_EQ(MathUtils::Round6dec(0.1234564f), 0.123456f);
    EXPECT_FLOAT_EQ(MathUtils::Round6dec(0.1234566f), 0.123457f);
    // Too large to scale: kept, never infinity or NaN.
    EXPECT_EQ(MathUtils::Round6dec(3.0e38f), 3.0e38f);
    // Multiplying the largest float by 100 would overflow to infinity, so the value has to come
    // back unscaled.
    EXPECT_EQ(MathUtils::Round2dec(std::numeric_limits<float>::max()), std::numeric_limits<float>::max());
}

TEST(MathUtilsRounding, HalfToEvenIsExactForEveryMagnitude) {
    const double cases[][2] = {
        {0.5, 0.0},   {1.5, 2.0},   {2.5, 2.0},  {-0.5, -0.0}, {-1.5, -2.0},
        {-2.5, -2.0}, {2.4999999999999996, 2.0}, {0.49999999999999994, 0.0},  // floor(x + 0.5) gets this wrong
        {4503599627370497.0, 4503599627370497.0},                          // 2^52 + 1: already whole
    };
    // EXPECT_EQ takes 0.0 and -0.0 as equal, so the sign of a zero result is not checked here.
    for (const auto& c : cases) EXPECT_EQ(MathUtils::RoundHalfToEven(c[0]), c[1]) << c[0];
    // NaN is unequal even to itself, so it needs isnan and cannot be a row of the table.
    EXPECT_TRUE(std::isnan(MathUtils::RoundHalfToEven(std::nan(""))));
}

TEST(MathUtilsMod, IsTheRemainderWithTheDivisorsSignAndNeverOverflows) {
    struct Case {
        int x, n, expected;
    };
    // A nonzero remainder takes the sign of n: -7 % 5 is -2 in C++, and adding 5 gives 3, while 1
    // with n = -5 becomes 1 - 5 = -4.
    const Case cases[] = {
        {-1, 5, 4},   {7, 5, 2},    {-7, 5, 3},         {5, 5, 0},
        {0, 3, 0},    {1, -5, -4},  {-1, -5, -1},       {INT_MIN, -1, 0},  // INT_MIN % -1 traps in plain int
        {INT_MAX - 1, INT_MAX, INT_MAX - 1},                             // the sum overflows in plain int
        {-1, INT_MAX, INT_MAX - 1}, {INT_MIN, INT_MAX, INT_MAX - 1},    {INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(MathUtils::mod(c.x, c.n), c.expected) << c.x << " mod " << c.n;
}

// Integer division by zero is undefined in C++, so the helper must throw before it divides, even
// when x is zero too.
TEST(MathUtilsMod, RefusesAZeroDivisor) {
    EXPECT_THROW(MathUtils::mod(3, 0), std::domain_error);
    EXPECT_THROW(MathUtils::mod(0, 0), std::domain_error);
}

// The fraction is clamped to 0..1, so -1 yields the start and 2 yields the end instead of running
// past them.
TEST(MathUtilsLerp, ClampsAndGivesTheSameBitsFromEitherEnd) {
    EXPECT_EQ(MathUtils::Lerp(0.0f, 10.0f, 0.25f), 2.5f);
    EXPECT_EQ(MathUtils::Lerp(10.0f, 0.0f, 0.25f), 7.5f);
    EXPECT_EQ(MathUtils::Lerp(0.0f, 10.0f, -1.0f), 0.0f);
    EXPECT_EQ(MathUtils::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(MathUtils::Lerp(-3.0f, -3.0f, 0.7f), -3.0f);
    const float pairs[][2] = {{0.1f, 0.7f}, {-123.456f, 0.001f}, {1e7f, 3.0f}};
    for (const auto& p : pairs) {
        // These fractions are multiples of 1/8, so 1.0f - t is exact and a mismatch can only come
        // from Lerp's own rounding.
        for (const float t : {0.0f, 0.125f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            EXPECT_EQ(MathUtils::Lerp(p[0], p[1], t), MathUtils::Lerp(p[1], p[0], 1.0f - t)) << p[0] << " " << p[1] << " " << t;
        }
    }
}

// The gap of about 0.0000005 passes, while 0.000002 and 0.0000011 are already too wide; the
// tolerance is absolute, not scaled to the values.
TEST(MathUtilsComparison, AlmostEqualMeansWithinAMillionth) {
    EXPECT_TRUE(MathUtils::IsAlmostEqual(1.0f, 1.0000005f));
    EXPECT_TRUE(MathUtils::IsAlmostEqual(-2.0f, -2.0f));
    EXPECT_FALSE(MathUtils::IsAlmostEqual(1.0f, 1.000002f));
    EXPECT_FALSE(MathUtils::IsAlmostEqual(0.0f, -0.0000011f));
}

TEST(MathUtilsVectors, UpdatesReplaceOneComponentAndRotationsTurnCounterClockwise) {
    EXPECT_EQ(MathUtils::UpdateVec3X({1, 2, 3}, 9), glm::vec3(9, 2, 3));
    EXPECT_EQ(MathUtils::UpdateVec3Y({1, 2, 3}, 9), glm::vec3(1, 9, 3));
    EXPECT_EQ(MathUtils::UpdateVec3Z({1, 2, 3}, 9), glm::vec3(1, 2, 9));
    EXPECT_EQ(MathUtils::UpdateVec2X({1, 2}, 9), glm::vec2(9, 2));
    EXPECT_EQ(MathUtils::UpdateVec2Y({1, 2}, 9), glm::vec2(1, 9));

    // Angles are in degrees: a quarter turn takes (1, 0) to (0, 1). The tolerance absorbs the sine
    // and cosine of an angle that has no exact radian value.
    const glm::vec2 quarter = MathUtils::RotateVector2({1, 0}, 90);
    EXPECT_NEAR(quarter.x, 0.0f, 1e-6f);
    EXPECT_NEAR(quarter.y, 1.0f, 1e-6f);
    const glm::vec2 back = MathUtils::RotateVector2({0, 2}, -90);
    EXPECT_NEAR(back.x, 2.0f, 1e-6f);
    EXPECT_NEAR(back.y, 0.0f, 1e-6f);
    const glm::vec3 byZ = MathUtils::RotateVector3ByZ({3, 4, 7}, 180);
    EXPECT_NEAR(byZ.x, -3.0f, 1e-5f);
    EXPECT_NEAR(byZ.y, -4.0f, 1e-5f);
    // A turn about Z must leave z untouched, hence the exact comparison.
    EXPECT_EQ(byZ.z, 7.0f);
}

// The raw words behind the draws, counted.
class CountedSource {
public:
    explicit CountedSource(std::uint32_t seed) { platform::Random::Seed(seed); }
    // Leaves the shared generator at a fixed seed, even when a failed assertion ends the test
    // early.
    ~CountedSource() { platform::Random::Seed(1); }
    void Count() {
        // The lambda keeps this, so the object must outlive the draws made through it. The words
        // depend only on the count, and the unsigned product wraps, so the series is the same on
        // each run.
        platform::Random::SetSource([this] {
            ++draws;
            return static_cast<std::uint32_t>(0x9E3779B9u * static_cast<std::uint32_t>(draws));
        });
    }
    int draws = 0;
};

TEST(MathUtilsRandom, DrawsFollowTheSeedAndAChanceOfZeroDrawsNothing) {
    CountedSource source(5);
    source.Count();
    // A chance of zero or less must be answered without taking a word, or it would shift the
    // results of later draws.
    for (const float chance : {0.0f, -1.0f, -0.0f}) EXPECT_FALSE(MathUtils::RandomChance(chance)) << chance;
    EXPECT_EQ(source.draws, 0);
    for (int i = 0; i < 50; ++i) EXPECT_TRUE(MathUtils::RandomChance(1.0f));
    EXPECT_EQ(source.draws, 50);

    int trues = 0;
    for (int i = 0; i < 200; ++i) trues += MathUtils::RandomBool() ? 1 : 0;
    EXPECT_GT(trues, 50);
    EXPECT_LT(trues, 150);

    // Seeding again before the second call makes both helpers use the same first draw, which shows
    // that true maps to -1 and false to 1.
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        platform::Random::Seed(seed);
        const bool drawn = MathUtils::RandomBool();
        platform::Random::Seed(seed);
        EXPECT_EQ(MathUtils::RandomSign(), drawn ? -1 : 1) << seed;
    }

    platform::Random::Seed(11);
    for (int i = 0; i < 100; ++i) {
        // Both components are never negative, so the directions cover only the first quarter of
        // the unit circle.
        const glm::vec2 v = MathUtils::GetRandomNormalizedVector2();
        EXPECT_GE(v.x, 0.0f);
        EXPECT_GE(v.y, 0.0f);
        EXPECT_NEAR(v.x * v.x + v.y * v.y, 1.0f, 1e-5f);
    }
}

class MathUtilsCameraTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The screen size is global, so the old one is kept before it is replaced, for TearDown to
        // restore.
        saved = platform::Device::Info().screenSize;
        platform::Device::SetScreenSize({1080, 1920});
        Load([](platform::Scene&) {});
    }
    void TearDown() override {
        platform::Device::SetScreenSize(saved);
        EngineFixture::TearDown();
    }
    glm::ivec2 saved{};
};

TEST_F(MathUtilsCameraTest, ScreenToWorldPositionReadsTheNearPlaneUnderThePoint) {
    platform::GameObject& object = scene().CreateObject("Main Camera");
    object.transform().SetPosition({2, 3, -10});
    platform::Camera& camera = object.AddComponent<platform::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 5;
    // (540, 960) is the middle of the 1080 x 1920 screen, so it must map to the camera's own x and
    // y.
    const glm::vec2 centre = MathUtils::ScreenToWorldPosition({540, 960}, camera);
    EXPECT_NEAR(centre.x, 2.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 3.0f, 1e-5f);
    const glm::vec2 corner = MathUtils::ScreenToWorldPosition({1080, 1920}, camera);
    // orthographicSize is half the view height: the top is 3 + 5 = 8, and the half width is 5 *
    // 1080 / 1920 = 2.8125, so x is 4.8125.
    EXPECT_NEAR(corner.x, 2.0f + 5.0f * 1080.0f / 1920.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 8.0f, 1e-4f);
}

}  // namespace
}  // namespace sr
