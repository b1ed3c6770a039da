// The level screen's displays in the built scene: the energy gauge's shake
// stays inside the gauge's own slot, the displays of the level screen do not
// sit on one another, and the goal marker stands at the goal's share of the
// goal bar, at the screen shapes the game is played on.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "app/CompositionRoot.h"
#include "app/scene/HudBuilder.h"
#include "foundation/events/LevelFlowRecords.h"
#include "foundation/persistence/Prefs.h"
#include "gameplay/BaseContainer.h"
#include "gameplay/EnergyBar.h"
#include "platform/core/Device.h"
#include "platform/resources/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "presentation/hud/GoalProgressBar.h"
#include "support/EngineFixture.h"

namespace {

using platform::Rect;

struct HudShape {
    const char* name;
    glm::ivec2 screen;
    glm::vec4 safeArea;  // x, y, width, height in pixels; zero width for the whole screen
};

const HudShape kShapes[] = {
    {"Phone540x960", {540, 960}, {0, 0, 0, 0}},
    {"Landscape800x600", {800, 600}, {0, 0, 0, 0}},
    {"Tall1080x2400", {1080, 2400}, {0, 0, 0, 0}},
    {"Tall1080x2400WithNotch", {1080, 2400}, {0, 96, 1080, 2200}},
};

class HudLayout : public testsupport::EngineFixture, public ::testing::WithParamInterface<HudShape> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        saved_ = platform::Device::Info();
        sr::Prefs::DeleteAll();
        platform::Resources::ClearCache();
        platform::Resources::SetRoot(STORERUN_RESOURCES_DIR);
        const HudShape& shape = GetParam();
        platform::DeviceInfo& device = platform::Device::Mutable();
        device.screenSize = shape.screen;
        if (shape.safeArea.z > 0.0f) {
            device.safeArea = shape.safeArea;
            device.safeAreaSet = true;
        } else {
            device.safeArea = {0, 0, shape.screen.x, shape.screen.y};
            device.safeAreaSet = false;
        }
        Load(&sr::app::BuildSceneZero);
        Frames(3);
        // The level screen shows while a level runs (it grows in from nothing).
        sr::LevelStartRequested::Raise(0);
        Run(1.0);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        platform::Device::Mutable() = saved_;
        sr::Prefs::DeleteAll();
    }

    platform::RectTransform& RectOf(const std::string& name) {
        // Inactive ones too: the level screen is hidden until a level starts.
        platform::GameObject* object = nullptr;
        for (const auto& candidate : scene().objects()) {
            if (candidate->name() == name) {
                object = candidate.get();
                break;
            }
        }
        EXPECT_NE(object, nullptr) << name;
        if (object == nullptr) throw std::runtime_error("no " + name);
        platform::RectTransform* rect = object->GetComponent<platform::RectTransform>();
        if (rect == nullptr) throw std::runtime_error(name + " has no rectangle");
        return *rect;
    }
    // On screen, and never an empty one: a display that is not shown at all
    // would pass every check trivially.
    Rect ScreenRect(const std::string& name) {
        const Rect rect = RectOf(name).ScreenRect();
        EXPECT_TRUE(rect.width() > 1.0f && rect.height() > 1.0f) << name << " has no size on screen";
        return rect;
    }

private:
    platform::DeviceInfo saved_;
};

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool Inside(glm::vec2 point, const Rect& rect) {
    constexpr float Slack = 0.5f;
    return point.x >= rect.min.x - Slack && point.x <= rect.max.x + Slack && point.y >= rect.min.y - Slack &&
           point.y <= rect.max.y + Slack;
}

float ZDegrees(const platform::Transform& transform) {
    const glm::vec3 angles = glm::degrees(glm::eulerAngles(transform.localRotation()));
    float z = angles.z;
    if (z > 180.0f) z -= 360.0f;
    return z;
}

TEST_P(HudLayout, TheEnergyShakeStaysInsideTheGaugesSlot) {
    sr::EnergyBar* bar = sr::EnergyBar::instance.Get();
    ASSERT_NE(bar, nullptr);
    platform::RectTransform& barRect = RectOf("EnergyBar");
    const Rect slot = ScreenRect(std::string(sr::app::HudLayout::EnergySlotName));
    bar->EnergyBarAnimation();
    float widest = 0.0f;
    float largest = 0.0f;
    // Two rounds of 0.8 s, and a little after.
    for (int frame = 0; frame < 110; ++frame) {
        Frames(1);
        const Rect shown = barRect.ScreenRect();  // the scale of the shake included
        ASSERT_GT(shown.width(), 1.0f);
        const float degrees = ZDegrees(barRect.transform());
        widest = std::max(widest, std::abs(degrees));
        largest = std::max(largest, barRect.transform().localScale().x);
        const float radians = glm::radians(degrees);
        const glm::vec2 centre = shown.center();
        const glm::vec2 half = (shown.max - shown.min) * 0.5f;
        const std::array<glm::vec2, 4> corners{glm::vec2{-half.x, -half.y}, glm::vec2{half.x, -half.y},
                                               glm::vec2{half.x, half.y}, glm::vec2{-half.x, half.y}};
        for (const glm::vec2 corner : corners) {
            const glm::vec2 turned{corner.x * std::cos(radians) - corner.y * std::sin(radians),
                                   corner.x * std::sin(radians) + corner.y * std::cos(radians)};
            ASSERT_TRUE(Inside(centre + turned, slot))
                << "frame " << frame << " at " << degrees << " degrees, scale " << barRect.transform().localScale().x;
        }
    }
    // The shake did happen, at its full size.
    EXPECT_NEAR(widest, 15.0f, 1.0f);
    EXPECT_NEAR(largest, 1.2f, 0.01f);
}

TEST_P(HudLayout, TheLevelScreensDisplaysSitApartInsideTheScreen) {
    const std::vector<std::string> names{std::string(sr::app::HudLayout::EnergySlotName),
                                         std::string(sr::app::HudLayout::TakingsName),
                                         std::string(sr::app::HudLayout::GoalBarName),
                                         "GoalTextBacking",
                                         "LevelNumber",
                                         "Score",
                                         "BackToHomeButton",
                                         "BuyItAllText"};
    // The hint grows from nothing when it is due: measured at its full size.
    RectOf("BuyItAllText").transform().SetLocalScale(glm::vec3(1.0f));
    std::vector<Rect> rects;
    for (const std::string& name : names) rects.push_back(ScreenRect(name));
    // Inside the container that keeps the screens clear of notches and bars
    // (whether that container matches the device's safe area is its own
    // matter), and inside the screen.
    const Rect container = ScreenRect("SafeArea");
    const Rect screen{glm::max(container.min, glm::vec2(0.0f)),
                      glm::min(container.max, glm::vec2(platform::Device::ScreenWidth(), platform::Device::ScreenHeight()))};
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_TRUE(Inside(rects[i].min, screen) && Inside(rects[i].max, screen)) << names[i] << " leaves the safe-area container: " << rects[i].min.x << "," << rects[i].min.y << " to "
            << rects[i].max.x << "," << rects[i].max.y << " outside " << screen.min.x << "," << screen.min.y << " to "
            << screen.max.x << "," << screen.max.y;
        for (std::size_t j = i + 1; j < names.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << names[i] << " overlaps " << names[j];
        }
    }
    // The low-energy banner is large: it spans most of a phone-shaped column
    // of the screen (the whole width of a portrait screen; the interface is
    // laid out for that column, so on a landscape screen it is as wide as a
    // 9:16 column of the screen's height).
    const float column = std::min(screen.width(), screen.height() * 9.0f / 16.0f);
    EXPECT_GE(RectOf("LowEnergyWarning").ScreenRect().width(), 0.85f * column);
}

TEST_P(HudLayout, TheGoalMarkerStandsAtTheGoalsShareOfTheBar) {
    const Rect bar = ScreenRect(std::string(sr::app::HudLayout::GoalBarName));
    const Rect marker = ScreenRect("GoalMarker");
    EXPECT_NEAR(marker.center().x, bar.min.x + sr::BaseContainer::GoalShare * bar.width(), 0.5f);
    EXPECT_NEAR(marker.center().y, bar.center().y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudLayout, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<HudShape>& info) { return std::string(info.param.name); });

// The goal bar's fill is the share of the start count sold, the marker its goal.
TEST(GoalProgressBarFill, IsTheSoldShareOfTheStartCountCappedAtFull) {
    struct Case {
        int amount;
        int startCount;
        float fill;
    };
    const Case cases[] = {
        {0, 40, 0.0f}, {10, 40, 0.25f}, {32, 40, 0.8f}, {40, 40, 1.0f}, {47, 40, 1.0f}, {3, 0, 0.0f}, {-2, 10, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(sr::GoalProgressBar::FillFor(c.amount, c.startCount), c.fill) << c.amount << "/" << c.startCount;
    }
    // The marker is where the win comes: the first count past it wins.
    EXPECT_FALSE(sr::BaseContainer::PassesGoal(32, 40));
    EXPECT_TRUE(sr::BaseContainer::PassesGoal(33, 40));
    EXPECT_LT(sr::GoalProgressBar::FillFor(32, 40), sr::GoalProgressBar::GoalPosition() + 1e-6f);
    EXPECT_GT(sr::GoalProgressBar::FillFor(33, 40), sr::GoalProgressBar::GoalPosition());
}

}  // namespace
