/*
 * Checks how canvas units become screen pixels: first the scale factor alone, then single elements
 * placed by anchors, pivot, position, size and scale, then nested trees and screen resizes. The
 * first two groups are tables of cases run through parameterised tests; the rest build small trees
 * with the fixture's helpers. Expected rectangles are given as lower-left and upper-right corners
 * in pixels, with y growing upwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/UiTestSupport.h"

namespace {

using platform::CanvasScaler;
using platform::GameObject;
using platform::Rect;
using platform::RectTransform;

struct ScaleCase {
    std::string label;
    glm::vec2 screen;
    glm::vec2 reference;
    // 0 follows the width ratio, 1 the height ratio, and values between blend the two. The Expand
    // and Shrink rows leave it at 0.
    float match;
    CanvasScaler::ScreenMatchMode mode;
    float expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.label; }

// Needs no engine or scene, as the scale factor is computed by a static function from its
// arguments alone.
class ScaleFactorTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleFactorTest, BlendsTheWidthAndHeightRatiosInLogSpace) {
    const ScaleCase& c = GetParam();
    // The blend equals widthRatio^(1 - match) * heightRatio^match. For ratios 4/3 and 1 at match
    // 0.5 that is the square root of 4/3, about 1.1547. The tolerance absorbs the rounding of the
    // logarithms and powers.
    EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, c.reference, c.match, c.mode), c.expected, 1e-4f);
}

using Mode = CanvasScaler::ScreenMatchMode;
// The double width rows have ratios 2 and 1: Expand takes the smaller, Shrink the larger. The last
// row has a reference width of 0, which leaves no usable ratio, so the factor must be 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScaleFactorTest,
    ::testing::Values(
        ScaleCase{"design screen, match width", {1080, 1920}, {1080, 1920}, 0.0f, Mode::MatchWidthOrHeight, 1.0f},
        ScaleCase{"design screen, match height", {1080, 1920}, {1080, 1920}, 1.0f, Mode::MatchWidthOrHeight, 1.0f},
        ScaleCase{"smaller phone, match width", {720, 1280}, {1080, 1920}, 0.0f, Mode::MatchWidthOrHeight, 2.0f / 3.0f},
        ScaleCase{"smaller phone, match half", {720, 1280}, {1080, 1920}, 0.5f, Mode::MatchWidthOrHeight, 2.0f / 3.0f},
        ScaleCase{"smaller phone, match height", {720, 1280}, {1080, 1920}, 1.0f, Mode::MatchWidthOrHeight, 2.0f / 3.0f},
        // A wider screen: the width ratio is 4/3, the height ratio 1.
        ScaleCase{"wide screen, match width", {1440, 1920}, {1080, 1920}, 0.0f, Mode::MatchWidthOrHeight, 4.0f / 3.0f},
        ScaleCase{"wide screen, match height", {1440, 1920}, {1080, 1920}, 1.0f, Mode::MatchWidthOrHeight, 1.0f},
        ScaleCase{"wide screen, match half", {1440, 1920}, {1080, 1920}, 0.5f, Mode::MatchWidthOrHeight,
                  1.1547005f},
        // Twice as wide, equally tall: the geometric mean, not the arithmetic 1.5.
        ScaleCase{"double width, match half", {2160, 1920}, {1080, 1920}, 0.5f, Mode::MatchWidthOrHeight,
                  1.4142136f},
        ScaleCase{"double width, expand", {2160, 1920}, {1080, 1920}, 0.0f, Mode::Expand, 1.0f},
        ScaleCase{"double width, shrink", {2160, 1920}, {1080, 1920}, 0.0f, Mode::Shrink, 2.0f},
        ScaleCase{"empty reference falls back to 1", {1080, 1920}, {0, 1920}, 0.0f, Mode::MatchWidthOrHeight, 1.0f}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) { return "case" + std::to_string(info.index); });

// One element directly under the canvas, and the rectangle it must occupy.
struct LayoutCase {
    std::string label;
    glm::ivec2 screen;
    // Anchors and pivot are fractions, of the parent's rectangle and of the element's own. The
    // size is the anchor span plus sizeDelta, and anchoredPosition moves the pivot from its
    // reference point between the anchors. In the inset row the width is 1080 - 40 = 1040 and the
    // pivot sits at 540 - 10 = 530, so x runs from 530 - 520 = 10 to 1050.
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // Applied around the pivot, after the size is known: 200 x 100 at half scale about (540, 960)
    // becomes 490..590 by 935..985.
    glm::vec2 localScale;
    // Includes the canvas scale, so on a 720 x 1280 screen it is two thirds of the size in units.
    Rect expected;  // pixels
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

class RectLayoutTest : public uitest::UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

// Compares the four edges separately, so a failure shows which one is off. The tolerance is needed
// because factors such as 2/3 have no exact float value.
void ExpectRect(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
    EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
    EXPECT_NEAR(actual.max.x, expected.max.x, tolerance);
    EXPECT_NEAR(actual.max.y, expected.max.y, tolerance);
}

TEST_P(RectLayoutTest, PlacesTheElementFromAnchorsPivotOffsetsAndScale) {
    const LayoutCase& c = GetParam();
    // Replaces the size chosen in SetUp before the canvas is made; the fixture's TearDown puts the
    // device's former size back.
    platform::Device::SetScreenSize(c.screen);
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    // Created by hand instead of with MakeElement, because the case sets the anchors and the pivot
    // as well.
    GameObject& element = scene().CreateObject("element", &canvas.transform());
    auto& rect = element.AddComponent<RectTransform>();
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetAnchoredPosition(c.anchoredPosition);
    rect.SetSizeDelta(c.sizeDelta);
    element.transform().SetLocalScale({c.localScale.x, c.localScale.y, 1.0f});

    ExpectRect(rect.ScreenRect(), c.expected);
}

const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kOrigin{0.0f, 0.0f};
// Serves both as the upper-right anchor or pivot and as the unscaled local scale.
const glm::vec2 kOne{1.0f, 1.0f};

// In the smaller phone rows lengths and positions shrink together: 300 x 150 units become 200 x
// 100 pixels about the centre (360, 640), which gives 260..460 by 590..690.
INSTANTIATE_TEST_SUITE_P(
    Elements, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"point anchors at the centre", {1080, 1920}, kCentre, kCentre, kCentre, {0, 0}, {200, 100}, kOne,
                   {{440, 910}, {640, 1010}}},
        LayoutCase{"centre anchors, moved", {1080, 1920}, kCentre, kCentre, kCentre, {100, -50}, {200, 100}, kOne,
                   {{540, 860}, {740, 960}}},
        LayoutCase{"bottom-left anchor and pivot", {1080, 1920}, kOrigin, kOrigin, kOrigin, {10, 20}, {100, 50}, kOne,
                   {{10, 20}, {110, 70}}},
        LayoutCase{"top-right anchor and pivot", {1080, 1920}, kOne, kOne, kOne, {-10, -10}, {100, 100}, kOne,
                   {{970, 1810}, {1070, 1910}}},
        // offsetMin (10, 20), offsetMax (-30, -40) expressed as position and size.
        LayoutCase{"stretched with insets", {1080, 1920}, kOrigin, kOne, kCentre, {-10, -10}, {-40, -60}, kOne,
                   {{10, 20}, {1050, 1880}}},
        LayoutCase{"top bar stretched across", {1080, 1920}, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 200}, kOne,
                   {{0, 1720}, {1080, 1920}}},
        LayoutCase{"half scale around a centred pivot", {1080, 1920}, kCentre, kCentre, kCentre, {0, 0}, {200, 100},
                   {0.5f, 0.5f}, {{490, 935}, {590, 985}}},
        LayoutCase{"double scale around a corner pivot", {1080, 1920}, kOrigin, kOrigin, kOrigin, {0, 0}, {100, 100},
                   {2, 2}, {{0, 0}, {200, 200}}},
        LayoutCase{"zero scale leaves a point at the pivot", {1080, 1920}, kCentre, kCentre, kCentre, {0, 0},
                   {200, 100}, {0, 0}, {{540, 960}, {540, 960}}},
        // 720 x 1280 against the 1080 x 1920 reference: two thirds of a pixel per unit.
        LayoutCase{"smaller phone, centred", {720, 1280}, kCentre, kCentre, kCentre, {0, 0}, {300, 150}, kOne,
                   {{260, 590}, {460, 690}}},
        LayoutCase{"smaller phone, corner", {720, 1280}, kOrigin, kOrigin, kOrigin, {30, 60}, {150, 150}, kOne,
                   {{20, 40}, {120, 140}}},
        LayoutCase{"smaller phone, stretched", {720, 1280}, kOrigin, kOne, kCentre, {0, 0}, {-60, -120}, kOne,
                   {{20, 40}, {700, 1240}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return "case" + std::to_string(info.index); });

class RectTransformTest : public uitest::UiFixture {};

TEST_F(RectTransformTest, OffsetsMoveOneCornerAndKeepTheOther) {
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    auto& rect = *MakeStretched("panel", canvas).GetComponent<RectTransform>();
    // An off-centre pivot with different fractions on each axis, so a setter that ignored the
    // pivot or swapped the axes would be noticed.
    rect.SetPivot({0.25f, 0.75f});

    // Moving one corner has to change both size and position. With offsetMax held at 0 the
    // sizeDelta becomes (-10, -20), and the position that keeps the upper corner in place is 10 -
    // 10 * 0.25 = 7.5 and 20 - 20 * 0.75 = 5.
    rect.SetOffsetMin({10.0f, 20.0f});
    EXPECT_EQ(rect.offsetMin(), glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(0.0f, 0.0f));
    rect.SetOffsetMax({-30.0f, -40.0f});
    EXPECT_EQ(rect.offsetMin(), glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(rect.offsetMax(), glm::vec2(-30.0f, -40.0f));
    // The pivot does not change where the corners are.
    ExpectRect(rect.ScreenRect(), {{10, 20}, {1050, 1880}});
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsRectangleAndScale) {
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeElement("panel", canvas, {400, 200}, {100, 0});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    GameObject& inner = MakeStretched("inner", panel);
    inner.GetComponent<RectTransform>()->SetOffsetMin({20, 20});
    inner.GetComponent<RectTransform>()->SetOffsetMax({-20, -20});
    GameObject& corner = MakeElement("corner", inner, {40, 40});
    auto& cornerRect = *corner.GetComponent<RectTransform>();
    // With anchors and pivot both at (1, 1) and no offset, the element's upper-right corner
    // coincides with that of inner.
    cornerRect.SetAnchors({1, 1}, {1, 1});
    cornerRect.SetPivot({1, 1});

    // The panel: 400 x 200 at (640, 960), halved: 200 x 100.
    ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), {{540, 910}, {740, 1010}});
    // Its insets of 20 units are 10 pixels at that scale.
    ExpectRect(inner.GetComponent<RectTransform>()->ScreenRect(), {{550, 920}, {730, 1000}});
    // The panel's scale of one half reaches the grandchild too: 40 units are 20 pixels, measured
    // back from the corner (730, 1000).
    ExpectRect(cornerRect.ScreenRect(), {{710, 980}, {730, 1000}});
    // Local rectangles stay in units, before the element's own scale.
    EXPECT_EQ(panel.GetComponent<RectTransform>()->rect().size(), glm::vec2(400, 200));
    // 400 x 200 less 20 units on each side; the panel's scale has no part in it.
    EXPECT_EQ(inner.GetComponent<RectTransform>()->rect().size(), glm::vec2(360, 160));
}

TEST_F(RectTransformTest, AnObjectWithoutRectTransformFillsItsParent) {
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    GameObject& panel = MakeElement("panel", canvas, {400, 200});
    GameObject& bare = scene().CreateObject("bare", &panel.transform());
    // A child of the bare object shows that layout carries on through it: the leaf is centred at
    // (540, 960), just as if it were directly under the panel.
    GameObject& leaf = MakeElement("leaf", bare, {100, 100});

    EXPECT_EQ(RectTransform::SpaceOf(bare).ScreenRect(), panel.GetComponent<RectTransform>()->ScreenRect());
    ExpectRect(leaf.GetComponent<RectTransform>()->ScreenRect(), {{490, 910}, {590, 1010}});
}

TEST_F(RectTransformTest, AScreenResizeIsFollowedWithoutARecompute) {
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    GameObject& button = MakeElement("button", canvas, {300, 150});
    // The same reference is read after each resize with no layout call in between, so the
    // rectangle has to be derived from the current screen size.
    auto& rect = *button.GetComponent<RectTransform>();
    ExpectRect(rect.ScreenRect(), {{390, 885}, {690, 1035}});
    EXPECT_EQ(canvas.GetComponent<platform::Canvas>()->size(), glm::vec2(1080, 1920));

    platform::Device::SetScreenSize({720, 1280});
    ExpectRect(rect.ScreenRect(), {{260, 590}, {460, 690}});
    // The canvas keeps its reference size in units on a screen of the same shape.
    EXPECT_NEAR(canvas.GetComponent<platform::Canvas>()->size().x, 1080.0f, 1e-3f);

    // Narrower than the design: matching the width keeps 1080 units across.
    platform::Device::SetScreenSize({1080, 2400});
    // The width ratio is 1, so one unit stays one pixel and the extra height becomes extra units:
    // 2400 instead of 1920. The centre moves up to y 1200 and the button keeps its size.
    EXPECT_NEAR(canvas.GetComponent<platform::Canvas>()->size().x, 1080.0f, 1e-3f);
    EXPECT_NEAR(canvas.GetComponent<platform::Canvas>()->size().y, 2400.0f, 1e-3f);
    ExpectRect(rect.ScreenRect(), {{390, 1125}, {690, 1275}});
}

TEST_F(RectTransformTest, CornersAndCanvasAreReportedForElementsOnACanvasOnly) {
    LoadEmpty();
    GameObject& canvas = MakeCanvas();
    GameObject& nested = MakeElement("nested", canvas, {200, 200});
    // Gets no scaler of its own, so the units inside it are still those of the root canvas.
    nested.AddComponent<platform::Canvas>();
    GameObject& inside = MakeElement("inside", nested, {100, 50});
    GameObject& loose = scene().CreateObject("loose");
    auto& looseRect = loose.AddComponent<RectTransform>();

    // A nested canvas is laid out like any element of its parent's tree.
    ExpectRect(inside.GetComponent<RectTransform>()->ScreenRect(), {{490, 935}, {590, 985}});
    // The canvas reported is the root one, not the nearer nested one.
    EXPECT_EQ(inside.GetComponent<RectTransform>()->canvas(), canvas.GetComponent<platform::Canvas>());
    const auto corners = inside.GetComponent<RectTransform>()->GetScreenCorners();
    // The corners run clockwise from the lower left: lower left, upper left, upper right, lower
    // right.
    EXPECT_EQ(corners[0], glm::vec2(490, 935));
    EXPECT_EQ(corners[1], glm::vec2(490, 985));
    EXPECT_EQ(corners[2], glm::vec2(590, 985));
    EXPECT_EQ(corners[3], glm::vec2(590, 935));

    // Without a canvas above it there is nothing to lay the element out against: the canvas is
    // null and the screen rectangle has no area.
    EXPECT_EQ(looseRect.canvas(), nullptr);
    EXPECT_FALSE(looseRect.ScreenRect().HasArea());
}

}  // namespace
