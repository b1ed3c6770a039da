/*
 * Checks pop-ups that show a text or a sprite at a world point: where they land on the canvas, how
 * they scale, rise and fade, and how a fixed ring of copies is reused. MakePopups builds the
 * component, normally with a template; readying hides that template, on the first frame or on an
 * earlier show. Each show then takes the next copy in the ring and starts its animation, which
 * Advance moves forward in time.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/floating/FeedbackImage.h"
#include "presentation/floating/FeedbackMessage.h"
#include "presentation/floating/FloatingFixture.h"
#include "support/EngineFixture.h"

namespace sr {
namespace {

using floatingtest::FloatingFixture;

class FeedbackGraphicTest : public FloatingFixture {};

TEST_F(FeedbackGraphicTest, AWorldPointIsPlacedWhereTheMainCameraSeesItFromTheCanvasCentre) {
    FeedbackMessage& popups = MakePopups<FeedbackMessage, platform::Text>("Popups");
    Frames(1, Frame);
    // One world unit is 192 canvas units here: 1.40625 * 192 = 270 and 2.5 * 192 = 480, measured
    // from the canvas centre.
    const struct {
        glm::vec3 world;
        glm::vec2 anchored;
    } cases[] = {
        {{0.0f, 0.0f, 10.0f}, {0.0f, 0.0f}},
        {{1.40625f, 2.5f, 10.0f}, {270.0f, 480.0f}},
        {{-2.8125f, -5.0f, 3.0f}, {-540.0f, -960.0f}},  // the bottom-left corner; depth does not matter
        {{5.625f, 0.0f, 10.0f}, {1080.0f, 0.0f}},       // off screen stays off screen
    };
    for (const auto& c : cases) {
        const glm::vec2 at = popups.WorldToAnchoredPosition(c.world);
        EXPECT_NEAR(at.x, c.anchored.x, 0.01f) << c.world.x << ", " << c.world.y;
        EXPECT_NEAR(at.y, c.anchored.y, 0.01f) << c.world.x << ", " << c.world.y;
    }
}

TEST_F(FeedbackGraphicTest, APopupGrowsOvershootingRisesFadesAndIsGoneAfterOneSecond) {
    FeedbackMessage& popups = MakePopups<FeedbackMessage, platform::Text>("Popups");
    Frames(1, Frame);
    platform::Text* shown = popups.ShowRaw("+5", {1.40625f, 2.5f, 10.0f});
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(Shown(*shown));
    EXPECT_FLOAT_EQ(ScaleOf(*shown), 0.0f) << "nothing of it shows before the first tween update";
    EXPECT_TRUE(Near(PlaceOf(*shown), glm::vec2(270.0f, 480.0f)));

    // Out-back scale over 0.25 s, out-cubic rise of 200 over 1 s, out-cubic
    // fade over 0.75 s from 0.25 s, worked out by hand.
    const struct {
        // Seconds since the pop-up was shown. At 0.25 the rise is 200 * (1 - 0.75^3) = 115.625,
        // which added to 480 gives 595.625. At 0.62 the fade is 0.37 / 0.75 = 0.4933 of the way,
        // leaving an alpha of 0.5067^3 = 0.13007.
        double at;
        float scale;
        float y;
        float alpha;
    } timeline[] = {
        {0.12, 1.0802f, 543.706f, 1.0f},  // past full size halfway through the pop
        {0.25, 1.0f, 595.625f, 1.0f},
        {0.62, 1.0f, 669.026f, 0.13007f},
        {0.9, 1.0f, 679.8f, 0.00237f},
    };
    double now = 0.0;
    for (const auto& step : timeline) {
        // Advance takes a length of time and not a moment, so only the difference from the last
        // step is passed.
        Advance(step.at - now);
        now = step.at;
        EXPECT_NEAR(ScaleOf(*shown), step.scale, 0.002f) << "at " << step.at;
        EXPECT_NEAR(PlaceOf(*shown).y, step.y, 0.05f) << "at " << step.at;
        EXPECT_NEAR(PlaceOf(*shown).x, 270.0f, 0.01f) << "at " << step.at;
        EXPECT_NEAR(AlphaOf(*shown), step.alpha, 0.001f) << "at " << step.at;
        EXPECT_TRUE(Shown(*shown)) << "at " << step.at;
    }
    Advance(1.01 - now);
    EXPECT_FALSE(Shown(*shown));
    EXPECT_NEAR(PlaceOf(*shown).y, 680.0f, 0.01f);
    EXPECT_FLOAT_EQ(AlphaOf(*shown), 0.0f);
    // Hiding leaves the text on the copy; the next show overwrites it.
    EXPECT_EQ(shown->text(), "+5");
}

TEST_F(FeedbackGraphicTest, TheTemplateIsHiddenOnTheFirstFrameAndItsColourIsWhereEveryPopupStarts) {
    FeedbackMessage& popups = MakePopups<FeedbackMessage, platform::Text>("Popups");
    Frames(1, Frame);
    const platform::Text* original = popups.message.Get();
    ASSERT_NE(original, nullptr);
    EXPECT_FALSE(original->gameObject().activeSelf());
    EXPECT_TRUE(popups.gameObject().activeSelf());
    EXPECT_EQ(popups.originalColor, TemplateColor);

    platform::Text* shown = popups.ShowRaw("+1", {0.0f, 0.0f, 10.0f});
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, original) << "a copy pops up, never the template";
    EXPECT_EQ(&shown->transform().parent()->gameObject(), &popups.gameObject());
    EXPECT_EQ(shown->color(), TemplateColor);
    EXPECT_FALSE(original->gameObject().activeSelf());
}

TEST_F(FeedbackGraphicTest, TheEleventhPopupInASecondCutsTheFirstOffAndReusesItsCopyWithoutMakingObjects) {
    FeedbackMessage& popups = MakePopups<FeedbackMessage, platform::Text>("Popups");
    Frames(1, Frame);
    std::vector<platform::Text*> shown;
    // Fills the ring exactly once, 0.05 s apart, so no copy reaches the end of its second before
    // the eleventh show.
    for (int k = 0; k < FeedbackMessage::PoolSize; ++k) {
        shown.push_back(popups.ShowRaw("+1", {0.0f, 0.0f, 10.0f}));
        ASSERT_NE(shown.back(), nullptr);
        Advance(0.05);
    }
    for (int k = 1; k < FeedbackMessage::PoolSize; ++k) EXPECT_NE(shown[k], shown[k - 1]);
    platform::Text& first = *shown[0];
    ASSERT_TRUE(Shown(first));
    // The first pop-up is 0.5 s old and a third of the way through its fade, so its alpha is about
    // (2/3)^3 = 0.30.
    ASSERT_LT(AlphaOf(first), 0.5f) << "half a second into its fade";
    // Taken once the ring is full, so any object made from here on would show up in the last
    // check.
    const std::uint64_t made = platform::Object::CreatedCount();

    platform::Text* eleventh = popups.ShowRaw("+2", {1.40625f, 2.5f, 10.0f});
    EXPECT_EQ(eleventh, &first);
    EXPECT_FLOAT_EQ(ScaleOf(first), 0.0f) << "the old popup disappears at once";
    EXPECT_TRUE(Near(PlaceOf(first), glm::vec2(270.0f, 480.0f)));
    EXPECT_FLOAT_EQ(AlphaOf(first), 1.0f) << "the fade's alpha is given back";
    EXPECT_EQ(first.text(), "+2");

    // Past the end of the cut-off popup: its own end step must not hide the new one.
    Advance(0.6);
    EXPECT_TRUE(Shown(first));
    EXPECT_FLOAT_EQ(ScaleOf(first), 1.0f);
    // At 0.6 s the new rise is 200 * (1 - 0.4^3) = 187.2. The popup that was cut off would be 1.1
    // s old by now.
    EXPECT_GT(PlaceOf(first).y, 480.0f + 150.0f);
    Advance(0.45);
    EXPECT_FALSE(Shown(first));
    // Ten shows bring the index round to 0 and the eleventh moves it to 1.
    EXPECT_EQ(popups.currentIndex, 1);
    EXPECT_EQ(platform::Object::CreatedCount(), made) << "the ring made every copy it needs in the first ten";
}

TEST_F(FeedbackGraphicTest, AShowBeforeTheFirstFrameReadiesTheRingAtOnceAndTheFirstFrameKeepsIt) {
    FeedbackMessage& popups = MakePopups<FeedbackMessage, platform::Text>("Popups");
    platform::Text* shown = popups.ShowRaw("+3", {0.0f, 0.0f, 10.0f});
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(popups.message.Get(), nullptr);
    EXPECT_FALSE(popups.message->gameObject().activeSelf());
    EXPECT_EQ(popups.currentIndex, 1);
    const std::uint64_t made = platform::Object::CreatedCount();

    Advance(0.3);  // the first frame's step runs in here
    // Readying the ring a second time on the first frame would lose this slot or set the index
    // back to 0.
    EXPECT_EQ(popups.graphicPool[0].Get(), shown);
    EXPECT_EQ(popups.currentIndex, 1);
    EXPECT_TRUE(Shown(*shown));
    EXPECT_FLOAT_EQ(ScaleOf(*shown), 1.0f);
    EXPECT_EQ(platform::Object::CreatedCount(), made);
}

TEST_F(FeedbackGraphicTest, WithoutATemplateNothingPopsUpAndOneWarningSaysSo) {
    FeedbackMessage& popups = MakePopups<FeedbackMessage, platform::Text>("Bare", /*withTemplate=*/false);
    Frames(1, Frame);
    // Capturing starts after the first frame, so the single warning counted below comes from the
    // two shows.
    testsupport::LogCapture log;
    EXPECT_EQ(popups.ShowRaw("+1", {0.0f, 0.0f, 10.0f}), nullptr);
    EXPECT_EQ(popups.ShowRaw("+1", {0.0f, 0.0f, 10.0f}), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Bare"), std::string::npos) << log.lines[0];
    // With no template there is nothing to copy, and no empty objects are left under the component
    // either.
    EXPECT_EQ(popups.transform().children().size(), 0u);
}

TEST_F(FeedbackGraphicTest, AnImagePopupShowsItsSpriteTheSameWay) {
    FeedbackImage& popups = MakePopups<FeedbackImage, platform::Image>("Icons");
    Frames(1, Frame);
    platform::Image* shown = popups.Show("Hud/Plus", {1.40625f, 2.5f, 10.0f});
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown, popups.image.Get());
    EXPECT_EQ(shown->sprite(), "Hud/Plus");
    EXPECT_TRUE(Near(PlaceOf(*shown), glm::vec2(270.0f, 480.0f)));
    Advance(0.62);
    // The same alpha as the text pop-up has at 0.62 s, so both kinds follow one fade.
    EXPECT_NEAR(AlphaOf(*shown), 0.13007f, 0.001f);
    Advance(0.4);
    EXPECT_FALSE(Shown(*shown));
}

TEST_F(FeedbackGraphicTest, ACopyMadeByInstantiationFindsItsOwnTemplateAndRing) {
    FeedbackMessage& popups = MakePopups<FeedbackMessage, platform::Text>("Popups");
    popups.hideOffset = 50.0f;
    Frames(1, Frame);
    // Uses the original's ring first, so the copy is made from a component whose index is already
    // at 1 and which has a pop-up running.
    popups.ShowRaw("+1", {0.0f, 0.0f, 10.0f});
    platform::GameObject& copyObject = scene().Instantiate(popups.gameObject(), &canvas->transform());
    auto* copy = copyObject.GetComponent<FeedbackMessage>();
    ASSERT_NE(copy, nullptr);
    Frames(1, Frame);
    EXPECT_FLOAT_EQ(copy->hideOffset, 50.0f);
    // The setting above is carried over, but the place in the ring is not: the copy starts at its
    // own first slot.
    EXPECT_EQ(copy->currentIndex, 0);
    ASSERT_NE(copy->message.Get(), nullptr);
    // The template must be the child that was copied along; pointing at the original's would place
    // new pop-ups under the wrong object.
    EXPECT_EQ(&copy->message->transform().parent()->gameObject(), &copyObject);
    platform::Text* shown = copy->ShowRaw("+2", {0.0f, 0.0f, 10.0f});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(&shown->transform().parent()->gameObject(), &copyObject);
}

}  // namespace
}  // namespace sr
