#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/ScreenInsets.h"

namespace {

using platform::SafeAreaFromInsets;
using platform::ScreenInsets;

struct InsetsCase {
    std::string name;
    ScreenInsets insets;
    glm::vec2 view;
    glm::ivec2 drawable;
    std::optional<glm::vec4> expected;
};

class SafeAreaFromInsetsTest : public ::testing::TestWithParam<InsetsCase> {};

TEST_P(SafeAreaFromInsetsTest, GivesTheDrawablesSafeRectangle) {
    const InsetsCase& c = GetParam();
    const std::optional<glm::vec4> area = SafeAreaFromInsets(c.insets, c.view, c.drawable);
    ASSERT_EQ(area.has_value(), c.expected.has_value());
    if (!area) return;
    for (int i = 0; i < 4; ++i) EXPECT_NEAR((*area)[i], (*c.expected)[i], 1e-3f) << "component " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Screens, SafeAreaFromInsetsTest,
    ::testing::Values(
        InsetsCase{"NoInsetsMeansTheWholeScreen", {}, {390, 844}, {1170, 2532}, std::nullopt},
        // A phone with a notch and a home bar at three drawable pixels a CSS pixel:
        // the bottom inset is where the area starts (origin bottom-left).
        InsetsCase{"NotchAndHomeBarAtThreePixelsAUnit", {47, 0, 34, 0}, {390, 844}, {1170, 2532},
                   glm::vec4(0, 102, 1170, 2532 - 141 - 102)},
        // Turned to landscape the notch is at a side.
        InsetsCase{"LandscapeNotchOnTheLeft", {0, 0, 21, 47}, {844, 390}, {2532, 1170},
                   glm::vec4(141, 63, 2532 - 141, 1170 - 63)},
        // A drawable scaled differently on each axis keeps each axis' own scale.
        InsetsCase{"EachAxisItsOwnScale", {10, 20, 10, 20}, {100, 200}, {200, 800},
                   glm::vec4(40, 40, 200 - 80, 800 - 80)},
        InsetsCase{"NegativeInsetsCountAsNone", {-5, -1, -2, -3}, {390, 844}, {1170, 2532}, std::nullopt},
        InsetsCase{"NegativeInsetBesidePositiveOnes", {10, -4, 0, 0}, {100, 100}, {100, 100},
                   glm::vec4(0, 0, 100, 90)},
        InsetsCase{"CrossingInsetsLeaveAnEmptyAreaNotANegativeOne", {80, 70, 60, 50}, {100, 100}, {100, 100},
                   glm::vec4(50, 60, 0, 0)},
        InsetsCase{"AViewWithoutSizeHasNoInsets", {10, 0, 0, 0}, {0, 0}, {100, 100}, std::nullopt},
        InsetsCase{"ADrawableWithoutSizeHasNoInsets", {10, 0, 0, 0}, {100, 100}, {0, 0}, std::nullopt}),
    [](const ::testing::TestParamInfo<InsetsCase>& info) { return info.param.name; });

}  // namespace
