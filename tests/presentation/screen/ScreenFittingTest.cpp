#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "foundation/events/Callback.h"
#include "foundation/events/ServiceRecords.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "presentation/screen/AspectRatioScaler.h"
#include "presentation/screen/SafeArea.h"
#include "support/EngineFixture.h"

namespace {

using sr::AspectRatioScaler;
using sr::ReferenceResolutionChanged;
using sr::SafeArea;

constexpr glm::vec2 Design{1080.0f, 1920.0f};

struct ChangeCounter {
    int count = 0;
    void On(const ReferenceResolutionChanged&) { ++count; }
};

// A canvas designed for 1080 x 1920 with the scaler, and under it a
// stretched container with the safe area, as a phone interface is built.
class ScreenFittingTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        saved_ = platform::Device::Info();
        sr::AddListener<&ChangeCounter::On>(&changes);
    }
    void TearDown() override {
        sr::RemoveListener<&ChangeCounter::On>(&changes);
        EngineFixture::TearDown();
        platform::Device::Mutable() = saved_;
    }

    static void SetScreen(glm::ivec2 size, glm::vec4 safe) {
        platform::DeviceInfo& device = platform::Device::Mutable();
        device.screenSize = size;
        device.safeArea = safe;
        device.safeAreaSet = true;
    }

    void Build() {
        Load([this](platform::Scene& scene) {
            platform::GameObject& canvas = scene.CreateObject("Canvas");
            canvas.SetActive(false);
            canvas.AddComponent<platform::Canvas>();
            scaler = &canvas.AddComponent<platform::CanvasScaler>();
            scaler->SetReferenceResolution(Design);
            fitter = &canvas.AddComponent<AspectRatioScaler>();

            platform::GameObject& container = scene.CreateObject("SafeArea", &canvas.transform());
            rect = &container.AddComponent<platform::RectTransform>();
            rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
            rect->SetSizeDelta({0.0f, 0.0f});
            safeArea = &container.AddComponent<SafeArea>();
            canvas.SetActive(true);
        });
    }

    platform::CanvasScaler* scaler = nullptr;
    AspectRatioScaler* fitter = nullptr;
    platform::RectTransform* rect = nullptr;
    SafeArea* safeArea = nullptr;
    ChangeCounter changes;

private:
    platform::DeviceInfo saved_;
};

void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(ScreenFittingTest, OnlyScreensNarrowerThanTheDesignGetALargerReferenceResolution) {
    const struct {
        glm::ivec2 screen;
        glm::vec2 reference;
    } cases[] = {
        {{1080, 1920}, Design},               // the design's own aspect
        {{540, 960}, Design},                 // the same aspect, smaller
        {{1440, 1920}, Design},               // wider: unchanged
        {{1920, 1080}, Design},               // landscape: unchanged
        {{1080, 2400}, {1350.0f, 2400.0f}},   // 9:20 phone: 1.25 times
        {{720, 1600}, {1350.0f, 2400.0f}},    // same aspect at another density
        {{600, 1920}, {1944.0f, 3456.0f}},    // very narrow: 1.8 times
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        SetScreen(c.screen, glm::vec4(0.0f, 0.0f, c.screen.x, c.screen.y));
        Build();
        EXPECT_EQ(fitter->referenceAspectRatio, 0.5625f);
        Frames(1);
        ExpectVec(scaler->referenceResolution(), c.reference);
        // The design resolution is remembered, not the rescaled one.
        ExpectVec(fitter->referenceResolution, Design);
    }
}

TEST_F(ScreenFittingTest, TheFirstFrameAndEachAspectChangeAnnounceOnceAndReapplyTheSafeAreaInThatFrame) {
    SetScreen({1080, 1920}, {0.0f, 0.0f, 1080.0f, 1920.0f});
    Build();
    EXPECT_EQ(fitter->currentAspectRatio, 0.0f);
    EXPECT_EQ(changes.count, 0);
    Frames(1);
    EXPECT_EQ(changes.count, 1);
    Frames(3);
    EXPECT_EQ(changes.count, 1);

    // A resize to a taller window with a notch band at the top.
    SetScreen({1080, 2400}, {0.0f, 0.0f, 1080.0f, 2280.0f});
    Frames(1);
    EXPECT_EQ(changes.count, 2);
    ExpectVec(scaler->referenceResolution(), {1350.0f, 2400.0f});
    // Converted with the new canvas, not the old one: 120 pixels at 0.8
    // pixels a unit (the canvas follows its 1350 units of width).
    ExpectVec(rect->offsetMin(), {0.0f, 0.0f});
    ExpectVec(rect->offsetMax(), {0.0f, -150.0f});

    // Back to the design aspect: the canvas returns to the design resolution.
    SetScreen({540, 960}, {0.0f, 0.0f, 540.0f, 960.0f});
    Frames(1);
    EXPECT_EQ(changes.count, 3);
    ExpectVec(scaler->referenceResolution(), Design);
    ExpectVec(rect->offsetMax(), {0.0f, 0.0f});
}

// The safe area's margins become insets in the canvas's units: the margin
// in pixels over the canvas's pixels per unit, on each axis, so that the
// container's edges lie on the safe area's on screens of every shape.
TEST_F(ScreenFittingTest, TheSafeAreaBecomesInsetsInCanvasUnits) {
    const struct {
        const char* what;
        glm::ivec2 screen;
        glm::vec4 safe;
        float matchHeight;
        glm::vec2 offsetMin;
        glm::vec2 offsetMax;
    } cases[] = {
        {"no cut-outs", {1080, 1920}, {0, 0, 1080, 1920}, 0.0f, {0, 0}, {0, 0}},
        // Narrower than the design: the reference grows to 1350 x 2400 and,
        // followed by its width, a unit is 0.8 pixels on both axes.
        {"notch and home bar", {1080, 2400}, {0, 60, 1080, 2250}, 0.0f, {0, 75}, {0, -112.5f}},
        {"rounded sides", {1080, 1920}, {30, 0, 1020, 1920}, 0.0f, {30, 0}, {-30, 0}},
        // Half-size pixels: the margins still come out in canvas units.
        {"half-size window", {540, 960}, {20, 10, 500, 900}, 0.0f, {40, 20}, {-40, -100}},
        // The game's canvas follows the height: on a landscape phone a unit
        // is 780 / 1920 pixels, and the side notches are 94 pixels wide.
        {"landscape with side notches", {1688, 780}, {94, 42, 1500, 738}, 1.0f, {231.3846f, 103.3846f},
         {-231.3846f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetScreen(c.screen, c.safe);
        Build();
        scaler->SetMatchWidthOrHeight(c.matchHeight);
        Frames(1);
        ExpectVec(rect->offsetMin(), c.offsetMin);
        ExpectVec(rect->offsetMax(), c.offsetMax);
        const glm::vec2 pixelsPerUnit(scaler->scaleFactor());
        SCOPED_TRACE("the container's edges in pixels");
        ExpectVec(rect->offsetMin() * pixelsPerUnit, {c.safe.x, c.safe.y});
        ExpectVec(-rect->offsetMax() * pixelsPerUnit,
                  {c.screen.x - c.safe.z - c.safe.x, c.screen.y - c.safe.w - c.safe.y});
    }
}

TEST_F(ScreenFittingTest, ASafeAreaChangeAloneWaitsForTheNextAspectChange) {
    SetScreen({1080, 1920}, {0.0f, 0.0f, 1080.0f, 1920.0f});
    Build();
    Frames(1);
    SetScreen({1080, 1920}, {0.0f, 80.0f, 1080.0f, 1840.0f});
    Frames(5);
    EXPECT_EQ(changes.count, 1);
    ExpectVec(rect->offsetMin(), {0.0f, 0.0f});

    SetScreen({1081, 1920}, {0.0f, 80.0f, 1081.0f, 1840.0f});
    Frames(1);
    EXPECT_EQ(changes.count, 2);
    ExpectVec(rect->offsetMin(), {0.0f, 80.0f * 1080.0f / 1081.0f});
}

}  // namespace
