/*
 * Checks how a curve of keys is evaluated between, at and outside its keys, and how its keys are
 * kept in order. A key is written as time, value, in tangent, out tangent, and a segment uses the
 * out tangent of its left key with the in tangent of its right one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Curve.h"

namespace platform {
namespace {

TEST(CurveTest, FlatTangentsGiveTheSmoothStepBetweenTwoKeys) {
    const Curve curve{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};

    // With both tangents flat the segment is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 =
    // 0.15625.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.84375f);
}

TEST(CurveTest, TangentsScaleWithTheSegmentLength) {
    // Leaves rising with slope 2 and arrives falling with slope 2 over a
    // segment of length 2: the midpoint is lifted by span * (m0 - m1) / 8.
    const Curve curve{{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 0.0f, -2.0f, 0.0f}};

    EXPECT_FLOAT_EQ(curve.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
}

TEST(CurveTest, HoldsTheEndValuesOutsideTheKeys) {
    const Curve curve = Curve::Linear(1.0f, 3.0f, 2.0f, 5.0f);

    EXPECT_EQ(curve.Evaluate(-100.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(2.0f), 5.0f);
    EXPECT_EQ(curve.Evaluate(7.0f), 5.0f);
}

TEST(CurveTest, LinearPointsAreSortedAndInterpolatedStraight) {
    const Curve curve = Curve::Linear({{10.0f, 0.6f}, {0.0f, 1.0f}, {50.0f, 0.3f}});

    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    // Halfway between (0, 1.0) and (10, 0.6), which became neighbours only through sorting.
    EXPECT_FLOAT_EQ(curve.Evaluate(5.0f), 0.8f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 0.9f);
    EXPECT_FLOAT_EQ(curve.Evaluate(30.0f), 0.45f);
    EXPECT_FLOAT_EQ(curve.Evaluate(10.0f), 0.6f);
}

TEST(CurveTest, DegenerateCurvesHaveSimpleValues) {
    EXPECT_EQ(Curve().Evaluate(3.0f), 0.0f);
    const Curve single{{4.0f, 2.5f, 1.0f, 1.0f}};
    EXPECT_EQ(single.Evaluate(-1.0f), 2.5f);
    EXPECT_EQ(single.Evaluate(9.0f), 2.5f);
}

TEST(CurveTest, AnInfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // The infinite out tangent holds the left value for the whole segment; the jump comes exactly
    // at the next key's time.
    const Curve curve{{0.0f, 1.0f, 0.0f, inf}, {1.0f, 2.0f, 0.0f, 0.0f}};

    EXPECT_EQ(curve.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
}

TEST(CurveTest, AddKeyKeepsTimeOrderAndKeepsLinearTangentsWhereAsked) {
    Curve curve;
    curve.AddKey({2.0f, 4.0f, 0.0f, 0.0f});
    curve.AddKey({0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(curve.AddKey({1.0f, 9.0f, 5.0f, 5.0f}), 1u);

    // True keeps a key's own tangents. The outer keys take the slopes of their segments, (9 - 0) /
    // 1 = 9 and (4 - 9) / 1 = -5, while the middle one stays at 5.
    curve.UseLinearTangents({false, true, false});

    EXPECT_EQ(curve.keys()[0].outTangent, 9.0f);
    EXPECT_EQ(curve.keys()[1].inTangent, 5.0f);
    EXPECT_EQ(curve.keys()[2].inTangent, -5.0f);
}

}  // namespace
}  // namespace platform
